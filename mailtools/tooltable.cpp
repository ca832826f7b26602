/*
 * Converts the tool table between its file form and memory. Each tool takes three fixed-size
 * records, for title, path and arguments, each a length byte followed by the field. Loading reads
 * the file whole and hands its bytes to the parser, which empties the caller's table first and
 * fills it only once every complete tool has been read; saving builds all the bytes before writing
 * them.
 */
#include "mailtools/tooltable.h"

#include "sys/cp437.h"
#include "sys/files.h"

namespace {

// One record: false when its length byte is over the field.
bool ReadField(std::string_view record, std::string& field) {
    const auto n = static_cast<uint8_t>(record[0]);
    if (n > kToolFieldLength) return false;
    field.assign(record.substr(1, n));
    return true;
}

// Cuts a longer field silently and fills a shorter one with zero bytes, so that every record has
// the same size: "vim" gives the length 3, its three letters and kToolFieldLength - 3 zeros.
void PutField(std::string& out, std::string_view field) {
    field = field.substr(0, kToolFieldLength);
    out.push_back(static_cast<char>(field.size()));
    out.append(field);
    out.append(kToolFieldLength - field.size(), '\0');
}

}  // namespace

TToolFileResult ParseToolTable(std::string_view bytes, TToolTable& tools) {
    tools = TToolTable{};
    if (bytes.size() > kToolFileSize) return TToolFileResult::Damaged;
    constexpr size_t kToolSize = 3 * kToolRecordSize;
    // Filled apart from the caller's table, so a bad length byte in a later tool leaves no
    // half-read table behind.
    TToolTable read;
    const size_t complete = bytes.size() / kToolSize;
    for (size_t i = 0; i < complete; ++i) {
        std::string_view tool = bytes.substr(i * kToolSize, kToolSize);
        TToolEntry& t = read[i];
        if (!ReadField(tool.substr(0, kToolRecordSize), t.Title) ||
            !ReadField(tool.substr(kToolRecordSize, kToolRecordSize), t.Path) ||
            !ReadField(tool.substr(2 * kToolRecordSize, kToolRecordSize), t.Arguments))
            return TToolFileResult::Damaged;
        // The file holds code page 437; the program holds UTF-8.
        for (std::string* field : {&t.Title, &t.Path, &t.Arguments}) *field = Cp437ToUtf8(*field);
    }
    tools = read;
    // Left-over bytes that make no whole tool are ignored, but the tools before them are kept;
    // empty input counts as read.
    return bytes.size() % kToolSize == 0 ? TToolFileResult::Read : TToolFileResult::Incomplete;
}

std::string ToolTableBytes(const TToolTable& tools) {
    std::string out;
    out.reserve(kToolFileSize);
    for (const TToolEntry& t : tools) {
        // Converted before PutField cuts, so the limit counts code page 437 bytes: "ä" takes one,
        // not two.
        PutField(out, Utf8ToCp437Marked(t.Title));
        PutField(out, Utf8ToCp437Marked(t.Path));
        PutField(out, Utf8ToCp437Marked(t.Arguments));
    }
    return out;
}

TToolFileResult LoadToolTable(const std::string& path, TToolTable& tools, TFileSystem& fs) {
    tools = TToolTable{};
    const TFileResult<TWholeFile> file = ReadWholeFile(path, kToolFileSize, fs);
    if (file.Status().Missing()) return TToolFileResult::Missing;
    if (!file.Ok()) return TToolFileResult::Unreadable;
    if (file.Value.Cut) return TToolFileResult::Damaged;
    return ParseToolTable(file.Value.Contents.View(), tools);
}

TFileStatus SaveToolTable(const std::string& path, const TToolTable& tools, TFileSystem& fs) {
    return WriteFileReplacing(path, ToolTableBytes(tools), fs);
}

/*
 * Encodes help topics to bytes and reads them back from a help file held whole in memory. Load
 * checks the header and the index and keeps the raw bytes; a topic's own record is checked only
 * when ReadTopic decodes it. A file can therefore load and still hold a topic that fails, in which
 * case GetTopic gives the NoHelpTopic text. EncodeHelpTopic and DecodeHelpTopic must keep the same
 * order of fields.
 */
#include "tv/helpfile.h"

#include <algorithm>
#include <cstring>

#include "sys/bytes.h"
#include "sys/cp437.h"
#include "sys/files.h"
#include "tv/tvtexts.h"

namespace {
bool PlainText(const std::string& text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<uint8_t>(c) < 0x20; });
}
}  // namespace

// Appends to out without clearing it. Counts and lengths are stored in 16 bits, so none may exceed
// 65535.
void EncodeHelpTopic(const THelpTopic& topic, std::string& out) {
    PutU16(out, static_cast<uint16_t>(topic.Paragraphs.size()));
    for (const THelpParagraph& p : topic.Paragraphs) {
        out.push_back(static_cast<char>(p.Wrap ? kHelpParagraphWrap : 0));
        PutU16(out, static_cast<uint16_t>(p.Text.size()));
        out += p.Text;
    }
    PutU16(out, static_cast<uint16_t>(topic.CrossRefs.size()));
    for (const THelpCrossRef& r : topic.CrossRefs) {
        PutU16(out, r.Paragraph);
        PutU16(out, r.Offset);
        PutU16(out, r.Length);
        PutU16(out, r.Target);
    }
}

bool DecodeHelpTopic(std::string_view bytes, THelpTopic& topic) {
    TByteReader in(bytes);
    // Built apart from topic, which stays unchanged when decoding fails.
    THelpTopic t;
    uint16_t count = 0;
    if (!in.U16(count)) return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t flags = 0;
        uint16_t length = 0;
        THelpParagraph p;
        if (!in.U8(flags) || !in.U16(length) || !in.Bytes(length, p.Text)) return false;
        // Unknown flag bits fail the whole topic instead of being ignored.
        if ((flags & ~kHelpParagraphWrap) != 0 || !PlainText(p.Text)) return false;
        p.Wrap = (flags & kHelpParagraphWrap) != 0;
        t.Paragraphs.push_back(std::move(p));
    }
    if (!in.U16(count)) return false;
    const THelpCrossRef* previous = nullptr;
    for (uint16_t i = 0; i < count; ++i) {
        THelpCrossRef r;
        if (!in.U16(r.Paragraph) || !in.U16(r.Offset) || !in.U16(r.Length) || !in.U16(r.Target))
            return false;
        if (r.Paragraph >= t.Paragraphs.size() || r.Length == 0) return false;
        // Added as size_t, so offset 65000 with length 1000 counts as 66000 and does not wrap.
        if (size_t{r.Offset} + r.Length > t.Paragraphs[r.Paragraph].Text.size()) return false;
        // The viewer walks references in text order and colours each cell once.
        if (previous && (r.Paragraph < previous->Paragraph ||
                         (r.Paragraph == previous->Paragraph &&
                          r.Offset < size_t{previous->Offset} + previous->Length)))
            return false;
        t.CrossRefs.push_back(r);
        // Set anew after each push_back, which may move the elements. A reference at offset 4 with
        // length 3 lets the next in that paragraph start at 7, not at 6.
        previous = &t.CrossRefs.back();
    }
    // Bytes left over mean the record is malformed.
    if (!in.AtEnd()) return false;
    topic = std::move(t);
    return true;
}

bool THelpFile::Open(const std::string& path, TFileSystem& fs) {
    // Only a regular file of a plausible size; reading takes no more room than the file needs.
    const TFileResult<TWholeFile> file = ReadWholeFile(path, kHelpFileMaxSize, fs);
    // Failing here leaves an earlier loaded file in place, whereas Load empties the object before
    // it checks anything.
    if (!file.Ok() || file.Value.Cut) return false;
    return Load(std::string(file.Value.Contents.View()));
}

bool THelpFile::Load(std::string bytes) {
    bytes_.clear();
    index_.clear();
    // The lower bound has to come first: the comparison below reads the start of the header.
    if (bytes.size() > kHelpFileMaxSize || bytes.size() < kHelpHeaderSize) return false;
    if (std::memcmp(bytes.data(), kHelpFileMagic, sizeof kHelpFileMagic) != 0) return false;
    TByteReader in(std::string_view(bytes).substr(sizeof kHelpFileMagic));
    uint16_t version = 0, count = 0;
    uint32_t size = 0;
    if (!in.U16(version) || !in.U16(count) || !in.U32(size)) return false;
    // The size in the header must match the real one, which catches a shortened file.
    if (version != kHelpFileVersion || size != bytes.size() || count == 0) return false;
    // Records may not begin inside the header or the index.
    size_t recordsStart = kHelpHeaderSize + size_t{count} * kHelpIndexEntrySize;
    if (recordsStart > bytes.size()) return false;
    std::vector<TEntry> index;
    index.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        TEntry e{};
        if (!in.U16(e.Context) || !in.U32(e.Offset) || !in.U32(e.Length)) return false;
        // Ascending contexts, so that Find can halve its way to one.
        if (!index.empty() && e.Context <= index.back().Context) return false;
        // Offset is checked before the subtraction, which would otherwise wrap; comparing this way
        // also avoids a 32-bit sum that could overflow.
        if (e.Offset < recordsStart || e.Offset > bytes.size() ||
            e.Length > bytes.size() - e.Offset)
            return false;
        index.push_back(e);
    }
    // Kept only once the whole index has passed. Entries hold offsets, not pointers, so moving the
    // bytes does not disturb them.
    bytes_ = std::move(bytes);
    index_ = std::move(index);
    return true;
}

const THelpFile::TEntry* THelpFile::Find(uint16_t context) const {
    auto it = std::lower_bound(index_.begin(), index_.end(), context,
                               [](const TEntry& e, uint16_t c) { return e.Context < c; });
    // lower_bound gives the first context not below the wanted one, so it must still be compared.
    return it != index_.end() && it->Context == context ? &*it : nullptr;
}

bool THelpFile::ReadTopic(uint16_t context, THelpTopic& topic) const {
    const TEntry* e = Find(context);
    if (!e) return false;
    return DecodeHelpTopic(std::string_view(bytes_).substr(e->Offset, e->Length), topic);
}

THelpTopic THelpFile::GetTopic(uint16_t context) const {
    THelpTopic topic;
    if (ReadTopic(context, topic)) return topic;
    return NoHelpTopic();
}

bool THelpFile::HasTopic(uint16_t context) const {
    THelpTopic topic;
    // Decodes the whole topic, so a context whose record is malformed counts as absent, though
    // Contexts still lists it.
    return ReadTopic(context, topic);
}

std::vector<uint16_t> THelpFile::Contexts() const {
    std::vector<uint16_t> contexts;
    for (const TEntry& e : index_) contexts.push_back(e.Context);
    return contexts;
}

THelpTopic NoHelpTopic() {
    THelpTopic topic;
    std::string text;
    // Topic texts are in code page 437; "?" stands in when the message cannot be converted.
    if (!Utf8ToCp437(TvText(TTvText::NoHelpTopic), text)) text = "?";
    topic.Paragraphs.push_back({true, std::move(text)});
    return topic;
}

#include "editor/filetexteditor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/editordialog.h"
#include "editor/progress.h"
#include "sys/files.h"
#include "sys/memory.h"
#include "tv/group.h"

namespace {

struct TFd {
    int fd = -1;
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads exactly size bytes in pieces; false on a read error or a file that shrank.
bool ReadAll(int fd, char* out, uint64_t size, TProgressScope& progress, TTextScanner& scanner) {
    uint64_t done = 0;
    while (done < size) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(TFileTextEditor::PieceSize, size - done));
        ssize_t n = ::read(fd, out + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        scanner.Feed(std::string_view(out + done, static_cast<size_t>(n)));
        done += static_cast<uint64_t>(n);
        progress.Step(size, done);
    }
    return true;
}

}  // namespace

std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

TFileTextEditor::TFileTextEditor(const TRect& bounds, TScrollBar* hScrollBar,
                                 TScrollBar* vScrollBar, TPositionIndicator* indicator,
                                 const std::string& fileName)
    : TTextEditor(bounds, hScrollBar, vScrollBar, indicator, 0), FileName(FullPath(fileName)) {
    if (IsValid && !FileName.empty()) IsValid = TFileTextEditor::LoadFile();
}

bool TFileTextEditor::SetBufSize(uint32_t newSize) {
    if (newSize < BufLen) return false;
    uint32_t want = newSize == 0 ? TGapBuffer::Granularity
                                 : (newSize + TGapBuffer::Granularity - 1) / TGapBuffer::Granularity *
                                       TGapBuffer::Granularity;
    if (want == BufSize) return true;
    return Buffer.Refit(newSize);
}

bool TFileTextEditor::LoadFile() {
    TProgressScope progress("Lade...");
    TFd file;
    file.fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) {
        // A new file is no error. Any other failure is: an empty text under the name of a file
        // that could not be read would overwrite it when saved.
        bool isNew = errno == ENOENT;
        if (!isNew) CallEditorDialog(edReadError, &FileName);
        SetBufLen(0);
        return isNew;
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        CallEditorDialog(edReadError, &FileName);
        SetBufLen(0);
        return false;
    }
    auto size = static_cast<uint64_t>(st.st_size);
    if (size > TGapBuffer::MaxSize || size > AvailableMemory()) {
        CallEditorDialog(edOutOfMemory);
        SetBufLen(0);
        return false;
    }
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size == 0 ? 1 : size]);
    if (!bytes) {
        CallEditorDialog(edOutOfMemory);
        SetBufLen(0);
        return false;
    }
    TTextScanner scanner;
    if (!ReadAll(file.fd, bytes.get(), size, progress, scanner)) {
        CallEditorDialog(edReadError, &FileName);
        SetBufLen(0);
        return false;
    }
    TTextScan scan = scanner.Finish();
    bool replace = scan.Missing.empty() || CallEditorDialog(edConvertChars, &scan) == cmYes;
    TTextFormat format = scan.FormatFor(replace);
    uint64_t length = scan.TextLength(replace);
    if (length > TGapBuffer::MaxSize || !SetBufSize(static_cast<uint32_t>(length))) {
        CallEditorDialog(edOutOfMemory);
        SetBufLen(0);
        return false;
    }
    char* out = reinterpret_cast<char*>(BufferData()) + BufSize - length;
    TTextDecoder decoder(format);
    TTextStep step = decoder.Decode(std::string_view(bytes.get(), size), out, length);
    char tail[8];
    size_t tailLen = decoder.Finish(tail, sizeof tail);
    if (step.Read != size || step.Written + tailLen != length) {
        // The scan and the decoding disagree: nothing is shown rather than a damaged text.
        CallEditorDialog(edReadError, &FileName);
        SetBufLen(0);
        return false;
    }
    std::copy(tail, tail + tailLen, out + step.Written);
    bytes.reset();
    Format = format;
    SetBufLen(static_cast<uint32_t>(length));
    return true;
}

bool TFileTextEditor::SaveFile() {
    TSafeFileWriter writer;
    if (int err = writer.Open(FileName)) {
        if (err == EACCES || err == EPERM || err == EROFS)
            CallEditorDialog(edWriteProtected, &FileName);
        else
            CallEditorDialog(edCreateError, &FileName);
        return false;
    }
    TProgressScope progress("Speichere...");
    auto before = TextBeforeGap();
    auto after = TextAfterGap();
    std::string_view first(reinterpret_cast<const char*>(before.data()), before.size());
    std::string_view second(reinterpret_cast<const char*>(after.data()), after.size());
    TTextFormat format = SaveFormat(Format, first, second);
    TTextEncoder encoder(format);
    std::vector<char> out(TTextEncoder::MaxFile(PieceSize));
    uint64_t total = static_cast<uint64_t>(first.size()) + second.size();
    uint64_t done = 0;
    int err = 0;
    for (std::string_view part : {first, second}) {
        while (!part.empty() && err == 0) {
            std::string_view piece = part.substr(0, PieceSize);
            TTextStep step = encoder.Encode(piece, out.data(), out.size());
            err = writer.Write(out.data(), step.Written);
            part.remove_prefix(step.Read);
            done += step.Read;
            progress.Step(total, done);
        }
    }
    if (err == 0) {
        size_t n = encoder.Finish(out.data(), out.size());
        err = writer.Write(out.data(), n);
    }
    if (err == 0) err = writer.Commit();
    if (err != 0) {
        writer.Abort();
        CallEditorDialog(edWriteError, &FileName);
        return false;
    }
    Format = format;
    Modified = false;
    Update();
    return true;
}

bool TFileTextEditor::Save() { return FileName.empty() ? SaveAs() : SaveFile(); }

bool TFileTextEditor::SaveAs() {
    std::string name = FileName;
    if (CallEditorDialog(edSaveAs, &name) == cmCancel) return false;
    FileName = FullPath(name);
    struct stat st;
    if (::stat(FileName.c_str(), &st) == 0 && CallEditorDialog(edOverwrite, &FileName) != cmYes)
        return false;
    Message(Owner, evBroadcast, cmUpdateTitle, nullptr);
    bool result = SaveFile();
    if (IsClipboard()) FileName.clear();
    return result;
}

bool TFileTextEditor::Valid(uint16_t command) {
    if (command == cmValid) return IsValid;
    if (!Modified) return true;
    uint16_t answer = FileName.empty() ? CallEditorDialog(edSaveUntitled)
                                       : CallEditorDialog(edSaveModify, &FileName);
    switch (answer) {
        case cmYes:
            return Save();
        case cmNo:
            Modified = false;
            return true;
        default:
            return false;
    }
}

void TFileTextEditor::HandleEvent(TEvent& event) {
    TTextEditor::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case EditorCommands::cmSave:
            ClearEvent(event);
            Save();
            break;
        case EditorCommands::cmSaveAs:
            ClearEvent(event);
            SaveAs();
            break;
        default:
            break;
    }
}

void TFileTextEditor::UpdateCommands() {
    TTextEditor::UpdateCommands();
    SetCmdState(EditorCommands::cmSave, true);
    SetCmdState(EditorCommands::cmSaveAs, true);
}

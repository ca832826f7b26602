#include "editor/filetexteditor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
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
                                 const std::string& fileName, bool load)
    : TTextEditor(bounds, hScrollBar, vScrollBar, indicator, 0), FileName(FullPath(fileName)) {
    if (load && IsValid && !FileName.empty()) IsValid = TFileTextEditor::LoadFile();
}

bool TFileTextEditor::ReadAsWindowsText(std::string_view) { return false; }

bool TFileTextEditor::SetBufSize(uint32_t newSize) {
    if (newSize < BufLen) return false;
    constexpr uint64_t kStep = TGapBuffer::Granularity;
    constexpr uint64_t kLarge = 1 << 20;
    auto rounded = [](uint64_t n) { return n == 0 ? kStep : (n + kStep - 1) / kStep * kStep; };
    uint64_t fit = rounded(newSize);
    // A large text keeps a sixteenth of its size in reserve, so that typing into its middle
    // does not move everything after the cursor every 4 KB; small texts fit in 4 KB steps.
    uint64_t reserve = newSize >= kLarge ? newSize / 16 : 0;
    if (newSize > BufSize) {
        uint64_t target = std::min<uint64_t>(rounded(newSize + reserve), TGapBuffer::MaxSize);
        return Buffer.Refit(static_cast<uint32_t>(std::max<uint64_t>(target, newSize)));
    }
    if (BufSize - fit <= 2 * reserve) return true;
    return Buffer.Refit(newSize);
}

bool TFileTextEditor::LoadFile() {
    TProgressScope progress("Lade...");
    auto fail = [&](int code) {
        if (code == edOutOfMemory)
            CallEditorDialog(edOutOfMemory);
        else
            CallEditorDialog(code, &FileName);
        SetBufLen(0);
        return false;
    };
    TFd file;
    // Without O_NONBLOCK a named pipe would wait here for a writer and freeze the program.
    file.fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) {
        // A new file is no error. Any other failure is: an empty text under the name of a file
        // that could not be read would overwrite it when saved.
        if (errno == ENOENT) {
            SetBufLen(0);
            return true;
        }
        SetLastFileError(errno);
        return fail(edReadError);
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(edReadError);
    auto size = static_cast<uint64_t>(st.st_size);
    if (size > TGapBuffer::MaxSize || size > AvailableMemory()) return fail(edOutOfMemory);
    TFileContents contents;
    if (int err = contents.Load(file.fd, size))
        return fail(err == ENOMEM ? edOutOfMemory : edReadError);
    std::string_view bytes(contents.Data(), contents.Size());

    // First pass: the file's form, and the exact length of the text. The bar runs over both
    // passes, half each.
    TTextScanner scanner;
    for (uint64_t done = 0; done < size;) {
        std::string_view piece = bytes.substr(done, PieceSize);
        scanner.Feed(piece);
        done += piece.size();
        progress.Step(2 * size, done);
    }
    TTextScan scan = scanner.Finish();
    bool replace = scan.Missing.empty() || CallEditorDialog(edConvertChars, &scan) == cmYes;
    TTextFormat format = scan.FormatFor(replace);
    uint64_t length = scan.TextLength(replace);
    if (length > TGapBuffer::MaxSize || !SetBufSize(static_cast<uint32_t>(length)))
        return fail(edOutOfMemory);

    // Second pass: straight into the end of the block, where SetBufLen expects the text.
    char* out = reinterpret_cast<char*>(BufferData()) + BufSize - length;
    // All pages of the text at once: far cheaper than one fault each. The file's pages go back
    // behind the second pass.
    PreferLargePages(out, length);
    PrepareForWriting(out, length);
    TTextDecoder decoder(format);
    uint64_t written = 0;
    for (uint64_t done = 0; done < size;) {
        std::string_view piece = bytes.substr(done, PieceSize);
        TTextStep step = decoder.Decode(piece, out + written, length - written);
        if (step.Read != piece.size()) break;
        written += step.Written;
        done += piece.size();
        contents.Discard(done);
        progress.Step(2 * size, size + done);
    }
    char tail[8];
    size_t tailLen = decoder.Finish(tail, sizeof tail);
    if (written + tailLen != length) {
        // The scan and the decoding disagree: nothing is shown rather than a damaged text.
        return fail(edReadError);
    }
    std::copy(tail, tail + tailLen, out + written);
    contents.Release();
    Format = format;
    SetBufLen(static_cast<uint32_t>(length));
    return true;
}

int TFileTextEditor::WriteTo(const std::string& path, TTextFormat& used, bool showProgress) {
    TSafeFileWriter writer;
    if (int err = writer.Open(path)) return err;
    std::optional<TProgressScope> progress;
    if (showProgress) progress.emplace("Speichere...");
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
            if (progress) progress->Step(total, done);
        }
    }
    if (err == 0) {
        size_t n = encoder.Finish(out.data(), out.size());
        err = writer.Write(out.data(), n);
    }
    if (err == 0) err = writer.Commit();
    if (err != 0) {
        writer.Abort();
        return err;
    }
    used = format;
    return 0;
}

bool TFileTextEditor::SaveFile() {
    TTextFormat used;
    int err = WriteTo(FileName, used, true);
    if (err == EACCES || err == EPERM || err == EROFS) {
        CallEditorDialog(edWriteProtected, &FileName);
        return false;
    }
    if (err != 0) {
        CallEditorDialog(
            err == ENOENT || err == ENOTDIR || err == EISDIR ? edCreateError : edWriteError,
            &FileName);
        return false;
    }
    Format = used;
    Modified = false;
    Update();
    return true;
}

bool TFileTextEditor::Save() { return FileName.empty() ? SaveAs() : SaveFile(); }

bool TFileTextEditor::SaveAs() {
    std::string name = FileName;
    if (CallEditorDialog(edSaveAs, &name) == cmCancel) return false;
    name = FullPath(name);
    struct stat st;
    // The text takes the new name only once it is saved under it: a refused overwrite or a
    // failed save must not leave F2 aimed at somebody else's file.
    if (::stat(name.c_str(), &st) == 0 && CallEditorDialog(edOverwrite, &name) != cmYes)
        return false;
    std::string oldName = FileName;
    FileName = name;
    bool result = SaveFile();
    if (!result || IsClipboard()) FileName = IsClipboard() ? std::string() : oldName;
    Message(Owner, evBroadcast, cmUpdateTitle, nullptr);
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
        case cmSave:
            ClearEvent(event);
            Save();
            break;
        case cmSaveAs:
            ClearEvent(event);
            SaveAs();
            break;
        default:
            break;
    }
}

bool TFileTextEditor::Meets(TCommandNeed need) const {
    return need == TCommandNeed::FileEditor || TTextEditor::Meets(need);
}

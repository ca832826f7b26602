#include "editor/filetexteditor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "editor/editorcontext.h"
#include "editor/editordialog.h"
#include "editor/progress.h"
#include "sys/files.h"
#include "sys/memory.h"
#include "tv/group.h"

namespace {

// What the editor's context says the program may still take; without a source, no limit.
uint64_t Available(const TTextEditor& editor) {
    const TMemorySource& memory = editor.Context().Memory;
    return memory ? memory() : UINT64_MAX;
}

// The editor's own block as the place a file is loaded into.
class TEditorBlock : public TTextBlock {
public:
    explicit TEditorBlock(TFileTextEditor& editor) : editor_(editor) {}
    std::span<char> Reserve(uint64_t size) override {
        if (size > TGapBuffer::MaxSize) return {};
        // Beyond what the system can give, growing would only end with the program killed.
        if (size > editor_.BufSize() && size - editor_.BufSize() > Available(editor_)) return {};
        if (!editor_.SetBufSize(static_cast<uint32_t>(size))) return {};
        char* data = reinterpret_cast<char*>(editor_.BufferData());
        PreferLargePages(data, editor_.BufSize());
        return {data, editor_.BufSize()};
    }

private:
    TFileTextEditor& editor_;
};

// The largest file that is loaded with available bytes of memory: its text may take more than the
// file (line ends of one byte become two), and the block keeps some room for typing.
uint64_t LargestLoadable(uint64_t available) {
    return std::min<uint64_t>(available / 5 * 4, TGapBuffer::MaxSize);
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
                                 const std::string& fileName, TEditorContext& context, bool load,
                                 TFileSystem& files)
    : TTextEditor(bounds, hScrollBar, vScrollBar, indicator, 0, context),
      FileName(FullPath(fileName)),
      Files(files) {
    if (load && IsValid() && !FileName.empty()) isValid_ = TFileTextEditor::LoadFile();
}

bool TFileTextEditor::ReadAsWindowsText(std::string_view) { return false; }

bool TFileTextEditor::SetBufSize(uint32_t newSize) {
    if (newSize < BufLen()) return false;
    constexpr uint64_t kStep = TGapBuffer::Granularity;
    constexpr uint64_t kLarge = 1 << 20;
    auto rounded = [](uint64_t n) { return n == 0 ? kStep : (n + kStep - 1) / kStep * kStep; };
    uint64_t fit = rounded(newSize);
    // A large text keeps a sixteenth of its size in reserve, so that typing into its middle
    // does not move everything after the cursor every 4 KB; small texts fit in 4 KB steps.
    uint64_t reserve = newSize >= kLarge ? newSize / 16 : 0;
    if (newSize > BufSize()) {
        uint64_t target = std::min<uint64_t>(rounded(newSize + reserve), TGapBuffer::MaxSize);
        return Buffer.Refit(static_cast<uint32_t>(std::max<uint64_t>(target, newSize)));
    }
    if (BufSize() - fit <= 2 * reserve) return true;
    return Buffer.Refit(newSize);
}

bool TFileTextEditor::LoadFile() {
    SetBufLen(0);
    // A file that cannot fit is refused before it is read: reading it would take all the memory
    // and time there is, only to fail at its end (or to get the program killed).
    if (const TFileResult<TFileInfo> info = Files.InfoOf(FileName, true);
        info.Ok() && info.Value.IsRegular()) {
        const uint64_t largest = LargestLoadable(Available(*this));
        if (info.Value.Size > largest) {
            const TFileTooLargeInfo tooLarge{
                .FileName = FileName, .Size = info.Value.Size, .Available = largest};
            CallEditorDialog(edFileTooLarge, &tooLarge);
            return false;
        }
    }
    TEditorBlock block(*this);
    TLoadResult loaded;
    {
        // The progress line goes before any message about the file is shown.
        TProgressScope progress(Context(), "Lade...");
        TLoadOptions options;
        options.Progress = [&progress](uint64_t done, uint64_t total) {
            progress.Step(total, done);
        };
        options.ReadAsWindows = [this](std::string_view bytes) { return ReadAsWindowsText(bytes); };
        options.Cancelled = [&progress] { return progress.Cancelled(); };
        loaded = LoadText(FileName, block, options, Files);
    }
    // A new file is no error. Any other failure is: an empty text under the name of a file that
    // could not be read would overwrite it when saved.
    if (loaded.Error == ENOENT) {
        SetBufLen(0);
        Format = {};
        DiskStamp.reset();
        DiskStampKnown = true;
        return true;
    }
    if (!loaded.Ok() || loaded.Length > TGapBuffer::MaxSize || loaded.Lines > loaded.Length) {
        SetBufLen(0);
        static_cast<void>(SetBufSize(0));  // what a part of the file took goes back
        // Given up by the user: no text at all, rather than a part that could be saved over
        // the whole file.
        if (loaded.Error == ECANCELED) return false;
        if (loaded.Error == ENOMEM || loaded.Ok()) {
            CallEditorDialog(edOutOfMemory);
        } else {
            const TFileErrorInfo info{
                .Kind = edReadError, .FileName = FileName, .Error = loaded.Error, .KeptCopy = {}};
            CallEditorDialog(edFileError, &info);
        }
        return false;
    }
    Format = loaded.Format;
    DiskStamp = FileStampOf(FileName);
    DiskStampKnown = true;
    SetLoadedText(static_cast<uint32_t>(loaded.Length), static_cast<uint32_t>(loaded.Lines));
    // The block was sized for the file; give back what the text does not need.
    static_cast<void>(SetBufSize(BufLen()));
    return true;
}

std::string_view TFileTextEditor::TextPart(bool afterGap) const {
    const auto part = afterGap ? TextAfterGap() : TextBeforeGap();
    return {reinterpret_cast<const char*>(part.data()), part.size()};
}

TSaveResult TFileTextEditor::WriteTo(const std::string& path, bool showProgress) {
    // Nothing is replaced unasked: what the file's form cannot store goes out as UTF-8.
    TTextFormat format = Format;
    if (!UnstorableChars(Format, TextPart(false), TextPart(true)).empty()) format = Utf8Form();
    return WriteTo(path, showProgress, format, false);
}

TTextFormat TFileTextEditor::Utf8Form() const {
    return {.LfOnly = Format.LfOnly, .Utf8 = true, .Bom = false, .Windows = false};
}

TSaveResult TFileTextEditor::WriteTo(const std::string& path, bool showProgress,
                                     const TTextFormat& format, bool replace) {
    std::optional<TProgressScope> progress;
    if (showProgress) progress.emplace(Context(), "Speichere...");
    TSaveOptions options;
    options.Replace = replace;
    if (progress) {
        options.Progress = [&progress](uint64_t done, uint64_t total) {
            progress->Step(total, done);
        };
    }
    return SaveText(path, TextPart(false), TextPart(true), format, options, Files);
}

TSaveResult TFileTextEditor::WriteNewFile(const std::string& path, uint32_t mode) {
    auto before = TextBeforeGap();
    auto after = TextAfterGap();
    TSaveOptions options;
    options.NewFileMode = mode;
    return SaveText(path,
                    std::string_view(reinterpret_cast<const char*>(before.data()), before.size()),
                    std::string_view(reinterpret_cast<const char*>(after.data()), after.size()),
                    Format, options, Files);
}

bool TFileTextEditor::SaveFile() {
    // Another program (a second instance, a tool run outside) may have written the file since:
    // the last save must not win unasked. A file deleted meanwhile is simply written again.
    if (DiskStampKnown) {
        const std::optional<TFileStamp> now = FileStampOf(FileName);
        if (now && now != DiskStamp && CallEditorDialog(edChangedOnDisk, &FileName) != cmYes)
            return false;
    }
    TTextFormat format = Format;
    bool replace = false;
    const std::vector<TMissingChar> missing =
        UnstorableChars(Format, TextPart(false), TextPart(true));
    if (!missing.empty()) {
        switch (CallEditorDialog(edUnstorableChars, &missing)) {
            case cmYes:
                format = Utf8Form();
                break;
            case cmNo:
                replace = true;
                break;
            default:
                return false;
        }
    }
    const TSaveResult saved = WriteTo(FileName, true, format, replace);
    const int err = saved.Error;
    if (err == EACCES || err == EPERM || err == EROFS) {
        CallEditorDialog(edWriteProtected, &FileName);
        return false;
    }
    if (err == ENOMEM) {
        CallEditorDialog(edOutOfMemory);
        return false;
    }
    if (err != 0) {
        const bool create = err == ENOENT || err == ENOTDIR || err == EISDIR;
        const TFileErrorInfo info{.Kind = create ? edCreateError : edWriteError,
                                  .FileName = FileName,
                                  .Error = err,
                                  .KeptCopy = saved.KeptCopy};
        CallEditorDialog(edFileError, &info);
        return false;
    }
    // The window shows what the file now holds: the replacements go into the text too.
    const bool same = !replace || PutReplacements();
    Format = saved.Format;
    DiskStamp = FileStampOf(FileName);
    DiskStampKnown = true;
    if (same) MarkSaved();
    Update();
    return true;
}

bool TFileTextEditor::PutReplacements() {
    const std::vector<TUnstorablePlace> places =
        UnstorablePlaces(Format, TextPart(false), TextPart(true));
    if (places.empty()) return true;
    // Cursor and selection stay on the text they were on; each place moves what follows it.
    uint32_t start = SelStart();
    uint32_t end = SelEnd();
    const bool cursorAtStart = CurPtr() == SelStart() && SelStart() != SelEnd();
    bool complete = true;
    Lock();
    {
        TUndoGroup group(*this);
        // From the last place to the first, so that the places still ahead keep their offsets.
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            const auto at = static_cast<uint32_t>(it->At);
            const std::string_view text = ReplacementText(it->Char);
            const auto length = static_cast<uint32_t>(text.size());
            auto follow = [&](uint32_t& p) {
                if (p >= at + it->Length)
                    p = p - it->Length + length;
                else if (p > at)
                    p = at;
            };
            SetSelect(at, at + it->Length, false);
            if (!InsertText(text, false)) {
                complete = false;
                break;
            }
            follow(start);
            follow(end);
        }
    }
    if (complete) SetSelect(start, end, cursorAtStart);
    Unlock();
    return complete;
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
    const std::optional<TFileStamp> oldStamp = DiskStamp;
    const bool oldStampKnown = DiskStampKnown;
    FileName = name;
    // Overwriting a file that is there was asked about above.
    DiskStampKnown = false;
    bool result = SaveFile();
    if (!result || IsClipboard()) {
        FileName = IsClipboard() ? std::string() : oldName;
        DiskStamp = oldStamp;
        DiskStampKnown = oldStampKnown && !IsClipboard();
    }
    Message(Owner, evBroadcast, cmUpdateTitle, nullptr);
    return result;
}

bool TFileTextEditor::Valid(uint16_t command) {
    if (command == cmValid) return IsValid();
    if (!Modified()) return true;
    uint16_t answer = FileName.empty() ? CallEditorDialog(edSaveUntitled)
                                       : CallEditorDialog(edSaveModify, &FileName);
    switch (answer) {
        case cmYes:
            return Save();
        case cmNo:
            MarkUnmodified();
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

/*
 * Keeps a name field, a directory list and an information pane in step, and turns what the field
 * holds into an absolute path. A focus broadcast from the list makes HandleEvent copy that entry's
 * name into the field. Valid then reads the field: a wildcard or directory changes the listing and
 * keeps the dialog open, while an acceptable file name is stored in result_, from which FileName
 * and GetData answer. The field shows display text, so ShowName stores the raw bytes beside it and
 * TypedName recovers them.
 */
#include "tv/filedialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tv/button.h"
#include "tv/filelist.h"
#include "tv/filepath.h"
#include "tv/history.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/shortstr.h"
#include "tv/tvtexts.h"

namespace {
constexpr int kWidth = 66;
constexpr int kMinHeight = 19;
constexpr int kListRight = 48;  // the name field and the list end here; the buttons follow
constexpr int kButtonLeft = 52;
constexpr int kButtonWidth = 12;
constexpr int kNameFieldLength = 255;

// Option is the fd flag that asks for the button; 0 marks one that is present whatever the caller
// passes.
struct TButtonKind {
    uint16_t Option;
    TTvText Text;
    uint16_t Command;
};
// The order here is the order on screen from top to bottom, and the first button shown becomes the
// default one.
constexpr TButtonKind kButtons[] = {
    {fdOpenButton, TTvText::Open, cmFileOpen},
    {fdOKButton, TTvText::OK, cmOK},
    {fdReplaceButton, TTvText::Replace, cmFileReplace},
    {fdClearButton, TTvText::Clear, cmFileClear},
    {0, TTvText::Cancel, cmCancel},
    {fdHelpButton, TTvText::Help, cmHelp},
};

int ButtonCount(uint16_t options) {
    int n = 0;
    for (const TButtonKind& b : kButtons)
        if (b.Option == 0 || (options & b.Option)) ++n;
    return n;
}

// A button takes three rows, so five fit the minimum height (3 * 5 + 4 = 19) and six need 22. The
// rectangle starts at 0,0 because ofCentered places the dialog later.
TRect Bounds(uint16_t options) {
    int height = std::max(kMinHeight, 3 * ButtonCount(options) + 4);
    TRect r(0, 0, kWidth, height);
    return r;
}

// stat follows symbolic links, so a link to a directory counts as one; a failing call gives false.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat looks at the link itself, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The error_code overload reports failure without throwing, for instance when the working
// directory was deleted; "/" stands in then.
std::string CurrentDirectory() {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    return ec || dir.empty() ? std::string("/") : dir;
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

void Refuse(TTvText text) { MessageBox(TvText(text), mfError | mfOKButton); }
}  // namespace

TFileDialog::TFileDialog(std::string_view wildCard, std::string title, std::string inputName,
                         uint16_t options, uint8_t historyId, int maxPathLen)
    : TDialog(Bounds(options), std::move(title)),
      options_(options),
      maxPathLen_(std::clamp(maxPathLen, 1, 255)) {
    Options |= ofCentered;
    const char* home = std::getenv("HOME");
    home_ = home && *home ? home : "/";
    int height = Size.y;

    // The label and the history button take this pointer, so the field has to be inserted before
    // them; likewise the scroll bar comes before the list, and the list before its label and the
    // pane.
    FileNameLine = static_cast<TInputLine*>(
        Insert(std::make_unique<TInputLine>(TRect(3, 3, kListRight, 4), kNameFieldLength)));
    Insert(
        std::make_unique<TLabel>(TRect(2, 2, 4 + CStrLen(inputName), 3), inputName, FileNameLine));
    Insert(std::make_unique<THistory>(TRect(kListRight, 3, kListRight + 3, 4), FileNameLine,
                                      historyId));
    auto* bar = static_cast<TScrollBar*>(
        Insert(std::make_unique<TScrollBar>(TRect(kListRight, 6, kListRight + 1, height - 3))));
    FileList = static_cast<TFileList*>(
        Insert(std::make_unique<TFileList>(TRect(3, 6, kListRight, height - 3), bar)));
    const std::string& files = TvText(TTvText::Files);
    Insert(std::make_unique<TLabel>(TRect(2, 5, 4 + CStrLen(files), 6), files, FileList));

    uint8_t flags = bfDefault;
    int y = 3;
    // y advances only for buttons that are shown, so no gaps appear: Open and Cancel alone land on
    // rows 3 and 6.
    for (const TButtonKind& b : kButtons) {
        if (b.Option != 0 && !(options & b.Option)) continue;
        Insert(std::make_unique<TButton>(TRect(kButtonLeft, y, kButtonLeft + kButtonWidth, y + 2),
                                         TvText(b.Text), b.Command, flags));
        flags = bfNormal;
        y += 3;
    }
    InfoPane = static_cast<TFileInfoPane*>(Insert(std::make_unique<TFileInfoPane>(
        TRect(1, height - 3, kButtonLeft - 2, height - 1), FileList)));

    if (THistoryStore* store = ProgramHistory()) static_cast<void>(store->Add(historyId, "*.txt"));

    // A wildcard may name a directory alone: all its files are listed then.
    std::string full = ExpandPath(wildCard.empty() ? "*" : wildCard, CurrentDirectory(), home_);
    std::string dir, wild;
    if (IsDirectory(full)) {
        dir = WithSlash(full);
        wild = "*";
    } else {
        SplitPath(full, dir, wild);
    }
    // Set before any reading, so both names hold even with fdNoLoadDir or when the directory
    // cannot be opened, since a failed read leaves them alone.
    FileList->Directory = dir;
    FileList->WildCard = wild;
    ShowName(wild);
    if (!(options & fdNoLoadDir) && FileList->ReadDirectory(dir, wild) == TDirStatus::TooMany)
        MessageBox(TvText(TTvText::TooManyFiles), mfWarning | mfOKButton);
}

const std::string& TFileDialog::Directory() const { return FileList->Directory; }
const std::string& TFileDialog::WildCard() const { return FileList->WildCard; }

void TFileDialog::ShowName(const std::string& raw) {
    shownRaw_ = raw;
    shownText_ = DisplayName(raw);
    FileNameLine->SetText(shownText_);
}

// Untouched text gives back the exact bytes it was made from; only text the user changed is
// converted by DiskName.
std::string TFileDialog::TypedName() const {
    const std::string& text = FileNameLine->Data;
    return text == shownText_ ? shownRaw_ : DiskName(text);
}

bool TFileDialog::ChangeListing(const std::string& dir, const std::string& wild, bool selectList) {
    std::string target = WithSlash(dir);
    // Coming up from a subdirectory, the list shows where the user came from.
    std::string came;
    // This refers to the list's own string, which ReadDirectory overwrites, so the comparison has
    // to be finished before that call.
    const std::string& old = Directory();
    // Going from "/a/b/c/" up to "/a/" leaves "b/c/" as the rest, so "b" gets the focus.
    if (old.size() > target.size() && old.starts_with(target)) {
        std::string rest = old.substr(target.size());
        came = rest.substr(0, rest.find('/'));
    }
    TDirStatus status = FileList->ReadDirectory(target, wild, came);
    if (status == TDirStatus::CannotOpen) {
        Refuse(TTvText::InvalidDrive);
        return false;
    }
    if (selectList) {
        FileList->Select();
        // The name field, no longer focused, now follows the list.
        if (FileList->Range > 0) FileList->FocusItem(FileList->Focused);
    }
    // An empty listing sends no cmFileFocused, so without this call the pane would keep the old
    // path.
    InfoPane->DrawView();
    if (status == TDirStatus::TooMany)
        MessageBox(TvText(TTvText::TooManyFiles), mfWarning | mfOKButton);
    return true;
}

// A name typed without extension gets the one of a plain "*.ext" wildcard, unless a file of that
// very name exists.
std::string TFileDialog::DefaultExtension(const std::string& path) const {
    const std::string& wild = WildCard();
    // "*.txt" passes and yields ".txt"; "*.*" or "*.c*" do not, because what follows the star is
    // itself wild.
    if (!wild.starts_with("*.") || IsWild(wild.substr(1))) return path;
    std::string dir, name;
    SplitPath(path, dir, name);
    // The search starts at the second character, so the leading dot of ".profile" does not count
    // as an extension.
    if (name.find('.', 1) != std::string::npos || Exists(path)) return path;
    return path + wild.substr(1);
}

void TFileDialog::SetData(const void* rec) {
    std::string raw = ReadShortStr(rec, static_cast<size_t>(maxPathLen_));
    // An empty record keeps the wildcard the constructor put into the field.
    if (raw.empty()) return;
    std::string dir, name;
    SplitPath(ExpandPath(raw, Directory(), home_), dir, name);
    // A wildcard proposal is listed without moving the focus to the list. ShowName has to come
    // last, because the focus broadcast of the new listing may have changed the field.
    if (IsWild(name) && IsDirectory(dir)) ChangeListing(dir, name, false);
    ShowName(raw);
}

// Before Valid has accepted a name this is only the expanded field, without a default extension or
// any check.
std::string TFileDialog::FileName() {
    if (!result_.empty()) return result_;
    return ExpandPath(TypedName(), Directory(), home_);
}

void TFileDialog::GetData(void* rec) {
    std::string path = FileName();
    // A path that does not fit is never cut: Valid refused it, and the field stays empty.
    if (static_cast<int>(path.size()) > maxPathLen_) path.clear();
    WriteShortStr(rec, static_cast<size_t>(maxPathLen_), path);
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmFileOpen:
            case cmFileReplace:
            case cmFileClear:
                // When the dialog is not modal the command stays uncleared, so others can still
                // handle it.
                if (GetState(sfModal)) {
                    EndModal(event.Message.Command);
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    } else if (event.What == evBroadcast) {
        // The InfoPtr test ignores selections made in other lists.
        if (event.Message.Command == cmListItemSelected && event.Message.InfoPtr == FileList) {
            // As if OK was pressed: a directory is entered, a file chosen.
            if (GetState(sfModal)) EndModal(cmOK);
            ClearEvent(event);
        } else if (event.Message.Command == cmFileFocused && event.Message.InfoPtr &&
                   !FileNameLine->GetState(sfSelected)) {
            const auto* entry = static_cast<const TFileEntry*>(event.Message.InfoPtr);
            ShowName(entry->Directory ? entry->Name + '/' + WildCard() : entry->Name);
        }
    }
}

// Returns true only when the dialog may close with command. False can also mean the input was used
// to change the listing. The tests build on one another, so their order matters.
bool TFileDialog::Valid(uint16_t command) {
    if (command == cmValid || command == cmCancel || command == cmReleasedFocus)
        return TDialog::Valid(command);
    // Forgets an earlier acceptance, so a refused attempt cannot leave its old path for FileName.
    result_.clear();
    if (!TDialog::Valid(command)) return false;
    // Clearing needs no file name; result_ stays empty.
    if (command == cmFileClear) return true;

    std::string typed = TypedName();
    std::string path = ExpandPath(typed, Directory(), home_);
    std::string dir, name;
    SplitPath(path, dir, name);
    if (IsWild(name)) {
        if (IsDirectory(dir))
            ChangeListing(dir, name, true);
        else
            Refuse(TTvText::InvalidDrive);
        return false;
    }
    // An empty field also arrives here, since it expands to the listed directory itself, which is
    // then read again.
    if (IsDirectory(path)) {
        ChangeListing(path, WildCard(), true);
        return false;
    }
    // ExpandPath drops a trailing slash, so only the typed text still shows that a directory was
    // meant; an existing one was handled above.
    if (typed.ends_with('/')) {
        Refuse(TTvText::InvalidDrive);
        return false;
    }
    // The extension may lengthen the name, so the path is split again and the length checks come
    // after this step.
    path = DefaultExtension(path);
    SplitPath(path, dir, name);
    if (name.empty() || name.size() > 255 || !IsDirectory(dir)) {
        Refuse(TTvText::InvalidFileName);
        return false;
    }
    if (static_cast<int>(path.size()) > maxPathLen_) {
        Refuse(TTvText::PathTooLong);
        return false;
    }
    // A failing chdir is reported but does not stop the acceptance. The target is the listed
    // directory, even if the typed path lies elsewhere.
    if ((options_ & fdChangeDir) && ::chdir(Directory().c_str()) != 0)
        MessageBox(TvText(TTvText::InvalidDirectory), mfError | mfOKButton);
    result_ = path;
    return true;
}

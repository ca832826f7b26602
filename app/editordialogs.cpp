#include "app/editordialogs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/helpcontexts.h"
#include "app/searchdialogs.h"
#include "app/syserror.h"
#include "editor/editordialog.h"
#include "editor/search.h"
#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/unicode.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/filedialog.h"
#include "tv/filepath.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"

namespace {

std::string Display(const std::string& bytes) { return DisplayName(bytes); }

// A null pointer yields an empty name, so a report can still be shown. The string is static
// because a reference to it is returned.
const std::string& NameOf(const void* info) {
    static const std::string none;
    return info ? *static_cast<const std::string*>(info) : none;
}

// The columns of a message box's text (40 wide, 3 columns left and 2 right of it); a file name
// followed by its full stop must fit one row of them.
constexpr int kBoxTextWidth = 35;
// 40 - 3 - 2 leaves 35 columns, and the full stop takes one more, so names get 34.
constexpr int kNameWidth = kBoxTextWidth - 1;

uint16_t Report(const char* text, const std::string& name) {
    return MessageBox(std::string(text), {FitFileName(name, kNameWidth)}, mfError | mfOKButton);
}

const char* FileErrorText(int kind) {
    switch (kind) {
        case edReadError:
            return "\x03"
                   "Fehler beim Lesen der Datei %s.";
        case edCreateError:
            return "\x03"
                   "Fehler beim Erzeugen der Datei %s.";
        default:
            return "\x03"
                   "Fehler beim Schreiben der Datei %s.";
    }
}

// The device first, then the operation: "Datenträger voll" for a full disk, and where the old
// content of a file was left when a failed save could not put it back (the whole name: the user
// must find it).
uint16_t ReportFileError(TProgram& app, const TFileErrorInfo& e) {
    ReportDeviceError(e.Error, e.FileName);
    std::string text = std::string(FileErrorText(e.Kind));
    // Why, unless the device box just said it.
    if (e.Error > 0 && SystemErrorCode(e.Error) < 0) {
        std::string reason = FileErrorReason(e.Error);
        if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] -= 'a' - 'A';
        text += "\r\x03" + reason + ".";
    }
    if (e.KeptCopy.empty())
        return MessageBox(text, {FitFileName(e.FileName, kNameWidth)}, mfError | mfOKButton);
    text += std::string("\rDer alte Inhalt der Datei steht in %s");
    return ReportInBox(app, text, {FitFileName(e.FileName, kNameWidth), Display(e.KeptCopy)});
}

// A question wide enough for the file name.
uint16_t AskChangedOnDisk(TProgram& app, const std::string& name) {
    const std::string text = std::string(
        "\x03%s\r\x03wurde inzwischen von einem anderen Programm "
        "geändert.\r\x03Trotzdem speichern ?");
    TPoint room{80, 25};
    if (app.DeskTop) room = app.DeskTop->Size;
    const int w = std::max(40, std::min(76, room.x));
    const std::string shown = FitFileName(name, w - 6);
    const TFormatArg args[] = {TFormatArg(shown)};
    const std::string formatted = FormatStr(text, std::span<const TFormatArg>(args));
    const int lines = static_cast<int>(LayoutText(formatted, w - 5, 1000).size());
    const int h = std::max(9, std::min(lines + 6, room.y));
    TRect r(0, 0, w, h);
    r.Move((room.x - w) / 2, (room.y - h) / 2);
    return MessageBoxRect(r, text, {shown}, mfWarning | mfYesButton | mfNoButton | mfDefaultNo);
}

// Megabytes rounded up, so that a file just too large never reads as fitting.
int64_t MegaBytes(uint64_t bytes) { return static_cast<int64_t>((bytes + (1 << 20) - 1) >> 20); }

uint16_t ReportTooLarge(TProgram& app, const TFileTooLargeInfo& e) {
    return ReportInBox(
        app,
        std::string("\x03%s ist zu groß (%d MB).\r\x03"
                    "Geladen werden können höchstens %d MB."),
        {Display(e.FileName), MegaBytes(e.Size), static_cast<int64_t>(e.Available >> 20)});
}

// "€ → EUR, – → -" for the characters the file's form cannot store, at most a few.
std::string ReplacementList(const std::vector<TMissingChar>& missing) {
    std::string list;
    size_t shown = 0;
    for (const TMissingChar& m : missing) {
        if (shown == 5) {
            list += " ...";
            break;
        }
        if (!list.empty()) list += ", ";
        AppendTextChar(list, m.Char);
        list += " → ";
        list += m.Replacement.empty() ? "(nichts)" : m.Replacement;
        ++shown;
    }
    return std::string(list);
}

uint16_t AskUnstorable(TProgram& app, const std::vector<TMissingChar>& missing) {
    TGroup* host = app.DeskTop ? static_cast<TGroup*>(app.DeskTop) : &app;
    constexpr int w = 72, h = 10;
    TRect r(0, 0, w, h);
    r.Move((host->Size.x - w) / 2, (host->Size.y - h) / 2);
    auto dialog = std::make_unique<TDialog>(r, std::string("Speichern"));
    dialog->Insert(std::make_unique<TStaticText>(
        TRect(3, 2, w - 2, h - 3),
        std::string(
            "Der Text enthält Zeichen, die der Zeichensatz der Datei nicht speichern kann:") +
            "\r" + ReplacementList(missing)));
    struct TChoice {
        const char* Text;
        int Width;
        uint16_t Command;
    };
    const TChoice choices[] = {{"~A~ls UTF-8 speichern", 23, cmYes},
                               {"~M~it Ersetzungen speichern", 29, cmNo},
                               {"Abbruch", 12, cmCancel}};
    int x = 3;
    for (const TChoice& c : choices) {
        dialog->Insert(std::make_unique<TButton>(TRect(x, h - 3, x + c.Width, h - 1),
                                                 std::string(c.Text), c.Command,
                                                 c.Command == cmYes ? bfDefault : bfNormal));
        x += c.Width + 1;
    }
    return host->ExecView(dialog.get());
}

uint16_t AskSaveAs(TProgram& app, std::string& name) {
    auto dialog = std::make_unique<TFileDialog>("*.*", std::string("Speichern unter"),
                                                std::string("~N~ame"), fdOKButton, hiFileName);
    dialog->HelpCtx = hcSaveAs;
    TFileDialogRec record{};
    record.Set(name);
    uint16_t result = app.ExecuteDialog(std::move(dialog), record);
    if (result != cmCancel) name = record.Str();
    return result;
}

// The question sits at the top of the desktop unless the cursor (behind the found text) is there
// or just below it; then it moves to the bottom.
uint16_t AskReplace(TProgram& app, TPoint cursor) {
    if (!app.DeskTop) return cmCancel;
    TDeskTop* desk = app.DeskTop;
    TRect r(0, 1, 40, 8);
    r.Move((desk->Size.x - r.b.x) / 2, 0);
    const int below = desk->MakeGlobal({r.b.x, r.b.y}).y;
    if (cursor.y <= below + 1) r.Move(0, desk->Size.y - r.b.y - 2);
    return MessageBoxRect(r,
                          std::string("\x03"
                                      "Dieses Vorkommen ersetzen?"),
                          {}, mfInformation | mfYesNoCancel);
}

}  // namespace

uint16_t ReportInBox(TProgram& app, const std::string& text,
                     std::initializer_list<TFormatArg> args) {
    const std::string shown =
        FormatStr(text, std::span<const TFormatArg>(args.begin(), args.size()));
    TPoint room{80, 25};
    if (app.DeskTop) room = app.DeskTop->Size;
    const int w = std::max(40, std::min(76, room.x));
    const int lines = static_cast<int>(LayoutText(shown, w - 5, 1000).size());
    const int h = std::max(9, std::min(lines + 5, room.y));
    TRect r(0, 0, w, h);
    r.Move((room.x - w) / 2, (room.y - h) / 2);
    return MessageBoxRect(r, text, args, mfError | mfOKButton);
}

std::string FitFileName(const std::string& path, int width) {
    // The width is measured after the conversion, when one byte stands for one column.
    std::string shown = ShortFileName(path);
    if (width <= 0 || static_cast<int>(shown.size()) <= width) return shown;
    static const std::string kCut = "...";
    // The shortest cut at a directory boundary that fits; a last name too long for the row is
    // shown whole all the same.
    size_t slash = shown.find('/');
    // The loop stops here at the latest, which keeps the last name whole. For
    // "/data/texts/letters/2020/june.txt" (33 characters) and width 20, the slashes at 0, 5 and 11
    // leave too much; the one at 19 gives 3 + 14 = 17, hence ".../2020/june.txt".
    size_t last = shown.rfind('/');
    while (slash != std::string::npos &&
           slash<last&& static_cast<int>(kCut.size() + shown.size() - slash)> width)
        slash = shown.find('/', slash + 1);
    if (slash == std::string::npos) return shown;
    return kCut + shown.substr(slash);
}

std::string ShortFileName(const std::string& path) {
    char cwd[4096];
    auto slash = path.rfind('/');
    if (slash != std::string::npos && ::getcwd(cwd, sizeof cwd)) {
        std::string dir = cwd;
        // The root directory already ends in a slash; a second one would keep the comparison from
        // matching.
        if (dir.empty() || dir.back() != '/') dir.push_back('/');
        // The whole directory part must be equal. With "/a/b" as current directory, "/a/b/c.txt"
        // becomes "c.txt", but "/a/b/d/c.txt" keeps its full path.
        if (path.compare(0, slash + 1, dir) == 0) return Display(path.substr(slash + 1));
    }
    return Display(path);
}

uint16_t GermanEditorDialog(TProgram& app, int code, const void* info) {
    switch (code) {
        case edOutOfMemory:
            return MessageBox(std::string("\x03Nicht genügend Speicher."), mfError | mfOKButton);
        case edFormatNoMemory:
            return MessageBox(std::string("Nicht genug Speicher für diese Aktion."),
                              mfError | mfOKButton);
        case edChangedOnDisk:
            return AskChangedOnDisk(app, NameOf(info));
        case edUndoTooLarge:
            return MessageBox(std::string("\x03"
                                          "Diese Änderung ist zu groß, um sie\r\x03"
                                          "rückgängig machen zu können. Trotzdem ausführen ?"),
                              mfWarning | mfOKCancel);
        case edReadError:
            return Report(
                "\x03"
                "Fehler beim Lesen der Datei %s.",
                NameOf(info));
        case edWriteError:
            return Report(
                "\x03"
                "Fehler beim Schreiben der Datei %s.",
                NameOf(info));
        case edCreateError:
            return Report(
                "\x03"
                "Fehler beim Erzeugen der Datei %s.",
                NameOf(info));
        case edSaveModify:
            return MessageBox(std::string("\x03%s wurde geändert. Speichern?"),
                              {FitFileName(NameOf(info), kBoxTextWidth)},
                              mfInformation | mfYesNoCancel);
        case edSaveUntitled:
            return MessageBox(std::string("\x03Unbenannte Datei speichern?"),
                              mfInformation | mfYesNoCancel);
        case edSaveAs:
            return info ? AskSaveAs(app, *static_cast<std::string*>(const_cast<void*>(info)))
                        : cmCancel;
        case edFind:
            return info
                       ? ExecFindDialog(app, *static_cast<TFindDialogRec*>(const_cast<void*>(info)))
                       : cmCancel;
        case edReplace:
            return info ? ExecReplaceDialog(
                              app, *static_cast<TReplaceDialogRec*>(const_cast<void*>(info)))
                        : cmCancel;
        case edReplacePrompt:
            return AskReplace(app, info ? *static_cast<const TPoint*>(info) : TPoint{0, 0});
        case edSearchFailed:
            return MessageBox(std::string("\x03Suchtext wurde nicht gefunden."),
                              mfError | mfOKButton);
        case edUnstorableChars:
            return info ? AskUnstorable(app, *static_cast<const std::vector<TMissingChar>*>(info))
                        : cmCancel;
        case edWriteProtected:
            return MessageBox(
                std::string("%s kann nicht gespeichert werden. Möglicherweise ist die Datei "
                            "schreibgeschützt."),
                {FitFileName(NameOf(info), kBoxTextWidth)}, mfError | mfOKButton);
        case edFileError:
            return info ? ReportFileError(app, *static_cast<const TFileErrorInfo*>(info))
                        : cmCancel;
        case edFileTooLarge:
            return info ? ReportTooLarge(app, *static_cast<const TFileTooLargeInfo*>(info))
                        : cmCancel;
        case edOverwrite:
            return MessageBox(
                std::string("\x03"
                            "Eine Datei dieses Namens existiert bereits! Überschreiben?"),
                mfWarning | mfYesButton | mfNoButton);
        default:
            return cmCancel;
    }
}

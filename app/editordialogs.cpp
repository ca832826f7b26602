#include "app/editordialogs.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/helpcontexts.h"
#include "app/searchdialogs.h"
#include "app/syserror.h"
#include "app/texts.h"
#include "editor/editordialog.h"
#include "editor/filetexteditor.h"
#include "editor/search.h"
#include "sys/cp437.h"
#include "tv/desktop.h"
#include "tv/filedialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"

namespace {

std::string Display(const std::string& bytes) {
    std::string shown;
    if (Utf8ToCp437(bytes, shown)) return shown;
    return bytes;
}

const std::string& NameOf(const void* info) {
    static const std::string none;
    return info ? *static_cast<const std::string*>(info) : none;
}

uint16_t Report(const char* text, const std::string& name) {
    ReportLastDeviceError(name);
    return MessageBox(Cp(text), {ShortFileName(name)}, mfError | mfOKButton);
}

// "U+201E → \"" for each character the file holds that code page 437 lacks (the screen cannot
// show the character itself), at most a few.
std::string ReplacementList(const TTextScan& scan) {
    std::string list;
    size_t shown = 0;
    for (const TMissingChar& m : scan.Missing) {
        if (shown == 4) {
            list += " ...";
            break;
        }
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(m.Char));
        if (!list.empty()) list += ", ";
        list += code;
        list += " \x1A ";
        list += m.Replacement.empty() ? Cp("(nichts)") : m.Replacement;
        ++shown;
    }
    return list;
}

uint16_t AskConvert(const TTextScan& scan) {
    TProgram* app = TProgram::Application;
    std::string text = Cp("Die Datei enthält Zeichen, die es im DOS-Zeichensatz nicht gibt. "
                          "Ersetzen durch:") +
                       "\r" + ReplacementList(scan) + "\r" +
                       Cp("Nein: die Datei wird unverändert geöffnet.");
    int w = 64, h = 11;
    TRect r(0, 0, w, h);
    if (app && app->DeskTop) {
        TPoint s = app->DeskTop->Size;
        r.Move((s.x - w) / 2, (s.y - h) / 2);
    }
    return MessageBoxRect(r, text, {}, mfConfirmation | mfYesButton | mfNoButton);
}

uint16_t AskSaveAs(std::string& name) {
    TProgram* app = TProgram::Application;
    if (!app) return cmCancel;
    auto dialog = std::make_unique<TFileDialog>("*.*", Cp("Speichern unter"), Cp("~N~ame"),
                                                fdOKButton, hiFileName);
    dialog->HelpCtx = hcSaveAs;
    std::vector<char> record(dialog->DataSize(), 0);
    size_t n = std::min(name.size(), record.size() - 1);
    record[0] = static_cast<char>(n);
    std::memcpy(record.data() + 1, name.data(), n);
    uint16_t result = app->ExecuteDialog(dialog.release(), record.data());
    if (result != cmCancel) name.assign(record.data() + 1, static_cast<unsigned char>(record[0]));
    return result;
}

// The question sits at the top of the desktop unless the cursor (behind the found text) is there
// or just below it; then it moves to the bottom.
uint16_t AskReplace(TPoint cursor) {
    TProgram* app = TProgram::Application;
    if (!app || !app->DeskTop) return cmCancel;
    TDeskTop* desk = app->DeskTop;
    TRect r(0, 1, 40, 8);
    r.Move((desk->Size.x - r.b.x) / 2, 0);
    const int below = desk->MakeGlobal({r.b.x, r.b.y}).y;
    if (cursor.y <= below + 1) r.Move(0, desk->Size.y - r.b.y - 2);
    return MessageBoxRect(r,
                          Cp("\x03"
                             "Dieses Vorkommen ersetzen?"),
                          {}, mfInformation | mfYesNoCancel);
}

}  // namespace

std::string ShortFileName(const std::string& path) {
    char cwd[4096];
    auto slash = path.rfind('/');
    if (slash != std::string::npos && ::getcwd(cwd, sizeof cwd)) {
        std::string dir = cwd;
        if (dir.empty() || dir.back() != '/') dir.push_back('/');
        if (path.compare(0, slash + 1, dir) == 0) return Display(path.substr(slash + 1));
    }
    return Display(path);
}

uint16_t GermanEditorDialog(int code, const void* info) {
    switch (code) {
        case edOutOfMemory:
            return MessageBox(Cp("\x03Nicht genügend Speicher."), mfError | mfOKButton);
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
            return MessageBox(Cp("\x03%s wurde geändert. Speichern?"),
                              {ShortFileName(NameOf(info))}, mfInformation | mfYesNoCancel);
        case edSaveUntitled:
            return MessageBox(Cp("\x03Unbenannte Datei speichern?"), mfInformation | mfYesNoCancel);
        case edSaveAs:
            return info ? AskSaveAs(*static_cast<std::string*>(const_cast<void*>(info))) : cmCancel;
        case edFind:
            return info ? ExecFindDialog(*static_cast<TFindDialogRec*>(const_cast<void*>(info)))
                        : cmCancel;
        case edReplace:
            return info ? ExecReplaceDialog(
                              *static_cast<TReplaceDialogRec*>(const_cast<void*>(info)))
                        : cmCancel;
        case edReplacePrompt:
            return AskReplace(info ? *static_cast<const TPoint*>(info) : TPoint{0, 0});
        case edSearchFailed:
            return MessageBox(Cp("\x03Suchtext wurde nicht gefunden."), mfError | mfOKButton);
        case edConvertChars:
            return info ? AskConvert(*static_cast<const TTextScan*>(info)) : cmNo;
        case edWriteProtected:
            return MessageBox(Cp("%s kann nicht gespeichert werden. Möglicherweise ist die Datei "
                                 "schreibgeschützt."),
                              {Display(NameOf(info))}, mfError | mfOKButton);
        case edOverwrite:
            return MessageBox(Cp("\x03"
                                 "Eine Datei dieses Namens existiert bereits! Überschreiben?"),
                              mfWarning | mfYesButton | mfNoButton);
        default:
            return cmCancel;
    }
}

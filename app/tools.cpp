#include "app/tools.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/editordialogs.h"
#include "app/editorwindow.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/texts.h"
#include "app/tooldialogs.h"
#include "mailtools/damagedfile.h"
#include "mailtools/toolcommand.h"
#include "sys/process.h"
#include "sys/programdir.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"

namespace {

constexpr char kToolFile[] = "tool.dat";

// The front-most editor window that can be seen; a hidden clipboard window does not count.
TEditorWindow* FrontEditorWindow(TMailApp& app) {
    if (!app.DeskTop) return nullptr;
    const std::vector<TView*>& children = app.DeskTop->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* w = dynamic_cast<TEditorWindow*>(*it);
        if (w && w->GetState(sfVisible)) return w;
    }
    return nullptr;
}

}  // namespace

void ReloadAfterTool(TMailEditor& editor) {
    struct stat st;
    if (::stat(editor.FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        editor.Modified = true;
        editor.Update();
        return;
    }
    std::string before = editor.GetText(0, editor.BufLen);
    const uint32_t cursor = editor.CurPtr;
    // The file editor sizes its block for a text no shorter than the one it holds: it starts
    // from an empty text, as when it was made.
    editor.SetBufLen(0);
    if (editor.LoadFile()) return;
    if (editor.InsertText(before, false)) {
        editor.SetCurPtr(std::min<uint32_t>(cursor, editor.BufLen), 0);
        editor.Modified = true;
        // Putting the old text back is no change the user could take back.
        editor.ClearUndo();
        editor.TrackCursor(true);
    }
}

void LoadTools(TMailApp& app) {
    const std::string path = app.ProgramFile(kToolFile);
    const TToolFileResult result = LoadToolTable(path, app.Tools);
    if (result == TToolFileResult::Read || result == TToolFileResult::Missing) return;
    std::string text;
    if (result == TToolFileResult::Unreadable) {
        app.ToolFile.Keep = true;
        text =
            "\x03tool.dat kann nicht gelesen werden.\r\x03"
            "Die Tools werden nicht gespeichert.";
    } else {
        text = result == TToolFileResult::Incomplete
                   ? "\x03tool.dat ist unvollständig;\r\x03nur ganze Tools wurden gelesen."
                   : "\x03tool.dat ist beschädigt;\r\x03"
                     "alle Tools sind leer.";
        const std::string kept = SetAsideDamagedFile(path);
        if (kept.empty()) {
            app.ToolFile.Keep = true;
            text +=
                "\r\x03"
                "Die Tools werden nicht gespeichert.";
        } else {
            text +=
                "\r\x03"
                "Aufbewahrt als " +
                kept.substr(kept.rfind('/') + 1);
        }
    }
    app.ToolFile.Message = Cp(text);
    app.PutEvent(TEvent::Command(cmToolFileMessage));
}

void ShowToolFileMessage(TMailApp& app) {
    if (app.ToolFile.Message.empty()) return;
    std::string text = std::move(app.ToolFile.Message);
    app.ToolFile.Message.clear();
    MessageBox(text, mfError | mfOKButton);
}

void SaveTools(TMailApp& app) {
    if (app.ToolFile.Keep) return;
    app.ToolFile.Saved = true;
    // The settings directory is made on the first write.
    static_cast<void>(MakeDirectories(app.ProgramFile("")));
    if (SaveToolTable(app.ProgramFile(kToolFile), app.Tools) != 0)
        MessageBox(Cp("Fehler beim Speichern von tool.dat"), mfError | mfOKButton);
}

void SaveToolsQuietly(TMailApp& app) {
    if (app.ToolFile.Keep || app.ToolFile.Saved) return;
    app.ToolFile.Saved = true;
    static_cast<void>(MakeDirectories(app.ProgramFile("")));
    static_cast<void>(SaveToolTable(app.ProgramFile(kToolFile), app.Tools));
}

void EditTools(TMailApp& app) {
    std::vector<std::string> titles;
    titles.reserve(kToolCount);
    for (const TToolEntry& tool : app.Tools) titles.push_back(tool.Title);
    app.ExecuteDialog(new TToolsDialog(app, titles), nullptr);
}

void RunTool(TMailApp& app, int index) {
    if (index < 0 || index >= kToolCount) return;
    const TToolEntry tool = app.Tools[static_cast<size_t>(index)];
    if (tool.Path.empty()) return;
    TMailEditor* editor = nullptr;
    if (NamesEditorText(tool.Arguments)) {
        TEditorWindow* window = FrontEditorWindow(app);
        if (window && window->Editor && !window->Editor->IsClipboard()) {
            editor = window->Editor;
            // A tool on a file that does not hold the text would work on an old copy, and
            // reading the file afterwards would throw the text away: without a save, no tool.
            if (!editor->Save()) return;
        }
    }
    const std::string command = ToolCommandLine(tool, editor ? editor->FileName : std::string());
    int status = -1;
    app.Suspended([&] { status = RunShellCommand(command); });
    // The shell says 127 for a program it cannot find and 126 for one it cannot execute.
    if (status < 0 || status == 126 || status == 127) {
        MessageBox(Cp("\x03"
                      "Das Programm %s\r\x03konnte nicht gestartet werden."),
                   {tool.Path}, mfError | mfOKButton);
        return;
    }
    if (editor) ReloadAfterTool(*editor);
}

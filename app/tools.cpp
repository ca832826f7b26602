#include "app/tools.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "app/childreports.h"
#include "app/commands.h"
#include "app/editordialogs.h"
#include "app/editorwindow.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/programfiles.h"
#include "app/tooldialogs.h"
#include "editor/progress.h"
#include "mailtools/damagedfile.h"
#include "mailtools/printing.h"
#include "mailtools/toolcommand.h"
#include "sys/filterrun.h"
#include "sys/process.h"
#include "sys/programdir.h"
#include "sys/textfile.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"

namespace {

constexpr char kToolFile[] = "tool.dat";
constexpr int kReportNameWidth = 60;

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

// A position where the text may be cut: not inside a UTF-8 character, not between CR and LF.
bool CutsNothing(const std::string& text, size_t at) {
    if (at == 0 || at >= text.size()) return true;
    const auto c = static_cast<uint8_t>(text[at]);
    return (c & 0xC0) != 0x80 && !(c == '\n' && text[at - 1] == '\r');
}

struct TChangedRange {
    uint32_t Start, BeforeEnd, AfterEnd;
};

// The part of before that after differs in (Start … BeforeEnd), and what after has there
// (Start … AfterEnd), cut at whole characters.
TChangedRange ChangedRange(const std::string& before, const std::string& after) {
    size_t start = 0;
    const size_t common = std::min(before.size(), after.size());
    while (start < common && before[start] == after[start]) ++start;
    while (start > 0 && !(CutsNothing(before, start) && CutsNothing(after, start))) --start;
    size_t tail = 0;
    while (tail < common - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 &&
           !(CutsNothing(before, before.size() - tail) && CutsNothing(after, after.size() - tail)))
        --tail;
    return {static_cast<uint32_t>(start), static_cast<uint32_t>(before.size() - tail),
            static_cast<uint32_t>(after.size() - tail)};
}

// The editor holds what the tool left in the file; the text it had before comes back with its
// history, and the tool's text replaces it as one step to undo, counting as saved. Where that
// cannot be done (no room, a change too large to undo refused), the tool's text stays without a
// history, as loaded.
void TakeToolTextAsOneStep(TMailEditor& editor, const std::string& before, TUndoHistory history) {
    const std::string after = editor.GetText(0, editor.BufLen());
    // Where loading put the cursor (behind the header lines), as after any load.
    const uint32_t cursor = editor.CurPtr();
    auto placeCursor = [&] {
        editor.SetCurPtr(cursor, 0);
        editor.TrackCursor(false);
    };
    if (after == before) {
        editor.SetUndoHistory(std::move(history));
        editor.MarkSaved();
        placeCursor();
        return;
    }
    const bool canUndo = editor.CanUndo();
    editor.SetBufLen(0);
    // Putting the old text back is no change of its own.
    editor.SetCanUndo(false);
    const bool restored = editor.InsertText(before, false);
    editor.SetCanUndo(canUndo);
    bool replaced = false;
    if (restored) {
        editor.SetUndoHistory(std::move(history));
        // Only what differs is replaced: the step holds no more than the tool changed, and
        // undoing it leaves the cursor there rather than at the end of the text.
        const auto [start, beforeEnd, afterEnd] = ChangedRange(before, after);
        TUndoGroup step(editor);
        editor.SetSelect(start, beforeEnd, false);
        replaced =
            editor.InsertText(std::string_view(after).substr(start, afterEnd - start), false);
    }
    if (!replaced) {
        editor.SetBufLen(0);
        static_cast<void>(editor.LoadFile());
        return;
    }
    editor.MarkSaved();
    placeCursor();
}

}  // namespace

TToolReload ReloadAfterTool(TMailEditor& editor) {
    struct stat st;
    if (::stat(editor.FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        editor.MarkModified();
        editor.Update();
        if (::lstat(editor.FileName.c_str(), &st) != 0 && error == ENOENT)
            return TToolReload::FileGone;
        return TToolReload::NoFile;
    }
    std::string before = editor.GetText(0, editor.BufLen());
    const uint32_t cursor = editor.CurPtr();
    TUndoHistory history = editor.UndoHistory();
    // The file editor sizes its block for a text no shorter than the one it holds: it starts
    // from an empty text, as when it was made.
    editor.SetBufLen(0);
    if (editor.LoadFile()) {
        TakeToolTextAsOneStep(editor, before, std::move(history));
        return TToolReload::Read;
    }
    if (editor.InsertText(before, false)) {
        editor.SetCurPtr(std::min<uint32_t>(cursor, editor.BufLen()), 0);
        editor.MarkModified();
        // Putting the old text back is no change the user could take back.
        editor.ClearUndo();
        editor.TrackCursor(true);
    }
    return TToolReload::Unreadable;
}

void LoadTools(TMailApp& app) {
    const std::string path = app.ProgramFile(kToolFile);
    const TToolFileResult result = LoadToolTable(path, app.Tools);
    if (result == TToolFileResult::Read || result == TToolFileResult::Missing) {
        app.ToolFile.Content = ToolTableBytes(app.Tools);
        return;
    }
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
    app.ToolFile.Message = std::string(text);
    app.PutEvent(TEvent::Command(cmProgramFileMessage));
}

void SaveToolsQuietly(TMailApp& app) {
    if (app.ToolFile.Saved) return;
    static_cast<void>(WriteProgramFiles(
        app, {{&app.ToolFile, kToolFile, ToolTableBytes(app.Tools)}}, false, true));
}

void EditTools(TMailApp& app) {
    std::vector<std::string> titles;
    titles.reserve(kToolCount);
    for (const TToolEntry& tool : app.Tools) titles.push_back(tool.Title);
    app.ExecuteDialog(std::make_unique<TToolsDialog>(app, titles));
}

namespace {

// A filter works on the text in the editor itself: the selection, or the whole text, goes to
// the command's standard input and what it writes replaces it, as one step to undo. The screen
// stays; Esc ends the command.
void RunFilterTool(TMailApp& app, const TToolEntry& tool) {
    TEditorWindow* window = FrontEditorWindow(app);
    if (!window || !window->Editor || window->Editor->IsClipboard()) return;
    TMailEditor& editor = *window->Editor;
    const bool selected = editor.HasSelection();
    const uint32_t start = selected ? editor.SelStart() : 0;
    const uint32_t end = selected ? std::min(editor.SelEnd(), editor.BufLen()) : editor.BufLen();
    // The command gets what a print command gets: UTF-8 with LF line ends.
    const std::string input = PrinterCommandBytes(editor.GetText(start, end), true);
    TFilterResult run;
    {
        TProgressScope progress(editor.Context(),
                                std::string("Filter l\u00E4uft... (Esc bricht ab)"));
        run = RunFilter(ToolCommandLine(tool, false), input, [&](uint64_t done, uint64_t total) {
            progress.Step(total + 1, done);
            return !EscPressedOrEnding(app);
        });
    }
    if (app.Console().InputEnded()) return;
    std::string report;
    if (run.Cancelled) {
        report = std::string(
            "\x03"
            "Filter abgebrochen.");
    } else if (run.StartError != 0) {
        report = std::string(
                     "\x03"
                     "Das Programm ") +
                 tool.Path + std::string("\r\x03konnte nicht gestartet werden: ") +
                 ErrorReason(run.StartError) + ".";
    } else if (run.End.Status() != 0) {
        report = std::string(
                     "\x03"
                     "Das Programm ") +
                 tool.Path + " " + EndReason(run.End.Status(), run.End.Signal != 0) + "." +
                 ErrorLinesText(run.ErrorLines);
    } else if (run.Output.empty()) {
        report = std::string(
                     "\x03"
                     "Das Programm ") +
                 tool.Path + std::string(" hat nichts ausgegeben.") +
                 ErrorLinesText(run.ErrorLines);
    }
    if (!report.empty()) {
        ReportInSizedBox(app,
                         report + std::string("\r\x03"
                                              "Der Text bleibt, wie er war."),
                         mfError | mfOKButton);
        return;
    }
    TTextFormat format;
    format.LfOnly = true;
    format.Utf8 = true;
    std::string output = DecodeText(run.Output, format);
    // The command got a line break after a text that did not end in one (as a printer does);
    // it does not come back into the text.
    if (end > start && editor.GetText(end - 1, end) != "\n" && output.ends_with("\r\n"))
        output.resize(output.size() - 2);
    TUndoGroup step(editor);
    editor.SetSelect(start, end, false);
    if (editor.InsertText(output, selected)) editor.TrackCursor(true);
}

}  // namespace

void RunTool(TMailApp& app, int index) {
    if (index < 0 || index >= kToolCount) return;
    const TToolEntry tool = app.Tools[static_cast<size_t>(index)];
    if (tool.Path.empty()) return;
    if (IsFilterTool(tool.Arguments)) {
        RunFilterTool(app, tool);
        return;
    }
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
    // The name reaches the tool's shell as data in its environment, never as command text.
    const std::string command = ToolCommandLine(tool, editor != nullptr);
    TShellRun how;
    if (editor) how.Environment.emplace_back(kToolFileVariable, editor->FileName);
    // SIGTERM or a hang-up while the tool runs: the tool is ended and the program goes on to
    // put the texts in safety, instead of waiting for a tool that may never end.
    how.Stop = [&app] { return app.Console().InputEnded(); };
    // The tool's standard error goes on to the terminal (it may ask there) and its last lines
    // are kept for the report of a failure.
    how.KeepErrors = true;
    TShellResult run;
    app.Suspended([&] { run = RunShellCommand(command, how); });
    if (run.Stopped) return;
    // The shell says 127 for a program it cannot find and 126 for one it cannot execute.
    if (run.Status < 0 || run.Status == 126 || run.Status == 127) {
        ReportInSizedBox(app,
                         std::string("\x03"
                                     "Das Programm ") +
                             tool.Path + std::string("\r\x03konnte nicht gestartet werden.") +
                             ErrorLinesText(run.ErrorLines),
                         mfError | mfOKButton);
        return;
    }
    std::string report;
    if (run.Status != 0) {
        // A shell ended by a signal reports it itself; a program it ran gives 128 + n.
        report = std::string(
                     "\x03"
                     "Das Programm ") +
                 tool.Path + " " + EndReason(run.Status, run.Status > 128) + "." +
                 ErrorLinesText(run.ErrorLines);
    }
    if (editor) {
        const TToolReload reload = ReloadAfterTool(*editor);
        if (reload == TToolReload::FileGone || reload == TToolReload::NoFile) {
            if (!report.empty()) report += "\r";
            report += std::string("\x03") + FitFileName(editor->FileName, kReportNameWidth) +
                      std::string(reload == TToolReload::FileGone
                                      ? "\r\x03gibt es nach dem Tool nicht mehr."
                                      : "\r\x03ist nach dem Tool keine Datei mehr.") +
                      std::string(
                          "\r\x03"
                          "Der Text bleibt, wie er war, und ist noch nicht gespeichert.");
        }
    }
    if (!report.empty()) ReportInSizedBox(app, report, mfError | mfOKButton);
}

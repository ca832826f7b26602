// The external tools in the whole application: the tools dialog, the tool edit dialog, running a
// tool on the front-most text with Shift+F5 … Shift+F10, and "tool.dat" at start and end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "mailtools/tooltable.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Starts the whole program on an 80x25 console with a temporary directory as its home and drives
// it by keys and commands. The tests fill entries of app->Tools through the dialogs or directly,
// start them with Shift+F5 to Shift+F10 or the run button, and then compare screen, editor text
// and files. An ordinary tool works on the saved file, which is read back afterwards; an entry
// whose arguments start with "|" gets the editor's text as input and its output replaces it. The
// table is read from "tool.dat" at start and written on quitting, so checks on the written file
// come after Alt+X.
class ToolsUiTest : public ::testing::Test {
protected:
    void SetUp() override { home = MakeTempDir(); }
    // Runs after the test body, so the TUiApp local to a test is already destroyed when its home
    // disappears.
    void TearDown() override { RemoveTree(home); }
    // File names are appended directly, as in home + "brief.txt", so the path has to end in a
    // slash.
    std::string home;
};

// One dialog session from start to end: each Esc or Enter closes just the innermost box, so the
// order of keys matters. The focus stays on tool 2 until kbUp.
TEST_F(ToolsUiTest, TheDialogListsSixFreeToolsAndChangesOne) {
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmTools);
    const std::string screen = ScreenText(ui);
    EXPECT_NE(screen.find("Tools"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Tool 1:  [frei]       (Umschalt+F5 )"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Tool 6:  [frei]       (Umschalt+F10)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Ändern"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Ausführen"), std::string::npos) << screen;

    ui.Key(kbDown);
    ui.Key(kbEnter);  // "Ändern" is the default button: tool 2
    EXPECT_NE(ScreenText(ui).find("Tool ändern"), std::string::npos) << ScreenText(ui);
    EXPECT_NE(ScreenText(ui).find("Kommandozeilen-Argumente :"), std::string::npos);
    // The ä is typed as the one byte \x84; the list and the entry show it as a normal ä
    // afterwards.
    TypeBytes(ui, "Z\x84hlen");
    ui.Key(kbTab);
    TypeBytes(ui, "wc");
    ui.Key(kbTab);
    TypeBytes(ui, "-l $EDITOR");
    ui.Key(kbEnter);
    EXPECT_NE(ScreenText(ui).find("Tool 2:  Zählen       (Umschalt+F6 )"), std::string::npos)
        << ScreenText(ui);
    EXPECT_EQ(ui.app->Tools[1], (TToolEntry{"Zählen", "wc", "-l $EDITOR"}));

    // The tools dialog is still open with tool 2 focused, so Enter leads straight back into its
    // edit dialog.
    ui.Key(kbEnter);  // change it again, but cancel
    TypeBytes(ui, "anders");
    ui.Key(kbEsc);
    EXPECT_EQ(ui.app->Tools[1].Title, "Zählen");

    // A title tool.dat cannot hold is refused and comes back as typed.
    ui.Key(kbEnter);
    // The euro sign does not exist in code page 437, which makes this title one the file cannot
    // take.
    TypeUtf8(ui, "Zähler €");
    ui.Key(kbEnter);
    EXPECT_NE(ScreenText(ui).find("tool.dat nicht"), std::string::npos) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_NE(ScreenText(ui).find("Zähler €"), std::string::npos) << ScreenText(ui);
    ui.Key(kbEsc);
    EXPECT_EQ(ui.app->Tools[1].Title, "Zählen");

    // From tool 2 back to tool 1.
    ui.Key(kbUp);
    ui.Key(kbEnter);
    ui.Key(kbDel);  // the whole title was selected: now it is empty
    ui.Key(kbEnter);
    // The label for a free tool is only display: the title itself is empty, as the saved table
    // shows below.
    EXPECT_NE(ScreenText(ui).find("Tool 1:  [Frei]       (Umschalt+F5 )"), std::string::npos)
        << ScreenText(ui);
    ui.Key(kbEsc);

    // Changed tools reach "tool.dat" only when the program ends.
    EXPECT_FALSE(std::filesystem::exists(home + "tool.dat"));
    ui.Key(kbAltX);
    ASSERT_TRUE(ui.Finished());
    // The finished program's object is still in scope, so the parsed file can be compared with the
    // table in memory.
    TToolTable saved;
    ASSERT_EQ(ParseToolTable(ReadFile(home + "tool.dat"), saved), TToolFileResult::Read);
    EXPECT_EQ(saved[0].Title, "");
    EXPECT_EQ(saved[1], ui.app->Tools[1]);
}

// The edit has to reach the disk before sed starts: "Na? Hallo Welt" is saved, sed makes it "Na?
// Moin Welt", and the editor takes that over. Had the tool seen the old file, "Na? " would be
// missing.
TEST_F(ToolsUiTest, ShiftF5SavesTheTextRunsTheToolAndShowsItsResult) {
    WriteFile(home + "brief.txt", "Hallo Welt\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    // Written $Editor here and $EDITOR elsewhere: both spellings have to be replaced by the file
    // name.
    ui.app->Tools[0] = {"sed", "sed", "-i s/Hallo/Moin/ $Editor"};
    TypeBytes(ui, "Na? ");
    // The screen is handed over once per tool run; only the difference from this count matters,
    // not its absolute value.
    const int suspended = ui.console.SuspendCount();
    ui.Key(kbShiftF5);
    EXPECT_EQ(ui.console.SuspendCount(), suspended + 1);
    EXPECT_EQ(ReadFile(home + "brief.txt"), "Na? Moin Welt\n");
    TMailEditor* e = FrontEditor(ui);
    ASSERT_NE(e, nullptr) << ScreenText(ui);
    // The file has LF, the editor's buffer CR LF.
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Na? Moin Welt\r\n");
    // The text was just read from the file, so there is nothing left to save.
    EXPECT_FALSE(e->Modified());
    // rfind with position 0 matches only at the start of the row, so the text must stand right
    // behind the window's left frame.
    EXPECT_EQ(ui.RowUtf8(2).rfind("║Na? Moin Welt ", 0), 0u) << ui.RowUtf8(2);
}

// Two undo steps are expected: the typing and, on top of it, the tool's change. Reading the file
// back must therefore not clear the undo history.
TEST_F(ToolsUiTest, WhatAToolDidToTheFileIsOneStepToUndoAfterTheEditsBeforeIt) {
    WriteFile(home + "brief.txt", "Hallo Welt\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.app->Tools[0] = {"sed", "sed", "-i s/Hallo/Servus/ $EDITOR"};
    // The program "true" does nothing and succeeds, so the file stays the same byte for byte.
    ui.app->Tools[1] = {"nichts", "true", "$EDITOR"};
    TMailEditor* e = FrontEditor(ui);
    ASSERT_NE(e, nullptr) << ScreenText(ui);
    TypeBytes(ui, "Na? ");
    ui.Key(kbShiftF5);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Na? Servus Welt\r\n");
    EXPECT_FALSE(e->Modified());
    ui.Command(cmUndo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Na? Hallo Welt\r\n");
    EXPECT_TRUE(e->Modified());
    // "Na? " has 4 characters and "Hallo" 5, so the end of the restored word is at 9.
    EXPECT_EQ(e->CurPtr(), 9u) << "behind what the tool had changed, not at the end";
    ui.Command(cmUndo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Hallo Welt\r\n");
    ui.Command(cmRedo);
    ui.Command(cmRedo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Na? Servus Welt\r\n");
    // Redo is back at the text the file holds, so the modified mark has to go off again.
    EXPECT_FALSE(e->Modified());
    // A tool that leaves the file as it was adds no step.
    ui.Key(kbShiftF6);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Na? Servus Welt\r\n");
    // Had the idle tool added a step, this undo would take back that one and "Servus" would stay.
    ui.Command(cmUndo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "Na? Hallo Welt\r\n");
}

// What differs starts and ends inside UTF-8 characters and between CR and LF: the step still
// takes whole characters, and undo and redo give back each text exactly.
TEST_F(ToolsUiTest, AToolsChangeInsideCharactersAndLineEndsIsUndoneWhole) {
    // ä is C3 A4 and ö is C3 B6: the first differing byte is the second half of a character, so a
    // plain byte comparison would split it.
    WriteFile(home + "k.txt", "K\xC3\xA4se\r\nZeile\r\n");
    TUiApp ui(80, 25, {home + "k.txt"}, home);
    // Tool entries hold code page 437: \x84 is ä, \x94 ö.
    ui.app->Tools[0] = {"sed", "sed", "-i -e s/\x84/\x94/ -e 's/Zeile/Zeile\\r/' $EDITOR"};
    TMailEditor* e = FrontEditor(ui);
    ASSERT_NE(e, nullptr) << ScreenText(ui);
    ui.Key(kbShiftF5);
    const std::string changed = e->GetText(0, e->BufLen());
    // K, two bytes for ö, s, e and CR make six bytes. The rest, with the additional CR, is not
    // fixed here; undo and redo are measured against the whole text.
    EXPECT_EQ(changed.substr(0, 6), "K\xC3\xB6se\r") << changed;
    ui.Command(cmUndo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "K\xC3\xA4se\r\nZeile\r\n");
    ui.Command(cmRedo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), changed);
}

// Without a front-most text $EDITOR becomes empty, so echo prints just the brackets. The
// redirection shows that the arguments pass through a shell.
TEST_F(ToolsUiTest, ToolsRunWithoutATextWhenNoWindowIsOpen) {
    TUiApp ui(80, 25, {}, home);
    // Index 5 is the sixth tool, which belongs to Shift+F10.
    ui.app->Tools[5] = {"merken", "echo", "[$EDITOR] >" + home + "aus.txt"};
    ui.Key(kbShiftF10);
    EXPECT_EQ(ReadFile(home + "aus.txt"), "[]\n");
    // A free tool does nothing at all.
    const int suspended = ui.console.SuspendCount();
    ui.Key(kbShiftF5);
    EXPECT_EQ(ui.console.SuspendCount(), suspended);
}

// Entries and keys are offset by one: Tools[1] is tool 2 on Shift+F6. In the dialog the focus
// starts on tool 1, so two steps down reach tool 3, Tools[2].
TEST_F(ToolsUiTest, ShiftF6StartsToolTwoAndTheRunButtonTheFocusedTool) {
    TUiApp ui(80, 25, {}, home);
    ui.app->Tools[1] = {"zwei", "touch", home + "zwei"};
    ui.app->Tools[2] = {"drei", "touch", home + "drei"};
    ui.Key(kbShiftF6);
    EXPECT_TRUE(std::filesystem::exists(home + "zwei"));
    ui.Command(cmTools);
    ui.Key(kbDown);
    ui.Key(kbDown);
    ui.Key(GetAltCode('A'));  // "~A~usführen": runs tool 3 and closes the dialog
    EXPECT_TRUE(std::filesystem::exists(home + "drei"));
    // The key names appear only in the dialog's list, so their absence shows that it is closed.
    EXPECT_EQ(ScreenText(ui).find("Umschalt+F5"), std::string::npos) << ScreenText(ui);
}

// The text is saved before the start is tried, so the typed "x" is in the file although the
// program never ran.
TEST_F(ToolsUiTest, AToolThatCannotStartIsReportedAndTheTextStays) {
    WriteFile(home + "brief.txt", "Hallo\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.app->Tools[0] = {"fehlt", home + "gibt-es-nicht", "$EDITOR"};
    TypeBytes(ui, "x");
    ui.Key(kbShiftF5);
    const std::string screen = ScreenText(ui);
    EXPECT_NE(screen.find("konnte nicht gestartet werden."), std::string::npos) << screen;
    ui.Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "brief.txt"), "xHallo\n");
    EXPECT_EQ(FrontEditor(ui)->GetText(0, FrontEditor(ui)->BufLen()), "xHallo\r\n");
}

TEST_F(ToolsUiTest, AToolThatRemovesOrReplacesTheFileLeavesTheTextToBeSavedAgain) {
    const std::pair<const char*, const char*> cases[] = {
        {"rm $EDITOR", "gibt es nach dem Tool nicht mehr."},
        {"-c 'rm \"$0\" && mkdir \"$0\"' $EDITOR", "ist nach dem Tool keine Datei mehr."},
    };
    for (const auto& [args, message] : cases) {
        // Each round needs a fresh regular file, whatever the round before left under this name.
        RemoveTree(home + "brief.txt");
        WriteFile(home + "brief.txt", "Hallo\n");
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        // The first letter of args tells the cases apart: 'r' runs rm on the file, anything else
        // goes to sh unchanged.
        ui.app->Tools[0] = {"weg", args[0] == 'r' ? "rm" : "sh", args[0] == 'r' ? "$EDITOR" : args};
        ui.Key(kbShiftF5);
        EXPECT_TRUE(ScreenShows(ui, message)) << ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "Der Text bleibt, wie er war")) << ScreenText(ui);
        ui.Key(kbEnter);
        TMailEditor* e = FrontEditor(ui);
        ASSERT_NE(e, nullptr) << ScreenText(ui);
        EXPECT_EQ(e->GetText(0, e->BufLen()), "Hallo\r\n");
        // No file holds the text any more, so it must count as unsaved; otherwise closing it would
        // lose it without a question.
        EXPECT_TRUE(e->Modified());
    }
}

TEST_F(ToolsUiTest, AToolThatFailsIsReportedWithItsStatusAndItsLastErrorLines) {
    WriteFile(home + "brief.txt", "Hallo\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    // Both lines go to standard error; the box has to show them next to the exit status.
    ui.app->Tools[0] = {"pruefen", "sh",
                        "-c 'echo Zeile 1 >&2; echo Schl\x81ssel fehlt >&2; exit 1' $EDITOR"};
    ui.Key(kbShiftF5);
    EXPECT_TRUE(ScreenShows(ui, "Das Programm sh endete mit Status 1.")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Zeile 1")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Schlüssel fehlt")) << ScreenText(ui);
    ui.Key(kbEnter);
    // The file is read all the same: what the tool left there is what the text now is.
    EXPECT_FALSE(ScreenShows(ui, "Status 1")) << ScreenText(ui);
    EXPECT_FALSE(FrontEditor(ui)->Modified());
    // A signal that ends the tool is named as such.
    ui.app->Tools[1] = {"absturz", "sh", "-c 'kill -KILL $$'"};
    ui.Key(kbShiftF6);
    EXPECT_TRUE(ScreenShows(ui, "Das Programm sh wurde durch Signal 9 beendet.")) << ScreenText(ui);
}

// The name holds a space, a semicolon and both forms of command substitution. If it were pasted
// into the command line as text, the shell would split it or run touch.
TEST_F(ToolsUiTest, AHostileFileNameReachesTheToolIntactAndRunsNothing) {
    const std::string name = home + "a b;touch PWNED;$(touch PWNED)`touch PWNED`.txt";
    WriteFile(name, "Hallo\n");
    // touch would create the file in the working directory, where one left by an earlier run would
    // spoil the check.
    std::filesystem::remove("PWNED");
    TUiApp ui(80, 25, {name}, home);
    // $EDITOR stands inside a nested substitution here, once as $(...) and once in backticks,
    // since the two forms quote differently. The outer quotes keep the name together at its space.
    ui.app->Tools[0] = {"kopie", "cp", "\"$(printf %s $EDITOR)\" " + home + "kopie.txt"};
    ui.app->Tools[1] = {"kopie", "cp", "\"`printf %s $EDITOR`\" " + home + "kopie2.txt"};
    ui.Key(kbShiftF5);
    ui.Key(kbShiftF6);
    EXPECT_EQ(ReadFile(home + "kopie.txt"), "Hallo\n");
    EXPECT_EQ(ReadFile(home + "kopie2.txt"), "Hallo\n");
    EXPECT_FALSE(std::filesystem::exists("PWNED"));
    EXPECT_FALSE(std::filesystem::exists(home + "PWNED"));
    EXPECT_FALSE(ScreenShows(ui, "Status")) << ScreenText(ui);
}

TEST_F(ToolsUiTest, AHangUpWhileAToolRunsEndsTheToolAndRescuesTheTexts) {
    WriteFile(home + "brief.txt", "Hallo\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.app->Tools[0] = {"schlafen", "sleep", "30"};
    TypeBytes(ui, "Neu ");
    const int suspended = ui.console.SuspendCount();
    const auto start = std::chrono::steady_clock::now();
    // Pushed directly to the console, so the test goes on while sleep holds the program.
    ui.console.Push(TEvent::Key(kbShiftF5));
    // A raised count shows that the tool has been started; only then does the hang-up hit a
    // running one. The time limit keeps a failure from blocking the test.
    while (ui.console.SuspendCount() == suspended &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ui.console.HangUp();
    ui.console.WaitFinished();
    // sleep would take 30 seconds, so finishing in under 10 proves it was ended and not waited
    // for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(ReadFile(home + "brief.txt.save"), "Neu Hallo\n");
}

// A tool needs a file name to work on. Esc at the question cancels the run but keeps the text, so
// the second attempt saves "Neu" and then copies it.
TEST_F(ToolsUiTest, AnUntitledTextIsSavedUnderANewNameFirstOrTheToolDoesNotRun) {
    TUiApp ui(80, 25, {}, home);
    ui.app->Tools[0] = {"kopie", "cp", "$EDITOR " + home + "kopie.txt"};
    ui.Command(cmNew);
    TypeBytes(ui, "Neu");
    ui.Key(kbShiftF5);
    EXPECT_NE(ScreenText(ui).find("Speichern unter"), std::string::npos) << ScreenText(ui);
    ui.Key(kbEsc);  // no name: no tool
    EXPECT_FALSE(std::filesystem::exists(home + "kopie.txt"));
    ui.Key(kbShiftF5);
    TypeBytes(ui, home + "neu.txt");
    ui.Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "kopie.txt"), "Neu");
    EXPECT_EQ(FrontEditor(ui)->FileName, home + "neu.txt");
}

TEST_F(ToolsUiTest, ADamagedToolFileIsReportedKeptAndReplacedAtTheEnd) {
    // 3 * 81 = 243 bytes, a sixth of the 1458 that a full table of six tools takes at the end.
    std::string bad(3 * 81, '\0');
    bad[0] = 90;  // a title longer than its field
    WriteFile(home + "tool.dat", bad);
    {
        TUiApp ui(80, 25, {}, home);
        const std::string screen = ScreenText(ui);
        EXPECT_NE(screen.find("tool.dat ist beschädigt;"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Aufbewahrt als tool.dat.defekt"), std::string::npos) << screen;
        ui.Key(kbEnter);
        // The damaged entry is not taken over in part: all tools are free again.
        EXPECT_EQ(ui.app->Tools, TToolTable{});
        ui.Key(kbAltX);
        ASSERT_TRUE(ui.Finished());
    }
    EXPECT_EQ(ReadFile(home + "tool.dat.defekt"), bad);
    EXPECT_EQ(ReadFile(home + "tool.dat").size(), 1458u);
}

TEST_F(ToolsUiTest, AToolFileThatCannotBeWrittenIsReportedAndTheProgramStillEnds) {
    TUiApp ui(80, 25, {}, home);
    // Made only after the program has started, so reading the table at start is not affected and
    // just the write fails.
    std::filesystem::create_directory(home + "tool.dat");
    // Without a changed entry there would be nothing to write and so no failure to report.
    ui.Run([&] { ui.app->Tools[0].Title = "Format"; });
    ui.Key(kbAltX);
    const std::string screen = ScreenText(ui);
    EXPECT_NE(screen.find("Nicht gespeichert:"), std::string::npos) << screen;
    EXPECT_NE(screen.find(home + "tool.dat:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("das ist ein Verzeichnis."), std::string::npos) << screen;
    ui.Key(kbEnter);
    EXPECT_TRUE(ui.Finished());
}

TEST_F(ToolsUiTest, AFilterReplacesTheTextOrTheSelectionInOneStepToUndo) {
    WriteFile(home + "brief.txt", "hallo welt\nzweite zeile\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    // The leading "|" makes it a filter; tr gets only what follows, the two character sets.
    ui.app->Tools[0] = {"gross", "tr", "| a-z\x84 A-Z\x8E"};
    ui.Key(kbShiftF5);
    TMailEditor* e = FrontEditor(ui);
    ASSERT_NE(e, nullptr) << ScreenText(ui);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "HALLO WELT\r\nZWEITE ZEILE\r\n");
    EXPECT_TRUE(e->Modified());
    // The file was not touched: a filter works on the text in the editor.
    EXPECT_EQ(ReadFile(home + "brief.txt"), "hallo welt\nzweite zeile\n");
    ui.Command(cmUndo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "hallo welt\r\nzweite zeile\r\n");

    // Only the selection ("welt", no line break) goes through the filter.
    ui.Run([&] { e->SetSelect(6, 10, false); });
    ui.Key(kbShiftF5);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "hallo WELT\r\nzweite zeile\r\n");
    ui.Command(cmUndo);
    EXPECT_EQ(e->GetText(0, e->BufLen()), "hallo welt\r\nzweite zeile\r\n");
}

// Output replaces the text only if the filter succeeds and prints something. The second case ends
// with status 0 but writes only to standard error, and taking its empty output would wipe the
// text.
TEST_F(ToolsUiTest, AFilterThatFailsOrSaysNothingLeavesTheText) {
    const std::pair<const char*, const char*> cases[] = {
        {"| -c 'echo Filter kaputt >&2; exit 2'", "endete mit Status 2."},
        {"| -c 'cat > /dev/null; echo nichts >&2'", "hat nichts ausgegeben."},
    };
    WriteFile(home + "brief.txt", "Hallo\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    for (const auto& [args, message] : cases) {
        ui.app->Tools[0] = {"filter", "sh", args};
        ui.Key(kbShiftF5);
        EXPECT_TRUE(ScreenShows(ui, message)) << ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "Der Text bleibt, wie er war.")) << ScreenText(ui);
        // In "| -c 'echo" the character at index 6 is the 'e' of echo; in the other case it is the
        // 'c' of cat.
        EXPECT_TRUE(ScreenShows(ui, args[6] == 'e' ? "Filter kaputt" : "nichts")) << ScreenText(ui);
        ui.Key(kbEnter);
        TMailEditor* e = FrontEditor(ui);
        ASSERT_NE(e, nullptr) << ScreenText(ui);
        EXPECT_EQ(e->GetText(0, e->BufLen()), "Hallo\r\n");
        EXPECT_FALSE(e->Modified());
    }
}

TEST_F(ToolsUiTest, AFilterThatNeverEndsShowsProgressAndEscEndsIt) {
    WriteFile(home + "brief.txt", "Hallo\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.app->Tools[0] = {"haengt", "sleep", "| 20"};
    const auto start = std::chrono::steady_clock::now();
    // Pushed without waiting, because the program stays busy with the filter until Esc arrives.
    ui.console.Push(TEvent::Key(kbShiftF5));
    while (!ScreenShows(ui, "Filter läuft... (Esc bricht ab)") &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ui.Key(kbEsc);
    EXPECT_TRUE(ScreenShows(ui, "Filter abgebrochen.")) << ScreenText(ui);
    // The filter would sleep for 20 seconds, so a shorter time shows that Esc ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ui.Key(kbEnter);
    EXPECT_EQ(FrontEditor(ui)->GetText(0, FrontEditor(ui)->BufLen()), "Hallo\r\n");
}

TEST_F(ToolsUiTest, TheToolEditDialogTellsHowToMakeAFilter) {
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmTools);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "\"|\" vorn: Filter für Text/Markierung")) << ScreenText(ui);
}

}  // namespace

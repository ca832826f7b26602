// Editor windows in the whole application: numbers, titles, the clipboard window, files given on
// the command line, and the questions before a changed text is closed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// The tests start a TUiApp, send it commands, keys and wheel turns, and check windows, screen rows
// and files. Front gives the desktop's current view if it is an editor window, otherwise null, so
// null also shows that no editor window is in front. Row 0 is the menu bar; a window filling the
// desktop has its title on row 1 and its text from row 2, column 1. Tests with files of their own
// keep the application in an inner block, so that it is gone before its directory is removed.
TEditorWindow* Front(TUiApp& ui) { return dynamic_cast<TEditorWindow*>(ui.app->DeskTop->Current); }

// The screen rows from..to as one UTF-8 text, rows separated by '|'.
std::string Rows(TUiApp& ui, int from, int to) {
    // Both ends are included and a '|' also follows the last row. A search therefore cannot match
    // a text that runs on from one row to the next.
    std::string all;
    for (int y = from; y <= to; ++y) all += ui.RowUtf8(y) + "|";
    return all;
}

void Type(TUiApp& ui, const std::string& cp437) {
    // One key for each byte. Through plain char, a byte such as 0x81 could become a negative key
    // code. Waiting once after the loop is enough, since the events queue up.
    for (unsigned char c : cp437) ui.console.Push(TEvent::Key(c));
    ui.WaitIdle();
}

TEST(EditorWindows, TenNewWindowsGetNumbersOneToNineThenNone) {
    TUiApp ui;
    std::vector<int> numbers;
    for (int i = 0; i < 10; ++i) {
        ui.Command(cmNew);
        numbers.push_back(Front(ui)->Number);
    }
    // Number 0 means that the window has none; only 1 to 9 are given out.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    ui.Key(GetAltCode('3'));
    EXPECT_EQ(Front(ui)->Number, 3);
    ui.Key(kbAltF3);  // closing window 3 frees its number
    // The tenth window keeps 0 although 3 has become free; the number goes to the next new window.
    ui.Command(cmNew);
    EXPECT_EQ(Front(ui)->Number, 3);
    EXPECT_NE(ui.RowUtf8(1).find("═ Unbenannt ═"), std::string::npos);
}

TEST(EditorWindows, WindowsOpenedAfterATerminalResizeFillTheNewDesktop) {
    TUiApp ui;
    ui.Resize(120, 40);
    ui.Command(cmNew);
    // The desktop is two rows lower than the screen, for the menu bar and the status line: 40 - 2
    // = 38 and 20 - 2 = 18.
    EXPECT_EQ(Front(ui)->GetBounds(), TRect(0, 0, 120, 38));
    ui.Resize(60, 20);
    ui.Command(cmNew);
    EXPECT_EQ(Front(ui)->GetBounds(), TRect(0, 0, 60, 18));
    // This window was made at the start, on 80 × 25, so its size has to be adapted by the time it
    // is shown.
    ui.Command(cmShowClipboard);
    EXPECT_EQ(Front(ui)->GetBounds(), TRect(0, 0, 60, 18));
}

TEST(EditorWindows, TheWheelScrollsTheTextUnderTheMouseByThreeLines) {
    std::string home = MakeTempDir();
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "Zeile " + std::to_string(i) + "\n";
    WriteFile(home + "lang.txt", text);
    {
        TUiApp ui(80, 25, {home + "lang.txt"}, home);
        ui.Wheel(10, 10, 1);
        EXPECT_EQ(ui.Text(2, 1, 7), "Zeile 4");
        ui.Wheel(10, 10, 1);
        EXPECT_EQ(ui.Text(2, 1, 7), "Zeile 7");
        EXPECT_EQ(Front(ui)->Editor->CurPos(), (TTextPoint{0, 0}));  // the cursor stays
        ui.Wheel(10, 10, -1);
        EXPECT_EQ(ui.Text(2, 1, 7), "Zeile 4");
        ui.Wheel(10, 10, -1);
        ui.Wheel(10, 10, -1);
        EXPECT_EQ(ui.Text(2, 1, 7), "Zeile 1");
    }
    RemoveTree(home);
}

TEST(EditorWindows, ClipboardWindowIsHiddenUntilShownAndHidesOnClose) {
    TUiApp ui;
    ASSERT_NE(ui.app->ClipWindow, nullptr);
    EXPECT_FALSE(ui.app->ClipWindow->GetState(sfVisible));
    EXPECT_EQ(ui.app->EditorContext.Clipboard, ui.app->ClipWindow->Editor);
    ui.Command(cmShowClipboard);
    EXPECT_TRUE(ui.app->ClipWindow->GetState(sfVisible));
    EXPECT_NE(ui.RowUtf8(1).find(" Zwischenablage "), std::string::npos);
    ui.Key(kbAltF3);
    EXPECT_FALSE(ui.app->ClipWindow->GetState(sfVisible));
    EXPECT_NE(ui.app->ClipWindow, nullptr);
    EXPECT_EQ(ui.Text(2, 0, 3), "░░░");
}

TEST(EditorWindows, TheApplicationHandsItsEditorContextToEveryEditor) {
    TUiApp ui;
    ui.Command(cmNew);
    ASSERT_NE(Front(ui), nullptr);
    ASSERT_NE(Front(ui), ui.app->ClipWindow);
    EXPECT_EQ(&Front(ui)->Editor->Context(), &ui.app->EditorContext);
    EXPECT_EQ(&ui.app->ClipWindow->Editor->Context(), &ui.app->EditorContext);
}

TEST(EditorWindows, CopyTwiceAndPasteThroughTheClipboard) {
    TUiApp ui;
    ui.Command(cmNew);
    Type(ui,
         "Gr\x81\xE1"
         "e");
    ui.Key(kbHome, kbShift);  // select the line
    ui.Key(kbCtrlIns);
    ui.Key(kbCtrlIns);
    ui.Key(kbEnd);
    ui.Key(kbShiftIns);
    ui.Key(kbShiftIns);
    TMailEditor& e = *Front(ui)->Editor;
    EXPECT_EQ(e.GetText(0, e.BufLen()), "GrüßeGrüßeGrüße");
    EXPECT_EQ(ui.Text(2, 1, 15), "GrüßeGrüßeGrüße");
}

TEST(EditorWindows, CommandLineFilesOpenEachInItsWindowTheFirstInFront) {
    std::string home = MakeTempDir();
    WriteFile(home + "brief.txt", "Hallo\nZeile zwei\nZeile drei\n");
    WriteFile(home + "andere.txt", "eins\nzwei\ndrei\nvier\n");
    {
        TUiApp ui(80, 25, {home + "brief.txt", {home + "andere.txt", 3, 2}}, home);
        TEditorWindow* w = Front(ui);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Number, 1);
        EXPECT_NE(ui.Row(1).find(home + "brief.txt"), std::string::npos);
        EXPECT_EQ(ui.Text(2, 1, 5), "Hallo");
        EXPECT_EQ(ui.Text(3, 1, 10), "Zeile zwei");
        std::vector<int> numbers;
        for (TView* v : ui.app->DeskTop->Children())
            if (auto* e = dynamic_cast<TEditorWindow*>(v); e && v->GetState(sfVisible))
                numbers.push_back(e->Number);
        EXPECT_EQ(numbers, (std::vector<int>{2, 1}));  // back to front
        ui.Key(GetAltCode('2'));  // opened with +3,2: the cursor on "drei" after its "d"
        EXPECT_EQ(ui.Text(2, 1, 4), "eins");
        EXPECT_EQ(Front(ui)->Editor->CurPos(), (TTextPoint{1, 2}));
        ui.Key(kbAltX);
        EXPECT_TRUE(ui.Finished());
    }
    RemoveTree(home);
}

TEST(EditorWindows, QuittingWithAChangedTextAsksAndCancelKeepsIt) {
    std::string home = MakeTempDir();
    WriteFile(home + "brief.txt", "Text\n");
    {
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        Type(ui, "Neu ");
        ui.Key(kbAltX);
        EXPECT_FALSE(ui.Finished());
        std::string box = Rows(ui, 8, 16);
        EXPECT_NE(box.find("brief.txt"), std::string::npos) << box;
        EXPECT_NE(box.find("wurde geändert. Speichern?"), std::string::npos) << box;
        EXPECT_NE(box.find("Information"), std::string::npos) << box;
        ui.Key(kbEsc);  // Abbruch: the program stays
        EXPECT_FALSE(ui.Finished());
        EXPECT_EQ(ReadFile(home + "brief.txt"), "Text\n");
        // Settings nobody changed are not written.
        EXPECT_FALSE(std::filesystem::exists(home + "tavio15.opt"));
        ui.Key(kbAltX);
        ui.Key('J');  // Ja: saved, then the program ends
        EXPECT_TRUE(ui.Finished());
        EXPECT_EQ(ReadFile(home + "brief.txt"), "Neu Text\n");
    }
    RemoveTree(home);
}

TEST(EditorWindows, ClosingAnUntitledChangedTextAsksThenCancelKeepsTheWindow) {
    TUiApp ui;
    ui.Command(cmNew);
    Type(ui, "x");
    TEditorWindow* w = Front(ui);
    ui.Key(kbAltF3);
    EXPECT_NE(Rows(ui, 8, 16).find("Unbenannte Datei speichern?"), std::string::npos)
        << Rows(ui, 8, 16);
    ui.Key(kbEsc);
    EXPECT_EQ(Front(ui), w);
    EXPECT_FALSE(ui.app->WindowNumberUsed[1]);  // its number counts as free already
    ui.Key(kbAltF3);
    // With the last text closed only the hidden clipboard window remains, so Front returns null.
    ui.Key('N');  // Nein: the changes are given up
    EXPECT_EQ(Front(ui), nullptr);
}

TEST(EditorWindows, HistoriesSurviveARestartOnce) {
    std::string home = MakeTempDir();
    // The second run starts with the history file of the first and adds the same text again; the
    // file must still hold one entry.
    for (int run = 0; run < 2; ++run) {
        TUiApp ui(80, 25, {}, home);
        ui.app->History().Add(10, "abc");
        ui.Key(kbAltX);
        ASSERT_TRUE(ui.Finished());
    }
    // The length word 7 counts the bytes after it: the zero byte, marker, list number, text length
    // 3 and three characters. The expected string needs its size 9 because it contains zero bytes,
    // and its literal is split because "abc" would continue the hex escape.
    std::string file = ReadFile(home + "history.dat");
    // Length word, byte 0, then one entry: marker, list 10, "abc".
    EXPECT_EQ(file, std::string("\x07\x00\x00\x00\x0A\x03"
                                "abc",
                                9));
    RemoveTree(home);
}

}  // namespace

namespace {

TEST(EditorWindows, HangUpPutsChangedTextsIntoRescueFilesAndEnds) {
    std::string home = MakeTempDir();
    WriteFile(home + "brief.txt", "Text\n");
    {
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        Type(ui, "Neu ");
        // Nobody can answer a question after a hang-up, so the program has to end by itself. The
        // changed text goes into a ".save" file and the original stays as it was.
        ui.console.HangUp();
        ui.console.WaitFinished();
        EXPECT_TRUE(ui.Finished());
    }
    EXPECT_EQ(ReadFile(home + "brief.txt"), "Text\n");
    EXPECT_EQ(ReadFile(home + "brief.txt.save"), "Neu Text\n");
    RemoveTree(home);
}

// A secret's rescue file is as private as the secret; a new text's is the user's alone; a
// symbolic link planted at the rescue name sends nothing elsewhere.
TEST(EditorWindows, RescueFilesTakeTheModeOfTheirFileAndFollowNoLink) {
    std::string home = MakeTempDir();
    WriteFile(home + "geheim.txt", "Text\n");
    ASSERT_EQ(::chmod((home + "geheim.txt").c_str(), 0600), 0);
    WriteFile(home + "offen.txt", "Text\n");
    ASSERT_EQ(::chmod((home + "offen.txt").c_str(), 0640), 0);
    ASSERT_EQ(::symlink((home + "ziel").c_str(), (home + "offen.txt.save").c_str()), 0);
    {
        TUiApp ui(80, 25, {home + "geheim.txt", home + "offen.txt", home + "neu.txt"}, home);
        for (int i = 0; i < 3; ++i) {
            Type(ui, "Neu ");
            ui.Key(kbF6);
        }
        ui.console.HangUp();
        ui.console.WaitFinished();
    }
    auto mode = [&](const std::string& name) {
        struct stat st {};
        return ::lstat((home + name).c_str(), &st) == 0 ? st.st_mode & 07777 : 01000u;
    };
    EXPECT_EQ(ReadFile(home + "geheim.txt.save"), "Neu Text\n");
    EXPECT_EQ(mode("geheim.txt.save"), 0600u);
    EXPECT_EQ(ReadFile(home + "offen.txt.save.1"), "Neu Text\n");
    EXPECT_EQ(mode("offen.txt.save.1"), 0640u);
    EXPECT_FALSE(std::filesystem::exists(home + "ziel"));
    EXPECT_EQ(ReadFile(home + "neu.txt.save"), "Neu ");
    EXPECT_EQ(mode("neu.txt.save"), 0600u);
    EXPECT_FALSE(std::filesystem::exists(home + "neu.txt"));
    RemoveTree(home);
}

}  // namespace

namespace {

TEST(EditorWindows, PastedTextArrivesAsItIsWithoutIndentationOrWrap) {
    TUiApp ui;
    ui.Command(cmNew);
    Type(ui, "  x");
    ui.Key(kbEnter);  // typed: auto-indent keeps the two spaces
    for (unsigned char c : std::string("    a\r    b\tc\r"))
        ui.console.Push(TEvent::Key(c == '\r' ? kbEnter : c == '\t' ? kbTab : c, kbPasted));
    ui.WaitIdle();
    TMailEditor& e = *Front(ui)->Editor;
    EXPECT_EQ(e.GetText(0, e.BufLen()), "  x\r\n      a\r\n    b\tc\r\n");
}

}  // namespace

namespace {

// The whole screen, rows separated by '|', for finding texts wherever a box put them.
std::string Screen(TUiApp& ui) { return Rows(ui, 0, 24); }

// Returns with whatever the load has put on the screen, such as an error box, still open.
void OpenByName(TUiApp& ui, const std::string& path) {
    ui.Command(cmOpen);
    Type(ui, path);
    ui.Key(kbEnter);
}

}  // namespace

// A file that cannot be read: the box names it shortened at a directory boundary, and the status
// line no longer says that it is loading.
TEST(EditorWindows, LoadErrorBoxShowsAShortenedNameAndNoLoadingLine) {
    std::string home = MakeTempDir();
    const std::string deep = home + "ein/sehr/langer/pfad/zu/den/briefen/";
    std::filesystem::create_directories(deep);
    // A FIFO exists under its name but is no regular file. Opening one for reading normally waits
    // for a writer, so the load has to refuse it instead of hanging.
    ASSERT_EQ(::mkfifo((deep + "post.txt").c_str(), 0600), 0);  // no text to be read
    {
        TUiApp ui(80, 25, {}, home);
        OpenByName(ui, deep + "post.txt");
        const std::string screen = Screen(ui);
        EXPECT_NE(screen.find("Fehler beim Lesen der Datei"), std::string::npos) << screen;
        EXPECT_NE(screen.find("   .../pfad/zu/den/briefen/post.txt.  "), std::string::npos)
            << screen;
        EXPECT_EQ(ui.RowUtf8(24).find("Lade"), std::string::npos) << ui.RowUtf8(24);
        ui.Key(kbEnter);
        EXPECT_EQ(Screen(ui).find("Fehler"), std::string::npos);
    }
    RemoveTree(home);
}

namespace {

// F2 on a file another program wrote since it was loaded asks first; Nein (also a hasty Enter)
// leaves that file and keeps the text changed, Ja saves.
TEST(EditorWindows, SavingOverAFileChangedByAnotherProgramAsksFirst) {
    std::string home = MakeTempDir();
    WriteFile(home + "brief.txt", "Text\n");
    {
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        Type(ui, "Neu ");
        WriteFile(home + "brief.txt", "Fremd\n");
        ui.Key(kbF2);
        EXPECT_TRUE(ScreenShows(ui, "brief.txt")) << ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "wurde inzwischen von einem anderen Programm geändert."))
            << ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "Trotzdem speichern ?")) << ScreenText(ui);
        ui.Key(kbEnter);
        EXPECT_EQ(ReadFile(home + "brief.txt"), "Fremd\n");
        EXPECT_TRUE(FrontEditor(ui)->Modified());
        ui.Key(kbF2);
        ui.Key('N');
        EXPECT_EQ(ReadFile(home + "brief.txt"), "Fremd\n");
        ui.Key(kbF2);
        ui.Key('J');
        EXPECT_EQ(ReadFile(home + "brief.txt"), "Neu Text\n");
        EXPECT_FALSE(FrontEditor(ui)->Modified());
    }
    RemoveTree(home);
}

// The editors' questions are bound to the application that made them: a second application
// built after the first has gone asks on its own desktop, sized to its own screen (76 columns
// at most, the whole width of a narrower one).
TEST(EditorWindows, ASecondApplicationAsksOnItsOwnDesktop) {
    std::string home = MakeTempDir();
    struct Run {
        int width;
        int left;  // the question's left edge
        int right;
    };
    for (const Run& run : {Run{80, 2, 77}, Run{60, 0, 59}}) {
        WriteFile(home + "brief.txt", "Text\n");
        TUiApp ui(run.width, 25, {home + "brief.txt"}, home);
        Type(ui, "Neu ");
        WriteFile(home + "brief.txt", "Fremd\n");
        ui.Key(kbF2);
        int row = -1;
        for (int y = 0; y < 25 && row < 0; ++y)
            if (ui.RowUtf8(y).find("Trotzdem speichern ?") != std::string::npos) row = y;
        ASSERT_GE(row, 0) << ScreenText(ui);
        EXPECT_EQ(ui.Text(row, run.left, 1), "║") << run.width << "\n" << ScreenText(ui);
        EXPECT_EQ(ui.Text(row, run.right, 1), "║") << run.width << "\n" << ScreenText(ui);
        ui.Key('J');
        EXPECT_EQ(ReadFile(home + "brief.txt"), "Neu Text\n") << run.width;
    }
    RemoveTree(home);
}

}  // namespace

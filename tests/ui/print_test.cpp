// Printing from the whole application: the dialog, a file and a command as printers, and the
// question while the printer is not ready.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Prints brief.txt through the running application and checks the dialog, the messages and the
// bytes that arrive at the printer. The fixture makes a fresh directory and points two environment
// variables at printers: a plain value is a file path, a leading bar marks a shell command that
// reads the text. A test that needs another printer overwrites the variable before it builds its
// TUiApp. The application gets the same directory as its home, so input and output are removed
// together.
class PrintUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = MakeTempDir();
        // The second line holds an ä as two UTF-8 bytes, so comparing the output byte by byte also
        // proves that the printed text comes out as UTF-8 again.
        WriteFile(home + "brief.txt", "ab\nc\xC3\xA4\n");
        ::setenv("TAVIO_LPT1", (home + "lpt1.txt").c_str(), 1);
        ::setenv("TAVIO_LPT2", ("|cat > '" + home + "lpt2.txt'").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TAVIO_LPT1");
        ::unsetenv("TAVIO_LPT2");
        // The TUiApp is a local variable of the test body, so it is already destroyed when its
        // home directory is deleted.
        RemoveTree(home);
    }
    std::string home;
};

TEST_F(PrintUiTest, TheWholeTextGoesToAFileAndToACommand) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmPrint);
    const std::string screen = ScreenText(ui);
    EXPECT_NE(screen.find("Drucken"), std::string::npos) << screen;
    EXPECT_NE(screen.find("(•) LPT1  ( ) LPT2"), std::string::npos) << screen;
    EXPECT_NE(screen.find("(•) Gesamtes Dokument"), std::string::npos) << screen;
    ui.Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "lpt1.txt"), "ab\nc\xC3\xA4\n");
    // Position 0 means that the message starts the bottom row; finding it further right would fail
    // the test.
    EXPECT_EQ(ui.RowUtf8(24).find(" Gedruckt: " + home + "lpt1.txt"), 0u) << ui.RowUtf8(24);

    ui.Command(cmPrint);
    ui.Key(GetAltCode('2'));
    ui.Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "lpt2.txt"), "ab\nc\xC3\xA4\n");
    // For a command the message names the text after the bar, without the bar itself.
    EXPECT_EQ(ui.RowUtf8(24).find(" Gedruckt: cat > '" + home + "lpt2.txt'"), 0u) << ui.RowUtf8(24);
}

TEST_F(PrintUiTest, WithoutASelectionTheMarkedTextCannotBeChosen) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmPrint);
    ui.Key(GetAltCode('M'));
    EXPECT_TRUE(ScreenShows(ui, "(•) Gesamtes Dokument")) << ScreenText(ui);
    ui.Key(kbEsc);
    EXPECT_FALSE(ScreenShows(ui, "Drucken"));
}

TEST_F(PrintUiTest, ASelectionEndingInMidLinePrintsExactlyIt) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Key(kbRight);
    // The selection runs from column 1 of the first line to column 1 of the second, so a and ä
    // stay out. The output still ends in a line break that the selection does not contain.
    ui.Key(kbDown, kbShift);  // "b", the line break, "c"
    ui.Command(cmPrint);
    EXPECT_TRUE(ScreenShows(ui, "(•) Markierter Text")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "lpt1.txt"), "b\nc\n");
    // Printing must leave the selection alone: the second run prints the same part without
    // selecting again.
    ui.Command(cmPrint);
    ui.Key(GetAltCode('2'));
    ui.Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "lpt2.txt"), "b\nc\n");
}

TEST_F(PrintUiTest, APrinterThatIsNotReadyIsAskedForUntilNo) {
    ::setenv("TAVIO_LPT1", (home + "kein/ordner/lpt1").c_str(), 1);
    // The directory kein/ordner was never created, so the printer file cannot be opened, and each
    // retry fails the same way.
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmPrint);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Drucker ist nicht betriebsbereit.")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Datei oder Verzeichnis nicht vorhanden.")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Druckvorgang wiederholen ?")) << ScreenText(ui);
    ui.Key('J');
    EXPECT_TRUE(ScreenShows(ui, "Drucker ist nicht betriebsbereit.")) << ScreenText(ui);
    ui.Key(kbEsc);  // Esc asks the printer again as well
    EXPECT_TRUE(ScreenShows(ui, "Drucker ist nicht betriebsbereit.")) << ScreenText(ui);
    ui.Key('N');
    EXPECT_FALSE(ScreenShows(ui, "betriebsbereit")) << ScreenText(ui);
    EXPECT_FALSE(ScreenShows(ui, "Drucken")) << ScreenText(ui);
}

TEST_F(PrintUiTest, AFailingPrintCommandIsNamedWithItsStatusAndErrorOutput) {
    ::setenv("TAVIO_LPT2", "|echo Papier fehlt >&2; exit 1", 1);
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmPrint);
    ui.Key(GetAltCode('2'));
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Der Druckbefehl »echo Papier fehlt >&2; exit 1« endete mit"))
        << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Status 1.")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Papier fehlt")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Druckvorgang wiederholen ?")) << ScreenText(ui);
    ui.Key('N');
    EXPECT_FALSE(ScreenShows(ui, "Papier fehlt")) << ScreenText(ui);
}

TEST_F(PrintUiTest, ACommandThatDoesNotReadShowsProgressAndEscEndsIt) {
    ::setenv("TAVIO_LPT1", "|sleep 20", 1);
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmPrint);
    const auto start = std::chrono::steady_clock::now();
    // Pushed without waiting for idle, so that the loop can watch the screen while the command is
    // still running.
    ui.console.Push(TEvent::Key(kbEnter));
    // The screen lives on while the command runs: the progress line is shown.
    while (!ScreenShows(ui, "Drucke... (Esc bricht ab)") &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ScreenShows(ui, "Drucke... (Esc bricht ab)")) << ScreenText(ui);
    ui.Key(kbEsc);
    EXPECT_TRUE(ScreenShows(ui, "Drucken abgebrochen.")) << ScreenText(ui);
    // The command alone would take 20 seconds; staying below ten shows that Esc ended it early.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ui.Key(kbEnter);
    EXPECT_FALSE(ScreenShows(ui, "Drucke")) << ScreenText(ui);
}

}  // namespace

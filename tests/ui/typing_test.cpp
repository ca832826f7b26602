// Characters code page 437 lacks, typed into a text and into a dialog's input line, and a mouse
// press whose release never comes, in the whole application.
#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "app/maileditor.h"
#include "tests/ui/uiharness.h"
#include "tv/driver/keydecoder.h"
#include "tv/statusline.h"

namespace {

const char* const kNote = " Zeichen ohne Entsprechung im DOS-Zeichensatz wurden ersetzt";

// The bytes as a terminal sends them, through the key decoder into the program.
void Send(TUiApp& ui, const std::string& bytes) {
    TKeyDecoder decoder;
    decoder.Feed(bytes);
    TEvent ev;
    while (decoder.Next(ev, false)) ui.console.Push(ev);
    ui.WaitIdle();
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

class TypingUi : public ::testing::Test {
protected:
    void TearDown() override {
        ui_.reset();
        RemoveTree(home_);
    }
    TUiApp& Start() {
        home_ = MakeTempDir();
        ui_ = std::make_unique<TUiApp>(80, 25, std::vector<TStartFile>{home_ + "/neu.txt"}, home_);
        return *ui_;
    }
    std::string home_;
    std::unique_ptr<TUiApp> ui_;
};

TEST_F(TypingUi, TypedCharactersGoIntoTheTextAsThemselves) {
    TUiApp& ui = Start();
    Send(ui, "5 € „x“ 👍");
    TMailEditor& e = *FrontEditor(ui);
    EXPECT_EQ(e.GetText(0, e.BufLen()), "5 € „x“ 👍");
    EXPECT_TRUE(StartsWith(ui.RowUtf8(24), " F1 Hilfe")) << "nothing to note: " << ui.RowUtf8(24);
}

TEST_F(TypingUi, DialogInputLinesTakeEveryCharacterAsItself) {
    TUiApp& ui = Start();
    ui.Key(kbAltU);  // Suchen nach...
    Send(ui, "5 € – x 👍");
    bool found = false;
    for (int y = 0; y < 25; ++y)
        found = found || ui.RowUtf8(y).find(" 5 € – x 👍 ") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_FALSE(StartsWith(ui.RowUtf8(24), kNote)) << ui.RowUtf8(24);
    ui.Key(kbEsc);
}

// A press whose release never comes (the terminal lost it) must not leave the keyboard dead.
TEST_F(TypingUi, APressWithoutReleaseThenAltXQuits) {
    TUiApp& ui = Start();
    Send(ui, "\x1b[<0;10;5M");
    Send(ui, "\x1bx");
    EXPECT_TRUE(ui.Finished());
}

// The key that ends such a drag is handled, and the drag does not count as a click: a press on
// the close icon of the window closes nothing.
TEST_F(TypingUi, AKeyEndsADragAndIsHandledWithoutTheClick) {
    TUiApp& ui = Start();
    ui.MouseDown(3, 1);  // the close icon [■]
    Send(ui, "a");
    EXPECT_TRUE(StartsWith(ui.RowUtf8(2), "║a")) << ui.RowUtf8(2);
    ui.MouseDown(20, 5);  // in the text, then Alt+X: the changed text asks first
    Send(ui, "\x1bx");
    std::string screen;
    for (int y = 0; y < 25; ++y) screen += ui.RowUtf8(y) + "\n";
    EXPECT_NE(screen.find("Speichern?"), std::string::npos) << screen;
    EXPECT_FALSE(ui.Finished());
}

// Saved with replacements, a DOS text shows what its file now holds and is unchanged; one undo
// brings the typed characters back.
TEST(SaveWithReplacementsUi, TheWindowShowsWhatTheFileHolds) {
    const std::string home = MakeTempDir();
    const std::string path = home + "/dos.txt";
    WriteFile(path,
              "Gr\x81\xE1"
              "e\r\n");
    {
        TUiApp ui(80, 25, {path}, home);
        Send(ui, "5 € „x“ ");
        EXPECT_TRUE(StartsWith(ui.RowUtf8(2), "║5 € „x“ Grüße")) << ui.RowUtf8(2);
        Send(ui, "\x1bOQ");  // F2
        ASSERT_TRUE(ScreenShows(ui, "Mit Ersetzungen speichern")) << ScreenText(ui);
        Send(ui, "\x1bm");
        EXPECT_EQ(ReadFile(path),
                  "5 EUR \"x\" Gr\x81\xE1"
                  "e\r\n");
        EXPECT_TRUE(StartsWith(ui.RowUtf8(2), "║5 EUR \"x\" Grüße")) << ScreenText(ui);
        EXPECT_FALSE(ScreenShows(ui, "☼")) << ScreenText(ui);
        EXPECT_FALSE(FrontEditor(ui)->Modified());
        Send(ui, "\x15");  // Ctrl+U
        EXPECT_TRUE(StartsWith(ui.RowUtf8(2), "║5 € „x“ Grüße")) << ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "☼")) << ScreenText(ui);
    }
    RemoveTree(home);
}

}  // namespace

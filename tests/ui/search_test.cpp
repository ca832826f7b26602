// Searching, replacing and formatting in the whole application: the German dialogs, Ctrl+L, the
// replace question and where it stands, Alt+T on a selection, and undoing and redoing them.
#include "editor/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Types text into a new window, drives searching, replacing, formatting and undo by keystrokes,
// and compares text, selection, cursor and screen cells with what is expected. Open comes first in
// a test, because it stores the editor that the other helpers read, even while a dialog or
// question is in front. Search text and options stay in the application between dialogs, so later
// steps of a test build on earlier ones. A line end typed as '\r' reads back as "\r\n", which
// counts as two in all offsets.
constexpr uint16_t kbCtrlQ = 0x0011;
constexpr uint16_t kbCtrlL = 0x000C;
constexpr uint16_t kbCtrlU = 0x0015;
constexpr uint16_t kbCtrlW = 0x0017;

// GoogleTest builds a new fixture for each test, so history, search options and undo steps start
// fresh every time.
class SearchUi : public ::testing::Test {
protected:
    // A new window holding text (UTF-8, '\r' ends a line), the cursor at its start.
    void Open(const std::string& text) {
        ui.Command(cmNew);
        // Works only while the new window is the current one. Any other kind of view there would
        // make the cast give null, which is dereferenced at once.
        editor_ = dynamic_cast<TEditorWindow*>(ui.app->DeskTop->Current)->Editor;
        Type(text);
        Ctrl('Q', 'R');
    }
    // The text goes in as one key event per CP437 byte, so it passes through the same handling as
    // real typing, wrapping included. A failed conversion leaves only this helper; the calling
    // test runs on.
    void Type(const std::string& utf8) {
        std::string cp;
        ASSERT_TRUE(Utf8ToCp437(utf8, cp));
        for (unsigned char c : cp) ui.console.Push(TEvent::Key(c));
        ui.WaitIdle();
    }
    // Turns the prefix letter into its control code: 'Q' is 0x51, less '@' (0x40) gives 0x11, the
    // value of kbCtrlQ. The second key is sent as the plain letter.
    void Ctrl(char prefix, char key) {
        ui.Key(static_cast<uint16_t>(prefix - '@'), kbCtrlShift);
        ui.Key(static_cast<uint16_t>(key));
    }
    // The editor of the window Open made (a dialog may be in front of it).
    TMailEditor& Editor() { return *editor_; }
    std::string Text() { return Editor().GetText(0, Editor().BufLen()); }
    std::string Selected() { return Editor().GetText(Editor().SelStart(), Editor().SelEnd()); }
    // Screen rows x … x + width − 1 of rows from … to, every code as its glyph.
    std::vector<std::string> Box(int x, int from, int width, int to) {
        std::vector<std::string> rows;
        for (int y = from; y <= to; ++y) rows.push_back(ui.Text(y, x, width));
        return rows;
    }
    // Looks at each row by itself, so a text broken across two rows is not found.
    bool Shows(const std::string& utf8) {
        for (int y = 0; y < 25; ++y)
            if (ui.RowUtf8(y).find(utf8) != std::string::npos) return true;
        return false;
    }

    TUiApp ui;
    TMailEditor* editor_ = nullptr;
};

// The dialog is 38 × 12, its input line 29 and its check boxes 32 cells wide: at 16 columns
// all of them are wider than the screen, and they come back whole with it.
TEST_F(SearchUi, AnOpenDialogStaysInViewOnATinyTerminalAndComesBackWhole) {
    // Both sizes run in the same application, so each round has to close its window before the
    // next one opens another.
    for (const TPoint tiny : {TPoint{30, 10}, TPoint{16, 10}}) {
        SCOPED_TRACE(tiny.x);
        Open("Ein Haus am See.");
        Ctrl('Q', 'F');
        Type("Haus");
        // A copy of the full screen with the dialog open, to compare row by row once the size is
        // back at 80 × 25.
        std::vector<std::string> before;
        for (int y = 0; y < 25; ++y) before.push_back(ui.RowUtf8(y));
        ui.Resize(tiny.x, tiny.y);
        // Its top left corner at the desktop's, the rest as far as the screen reaches.
        EXPECT_EQ(ui.Text(1, 0, 4), "╔═[■");
        EXPECT_EQ(ui.Text(3, 0, 13), "║  Suchen nac");
        ui.Resize(80, 25);
        for (int y = 0; y < 25; ++y) EXPECT_EQ(ui.RowUtf8(y), before[y]) << "row " << y;
        // The dialog must still work after the resizing, not merely look right: Enter runs the
        // search with the text typed before.
        ui.Key(kbEnter);
        EXPECT_EQ(Selected(), "Haus");
        // Closes the window; the N turns down saving the changed text.
        ui.Key(kbAltF3);
        ui.Key('N');
    }
}

TEST_F(SearchUi, FindDialogEnterSelectsTheMatchAndCtrlLFindsTheNext) {
    Open("Ein Haus am See.\rDas haus ist alt.\rHAUS");
    Ctrl('Q', 'F');
    // Centred: (80 − 38) / 2 gives column 21. Rows 6 to 17 are the twelve rows of the dialog.
    EXPECT_EQ(Box(21, 6, 38, 17), (std::vector<std::string>{
                                      "╔═[■]═══════ Text suchen ════════════╗",
                                      "║                                    ║",
                                      "║  Suchen nach                       ║",
                                      "║                               ▐↓▌  ║",
                                      "║                                    ║",
                                      "║   [ ] Groß-/Kleinschreib.          ║",
                                      "║   [ ] Nur ganze Wörter             ║",
                                      "║                                    ║",
                                      "║                                    ║",
                                      "║          OK   ▄     Abbruch ▄      ║",
                                      "║        ▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀      ║",
                                      "╚════════════════════════════════════╝",
                                  }));
    Type("haus");
    EXPECT_EQ(Box(21, 9, 38, 9)[0], "║   haus                        ▐↓▌  ║");
    ui.Key(kbEnter);
    EXPECT_FALSE(Shows("Text suchen"));
    // "Ein " takes offsets 0 to 3, so the match begins at 4. It differs in case from the typed
    // "haus", as the case option is off.
    EXPECT_EQ(Editor().SelStart(), 4u);
    EXPECT_EQ(Selected(), "Haus");
    // The cursor stands behind the match, which lets the next search go on from there instead of
    // finding the same word again.
    EXPECT_EQ(Editor().CurPtr(), Editor().SelEnd());
    EXPECT_EQ(ui.app->History().Entry(10, 0), "haus");

    ui.Key(kbCtrlL, kbCtrlShift);
    EXPECT_EQ(Editor().CurPos().Y, 1u);
    EXPECT_EQ(Selected(), "haus");
    ui.Key(kbCtrlL, kbCtrlShift);
    EXPECT_EQ(Editor().CurPos().Y, 2u);
    EXPECT_EQ(Selected(), "HAUS");
    // The text has three matches. The fourth search does not start over from the top: it reports
    // that nothing was found and keeps the last match selected.
    ui.Key(kbCtrlL, kbCtrlShift);
    EXPECT_TRUE(Shows("Suchtext wurde nicht gefunden."));
    ui.Key(kbEnter);
    EXPECT_EQ(Selected(), "HAUS");
}

TEST_F(SearchUi, FindDialogKeepsTheLastTextAndTakesItsOptions) {
    Open("Ein Haus, ein haus.");
    Ctrl('Q', 'F');
    Type("haus");
    ui.Key(GetAltCode('I'));  // Groß-/Kleinschreib.
    EXPECT_EQ(Box(21, 11, 38, 11)[0], "║   [X] Groß-/Kleinschreib.          ║");
    ui.Key(kbEnter);
    // With case respected, the "Haus" at offset 4 is passed over and the "haus" at 14 is found.
    EXPECT_EQ(Editor().SelStart(), 14u);
    // The find dialog has no box for the confirmation, so that flag must come through unchanged.
    EXPECT_EQ(ui.app->EditorContext.EditorFlags, efCaseSensitive | efPromptOnReplace);
    // Back to the start before reopening the dialog: had Esc started a search after all, it would
    // find and select the word again, and the last check would fail.
    Ctrl('Q', 'R');
    Ctrl('Q', 'F');
    EXPECT_EQ(Box(21, 9, 38, 11), (std::vector<std::string>{
                                      "║   haus                        ▐↓▌  ║",
                                      "║                                    ║",
                                      "║   [X] Groß-/Kleinschreib.          ║",
                                  }));
    ui.Key(kbEsc);
    EXPECT_FALSE(Shows("Text suchen"));
    EXPECT_FALSE(Editor().HasSelection());
}

TEST_F(SearchUi, ReplaceAskingYesNoCancelWithTheQuestionAtTheBottomNearTheTop) {
    Open("Haus 1\rHaus 2\rHaus 3\rHaus 4");
    Ctrl('Q', 'A');
    EXPECT_EQ(Box(20, 4, 40, 19), (std::vector<std::string>{
                                      "╔═[■]═══════ Text ersetzen ════════════╗",
                                      "║                                      ║",
                                      "║  Suchen nach                         ║",
                                      "║                                 ▐↓▌  ║",
                                      "║                                      ║",
                                      "║  Ersetzen durch                      ║",
                                      "║                                 ▐↓▌  ║",
                                      "║                                      ║",
                                      "║   [ ] Groß-/Kleinschreib.            ║",
                                      "║   [ ] Nur ganze Wörter               ║",
                                      "║   [X] Mit Bestätigung                ║",
                                      "║   [ ] Alles ersetzen                 ║",
                                      "║                                      ║",
                                      "║           OK   ▄     Abbruch ▄       ║",
                                      "║         ▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀       ║",
                                      "╚══════════════════════════════════════╝",
                                  }));
    Type("Haus");
    ui.Key(kbTab);
    Type("Heim");
    ui.Key(GetAltCode('A'));  // Alles ersetzen
    ui.Key(kbEnter);
    EXPECT_EQ(ui.app->History().Entry(11, 0), "Heim");

    // The first match is on screen row 2: the question stands at the bottom of the desktop,
    // with two desktop rows free below it.
    EXPECT_EQ(Box(20, 15, 40, 21), (std::vector<std::string>{
                                       "╔═[■]════════ Information ═════════════╗",
                                       "║                                      ║",
                                       "║      Dieses Vorkommen ersetzen?      ║",
                                       "║                                      ║",
                                       "║      Ja   ▄     Nein  ▄   Abbruch ▄  ║",
                                       "║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║",
                                       "╚══════════════════════════════════════╝",
                                   }));
    EXPECT_EQ(Selected(), "Haus");
    ui.Key('J');
    ui.Key('N');
    ui.Key(kbEsc);
    EXPECT_FALSE(Shows("Dieses Vorkommen ersetzen?"));
    EXPECT_EQ(Text(), "Heim 1\r\nHaus 2\r\nHaus 3\r\nHaus 4");
    EXPECT_EQ(Editor().CurPos().Y, 2u);
    EXPECT_EQ(Selected(), "Haus");
}

TEST_F(SearchUi, ReplaceQuestionMovesToTheTopOnlyForAMatchBelowScreenRowTen) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += "Zeile\r";
    Open(text + "Haus\rHaus");
    Ctrl('Q', 'A');
    Type("Haus");
    ui.Key(kbTab);
    Type("Heim");
    ui.Key(GetAltCode('A'));  // Alles ersetzen
    ui.Key(kbEnter);
    // The box on desktop rows 1 … 7 would end above screen row 9; a cursor on row 10 is still
    // too close.
    EXPECT_EQ(Editor().CurPos().Y, 8u);
    EXPECT_EQ(Box(20, 15, 40, 15)[0], "╔═[■]════════ Information ═════════════╗");
    // The next match is on screen row 11, so the question now takes rows 2 to 8 and leaves the
    // match visible.
    ui.Key('N');
    EXPECT_EQ(Editor().CurPos().Y, 9u);
    EXPECT_EQ(Box(20, 2, 40, 2)[0], "╔═[■]════════ Information ═════════════╗");
    EXPECT_EQ(Box(20, 8, 40, 8)[0], "╚══════════════════════════════════════╝");
    ui.Key('J');
    // The last ten characters are 4 + 2 + 4: the skipped word, the line break and the replaced
    // word.
    EXPECT_EQ(Text().substr(Text().size() - 10), "Haus\r\nHeim");
    EXPECT_FALSE(Shows("Dieses Vorkommen ersetzen?"));
    EXPECT_FALSE(Shows("Suchtext wurde nicht gefunden."));
}

TEST_F(SearchUi, ReplaceAllWithoutAskingGoesToTheEndAndCtrlLReplacesAgain) {
    // The replacement contains the search text. The run must go on behind what it inserted, or it
    // would find its own output again and never end.
    Open("a ba\rab a");
    Ctrl('Q', 'A');
    Type("a");
    ui.Key(kbTab);
    Type("aa");
    ui.Key(GetAltCode('B'));  // Mit Bestätigung off
    ui.Key(GetAltCode('A'));  // Alles ersetzen on
    ui.Key(kbEnter);
    EXPECT_EQ(Text(), "aa baa\r\naab aa");
    // The last match is the final character of the text, so the cursor behind its replacement is
    // at the very end.
    EXPECT_EQ(Editor().CurPtr(), Editor().BufLen());
    EXPECT_FALSE(Shows("Suchtext wurde nicht gefunden."));
    EXPECT_FALSE(Shows("Dieses Vorkommen ersetzen?"));

    // Replacing just once, then once more with Ctrl+L.
    Ctrl('Q', 'R');
    // The dialog still holds "a", "aa" and the confirmation switched off from the run before, so
    // only the box for replacing everything needs changing.
    Ctrl('Q', 'A');
    ui.Key(GetAltCode('A'));  // Alles ersetzen off
    ui.Key(kbEnter);
    // The first replacement turns "aa baa" into "aaa baa" with the cursor at offset 2. Ctrl+L
    // repeats the replacement, not just the search, and changes the "a" found there, giving "aaaa
    // baa".
    ui.Key(kbCtrlL, kbCtrlShift);
    EXPECT_EQ(Text(), "aaaa baa\r\naab aa");
}

TEST_F(SearchUi, AltTFormatsTheSelectedQuote) {
    Open("> Das ist ein zitierter Text, der\r> formatiert werden soll.\rRest");
    // Set only after the typing, since the editor would otherwise wrap the long lines while they
    // are entered.
    Editor().SetRightMargin(20);
    // Two steps down from the start select both quoted lines with their line breaks; "Rest" stays
    // outside and must not be drawn into the paragraph.
    ui.Key(kbDown, kbShift);
    ui.Key(kbDown, kbShift);
    ui.Key(kbAltT);
    // The quote mark counts towards the margin: "> zitierter Text, " is 18 wide and "der" would
    // make it 21, more than 20, so it moves down. Each new line gets its own mark, and the space
    // at the break is kept.
    EXPECT_EQ(
        Text(),
        "> Das ist ein \r\n> zitierter Text, \r\n> der formatiert \r\n> werden soll.\r\nRest");
    EXPECT_FALSE(Editor().HasSelection());
    EXPECT_EQ(Box(1, 2, 20, 6), (std::vector<std::string>{
                                    "> Das ist ein       ",
                                    "> zitierter Text,   ",
                                    "> der formatiert    ",
                                    "> werden soll.      ",
                                    "Rest                ",
                                }));
    // Without a selection the command is off.
    ui.Key(kbAltT);
    // The formatted text has 16 + 20 + 19 + 16 + 4 = 75 characters with its line breaks, so an
    // unchanged length shows that the second Alt+T did nothing.
    EXPECT_EQ(Editor().BufLen(), 75u);
}

TEST_F(SearchUi, AltTOnAQuoteThenUndoGivesBackTheOldTextAndSelection) {
    Open("> Das ist ein zitierter Text, der\r> formatiert werden soll.\rRest");
    Editor().SetRightMargin(20);
    ui.Key(kbDown, kbShift);
    ui.Key(kbDown, kbShift);
    const std::string before = Text();
    // Undo has to bring back the selection as well as the text, so both are noted before
    // formatting.
    const uint32_t selStart = Editor().SelStart(), selEnd = Editor().SelEnd();
    ui.Key(kbAltT);
    const std::string formatted = Text();
    // Stops here if formatting changed nothing, because the undo checks below would then pass
    // without proving anything.
    ASSERT_NE(formatted, before);
    EXPECT_TRUE(Editor().Modified());

    ui.Key(kbCtrlU, kbCtrlShift);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Editor().SelStart(), selStart);
    EXPECT_EQ(Editor().SelEnd(), selEnd);
    // Shift+Down had left the cursor at the end of the selection, and undo puts it back there.
    EXPECT_EQ(Editor().CurPtr(), selEnd);
    // The old lines are longer than 20 cells, so only their beginnings appear in the box.
    EXPECT_EQ(Box(1, 2, 20, 4), (std::vector<std::string>{
                                    "> Das ist ein zitier",
                                    "> formatiert werden ",
                                    "Rest                ",
                                }));

    // Redo from the menu: Bearbeiten > Wiederherstellen.
    EXPECT_TRUE(TView::CommandEnabled(cmRedo));
    // Alt+B opens the menu and w picks the entry in it, so redo is tested here by another way than
    // Ctrl+W.
    ui.Key(GetAltCode('B'));
    ui.Key('w');
    EXPECT_EQ(Text(), formatted);
    EXPECT_FALSE(Editor().HasSelection());
    // Formatting was a single step, so after one redo nothing is left to repeat and the command
    // goes off again.
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));
}

TEST_F(SearchUi, ReplaceAllIsOneStepToUndoAndRedo) {
    Open("a ba\rab a");
    const std::string before = Text();
    Ctrl('Q', 'A');
    Type("a");
    ui.Key(kbTab);
    Type("aa");
    ui.Key(GetAltCode('B'));  // Mit Bestätigung off
    ui.Key(GetAltCode('A'));  // Alles ersetzen on
    ui.Key(kbEnter);
    ASSERT_EQ(Text(), "aa baa\r\naab aa");
    // One undo must take back all four replacements, not just the last.
    ui.Key(kbCtrlU, kbCtrlShift);
    EXPECT_EQ(Text(), before);
    ui.Key(kbCtrlW, kbCtrlShift);
    EXPECT_EQ(Text(), "aa baa\r\naab aa");
    // Redo puts the cursor where the replacing had left it, not where the undo had placed it.
    EXPECT_EQ(Editor().CurPtr(), Editor().BufLen()) << "where the run ended";
}

TEST_F(SearchUi, ANewChangeAfterUndoDropsTheStepsToRedo) {
    Open("eins");
    // Open leaves the cursor at the start, so it has to go to the end before more text is added.
    ui.Key(kbCtrlEnd);
    Type(" zwei");
    // Takes back all five characters of " zwei" in one step, while "eins", typed before the cursor
    // moved, stays.
    ui.Key(kbCtrlU, kbCtrlShift);
    EXPECT_EQ(Text(), "eins");
    EXPECT_TRUE(TView::CommandEnabled(cmRedo));
    Type("!");
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));
    // With the redo steps dropped, Ctrl+W must do nothing; bringing back " zwei" would mix it into
    // a text that has since changed.
    ui.Key(kbCtrlW, kbCtrlShift);
    EXPECT_EQ(Text(), "eins!");
    // The undo steps outlive the dropped redo steps: this one removes just the "!".
    ui.Key(kbCtrlU, kbCtrlShift);
    EXPECT_EQ(Text(), "eins");
}

}  // namespace

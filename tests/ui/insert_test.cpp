// Inserting a file and characters from the table into the text of the front-most window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/insertchardialog.h"
#include "app/maileditor.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Runs the whole program on a memory screen and checks what reaches an editor's text when a file
// or a character from the table is inserted. A test starts a TUiApp with brief.txt open, sends
// keys or mouse events, and then compares the text, the cursor or the screen. Expected texts hold
// CR LF although brief.txt is written with LF, because loading converts it. Editor() and Text()
// work on the front-most desktop window, so the character dialog must be closed before they are
// called.
class InsertUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = MakeTempDir();
        WriteFile(home + "brief.txt", "Anfang\nEnde\n");
    }
    void TearDown() override { RemoveTree(home); }
    // Dereferences the cast without a check, so the front-most window must be a TEditorWindow; any
    // other window gives a null pointer here.
    TMailEditor& Editor(TUiApp& ui) {
        return *dynamic_cast<TEditorWindow*>(ui.app->DeskTop->Current)->Editor;
    }
    std::string Text(TUiApp& ui) { return Editor(ui).GetText(0, Editor(ui).BufLen()); }
    // Alt+A, the file's name, Enter.
    void InsertFile(TUiApp& ui, const std::string& name) {
        ui.Key(kbAltA);
        TypeBytes(ui, home + name);
        ui.Key(kbEnter);
    }
    std::string home;
};

TEST_F(InsertUiTest, FilesArriveInTheEditorsCharactersWithALineBreakAtTheEnd) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::string Inserted;
    };
    // Some literals are split before an "e" because a hex escape takes in every hex digit that
    // follows; "\xE1e" would be read as one escape. The DOS case uses code page 437, where 81 is ü
    // and E1 is ß. Its closing 1A is kept as text, and since no line break follows it, one is
    // added behind it.
    const TCase cases[] = {
        {"UTF-8 with LF",
         "Gr\xC3\xBC\xC3\x9F"
         "e\naus K\xC3\xB6ln\n",
         "Grüße\r\naus Köln\r\n"},
        {"DOS text",
         "Gr\x81\xE1"
         "e\r\n\x1A",
         "Grüße\r\n\x1A\r\n"},
        {"no final line end", "a\r\nb", "a\r\nb\r\n"},
        {"a line of 300 characters", std::string(300, 'x'), std::string(300, 'x') + "\r\n"},
    };
    for (const TCase& c : cases) {
        WriteFile(home + "einfuegen.txt", c.Bytes);
        // Each case gets its own program, so brief.txt is loaded afresh and no earlier insertion
        // remains in the text.
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        ui.Key(kbDown);  // before "Ende"
        InsertFile(ui, "einfuegen.txt");
        EXPECT_EQ(Text(ui), "Anfang\r\n" + c.Inserted + "Ende\r\n") << c.Name;
        // "Anfang\r\n" takes 8 bytes, so the cursor must stand directly behind the inserted text:
        // for "a\r\nb\r\n", which is 6 bytes long, at 14.
        EXPECT_EQ(Editor(ui).CurPtr(), 8 + c.Inserted.size()) << c.Name;
    }
}

TEST_F(InsertUiTest, TheFileDialogIsTitledForInserting) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Key(kbAltA);
    EXPECT_TRUE(ScreenShows(ui, "Datei einfügen")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Öffnen")) << ScreenText(ui);
    ui.Key(kbEsc);
    EXPECT_EQ(Text(ui), "Anfang\r\nEnde\r\n");
}

TEST_F(InsertUiTest, InsertingReplacesTheSelectionWithTheWholeText) {
    WriteFile(home + "einfuegen.txt", "\xC3\xA4\xC3\xB6\xC3\xBC\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Key(kbEnd, kbShift);  // "Anfang" selected
    InsertFile(ui, "einfuegen.txt");
    // Only the word was selected, not its line break. The inserted text brings a break of its own,
    // so the old one remains as an empty line before "Ende".
    EXPECT_EQ(Text(ui), "äöü\r\n\r\nEnde\r\n");
}

TEST_F(InsertUiTest, CharactersCodePage437LacksArriveWithoutAQuestion) {
    WriteFile(home + "zitat.txt", "\xE2\x80\x9EHallo\xE2\x80\x9C 👍\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    InsertFile(ui, "zitat.txt");
    EXPECT_EQ(Text(ui), "„Hallo“ 👍\r\nAnfang\r\nEnde\r\n");
}

TEST_F(InsertUiTest, BinaryEmptyAndMissingFilesInsertNothing) {
    // The length 16 is given because the data holds zero bytes; built from the bare literal, the
    // string would end before the first of them.
    WriteFile(home + "bild.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16));
    WriteFile(home + "leer.txt", "");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    InsertFile(ui, "bild.png");
    EXPECT_TRUE(ScreenShows(ui, "keine Textdatei")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "und wird nicht eingefügt.")) << ScreenText(ui);
    ui.Key(kbEnter);
    InsertFile(ui, "leer.txt");
    // An empty file is no error: no box opens, so no Enter is needed before the next insertion,
    // unlike after the binary and the missing file.
    EXPECT_FALSE(ScreenShows(ui, "Fehler")) << ScreenText(ui);
    InsertFile(ui, "fehlt.txt");
    EXPECT_TRUE(ScreenShows(ui, "Fehler beim Lesen der Datei")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_EQ(Text(ui), "Anfang\r\nEnde\r\n");
    // Failed and empty insertions must not mark the text as changed either.
    EXPECT_FALSE(Editor(ui).Modified());
}

// The kernel's files report the size 0 and hold text all the same.
TEST_F(InsertUiTest, AFileWhoseSizeReadsAsZeroIsInsertedToItsEnd) {
    std::ifstream in("/proc/cpuinfo", std::ios::binary);
    if (!in) GTEST_SKIP() << "no /proc/cpuinfo";
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Key(kbAltA);
    // The path is typed here directly because InsertFile would put the test directory in front of
    // it.
    TypeBytes(ui, "/proc/cpuinfo");
    ui.Key(kbEnter);
    const std::string text = Text(ui);
    EXPECT_TRUE(text.starts_with("processor")) << text.substr(0, 200);
    EXPECT_TRUE(text.ends_with("\r\nAnfang\r\nEnde\r\n"));
    // brief.txt contributes just 14 bytes, so a size above 200 shows that the inserted file's
    // content really arrived.
    EXPECT_GT(text.size(), 200u);
    EXPECT_TRUE(Editor(ui).Modified());
}

TEST_F(InsertUiTest, AWindowsTextHasItsUmlautsConvertedAfterAskingAboutGraphics) {
    // E4 is ä in the Windows character set but Σ in code page 437. C4 is Ä in the first and the
    // horizontal line ─ in the second, so two of them in a row could be a drawn line, and the
    // program asks.
    WriteFile(home + "win.txt", "\xE4\r\n");
    WriteFile(home + "grafik.txt", "\xC4\xC4\r\n");
    {
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        InsertFile(ui, "win.txt");
        EXPECT_EQ(Text(ui), "ä\r\nAnfang\r\nEnde\r\n");
    }
    for (bool agree : {false, true}) {
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        InsertFile(ui, "grafik.txt");
        EXPECT_TRUE(ScreenShows(ui, "Die Datei scheint Grafik-Zeichen")) << ScreenText(ui);
        ui.Key(agree ? 'J' : 'N');
        EXPECT_EQ(Text(ui), (agree ? "ÄÄ" : "──") + std::string("\r\nAnfang\r\nEnde\r\n"));
    }
    {
        TUiApp ui(80, 25, {home + "brief.txt"}, home);
        // With the option off the byte is taken as code page 437 without a question, hence the Σ.
        ui.app->Config.EditorOptions &= ~eoWindowsConversion;
        InsertFile(ui, "win.txt");
        EXPECT_EQ(Text(ui), "Σ\r\nAnfang\r\nEnde\r\n");
    }
}

TEST_F(InsertUiTest, AUtf8FileIsInsertedAsItIs) {
    WriteFile(home + "einfuegen.txt", "\xE2\x80\x9E\xC3\xA4\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    InsertFile(ui, "einfuegen.txt");
    EXPECT_EQ(Text(ui), "\xE2\x80\x9E\xC3\xA4\r\nAnfang\r\nEnde\r\n");
}

TEST(CharTable, HoldsEveryCodeFrom32To255InSevenLines) {
    std::string expected;
    for (int r = 0; r < 7; ++r) {
        // Row r and column c hold code 32 * (r + 1) + c: the first cell is 32, the last 32 * 7 +
        // 31 = 255. The last row has no line break behind it, so the table does not end in an
        // empty eighth line.
        for (int c = 0; c < 32; ++c)
            AppendTextChar(expected, Cp437ToUnicode(static_cast<uint8_t>(32 * (r + 1) + c)));
        if (r < 6) expected += "\r\n";
    }
    EXPECT_EQ(CharTableText(), expected);
}

class CharTableUiTest : public InsertUiTest {
protected:
    // Null when the front-most window is not the character dialog; the tests use this to tell
    // whether it is open.
    TCharTableEditor* Table(TUiApp& ui) {
        auto* d = dynamic_cast<TInsertCharDialog*>(ui.app->DeskTop->Current);
        return d ? d->Table : nullptr;
    }
};

TEST_F(CharTableUiTest, ATypedCharacterIsFoundAndEnterInsertsIt) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmInsertChar);
    ASSERT_NE(Table(ui), nullptr) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Zeichen einfügen")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, " !\"#$%&'()*+,-./0123456789:;<=>?")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ")) << ScreenText(ui);
    ui.Key(0x84);  // ä
    EXPECT_EQ(Table(ui)->CurPos(), (TTextPoint{4, 3}));
    ui.Key(kbEnter);
    ui.Key(kbEnter);
    EXPECT_NE(Table(ui), nullptr);  // still open
    ui.Key(kbEsc);
    EXPECT_EQ(Table(ui), nullptr);
    EXPECT_EQ(Text(ui), "ääAnfang\r\nEnde\r\n");
}

TEST_F(CharTableUiTest, ArrowsStopAtTheTableEdges) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmInsertChar);
    for (int i = 0; i < 40; ++i) ui.console.Push(TEvent::Key(kbRight));
    for (int i = 0; i < 10; ++i) ui.console.Push(TEvent::Key(kbDown));
    ui.WaitIdle();
    EXPECT_EQ(Table(ui)->CurPos(), (TTextPoint{31, 6}));
    ui.Key(kbEnter);
    ui.Key(kbCtrlPgUp);  // the start of the table
    EXPECT_EQ(Table(ui)->CurPtr(), 0u);
    ui.Key(kbEnter);
    ui.Key(kbEsc);
    // The last cell is code 255, the no-break space, and the first is code 32, the plain space;
    // they arrive in the order in which they were chosen.
    EXPECT_EQ(Text(ui), "\u00A0 Anfang\r\nEnde\r\n");
}

TEST_F(CharTableUiTest, OverwriteReplacesTheCharacterButNotTheLineBreak) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    Editor(ui).SetOverwrite(true);
    ui.Command(cmInsertChar);
    ui.Key(0xE1);  // ß
    ui.Key(kbEnter);
    ui.Key(kbEsc);
    EXPECT_EQ(Text(ui), "ßnfang\r\nEnde\r\n");
    // At the end of the line the next character is the line break. Overwriting it would join the
    // two lines, so "!" has to be inserted before it.
    ui.Key(kbEnd);
    ui.Command(cmInsertChar);
    ui.Key('!');
    ui.Key(kbEnter);
    ui.Key(kbEsc);
    EXPECT_EQ(Text(ui), "ßnfang!\r\nEnde\r\n");
}

TEST_F(CharTableUiTest, ADoubleClickInsertsTheCellAndTheDialogAvoidsTheCursor) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmInsertChar);
    auto* dialog = dynamic_cast<TInsertCharDialog*>(ui.app->DeskTop->Current);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Origin.x, 80 - 38);  // the cursor is in the left half
    // Column 1 of line 1 of the table holds 'A'.
    const TPoint cell = Table(ui)->MakeGlobal({1, 1});
    // A single click only moves the table's cursor. The final text has just one added "A", which
    // shows that the double click below did the inserting.
    ui.MouseDown(cell.x, cell.y);
    ui.MouseUp(cell.x, cell.y);
    EXPECT_EQ(Table(ui)->CurPos(), (TTextPoint{1, 1}));
    ui.MouseDown(cell.x, cell.y, mbLeftButton, true);
    ui.MouseUp(cell.x, cell.y);
    ui.Key(kbEsc);
    EXPECT_EQ(Text(ui), "AAnfang\r\nEnde\r\n");

    // The cursor stands behind the inserted "A" in column 1, so 50 spaces bring it to column 51,
    // in the right half of the 80 columns. The dialog must now open on the left.
    for (int i = 0; i < 50; ++i) ui.console.Push(TEvent::Key(' '));
    ui.WaitIdle();
    ui.Command(cmInsertChar);
    dialog = dynamic_cast<TInsertCharDialog*>(ui.app->DeskTop->Current);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Origin.x, 2);
}

}  // namespace

// How the editor shows its text: the mail colouring, the selection, scrolling and repainting.
#include "tests/editor/editortest.h"
#include "tv/group.h"

namespace {

// Draws editors inside a test window and reads back the screen: Roles gives the colour role of
// each cell in a row as a digit, Row and Shows give the text. The tests change the editor through
// keys, edits, selections or the scroll bar and compare what is then shown. Where a colour or the
// screen is changed directly, the next repaint decides what remains. A window of 32 by 10 shows 30
// columns and 6 rows, and the expected scroll positions follow from that.
std::string Lines(int n, const char* end = "\r\n") {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "Zeile " + std::to_string(i) + (i < n ? end : "");
    return text;
}

// Fills the row with normal cells up to the width, so a case spells out only its coloured start. A
// longer string would be cut.
std::string Pad(std::string roles, size_t width = 30) {
    roles.resize(width, '1');
    return roles;
}

// Roles per cell: 1 normal, 2 selected, 3 quoted, 4 header, 5 multiply quoted, 6 bold,
// 7 underlined.
TEST(EditorDraw, LinesAreColouredByTheirQuotesHeadersAndEmphasis) {
    // The limits lie between neighbouring cases: six characters before the > still make a quote,
    // seven do not. In "*a*b*" the middle star does not close the emphasis because a letter
    // follows. The "\x01" stands in a literal of its own since the F of "From" is a hex digit and
    // would join the escape.
    struct {
        const char* text;
        const char* roles;
    } cases[] = {
        {"> Zitat", "3333333"},
        {">> Zitat", "55555555"},
        {"Hans>> x", "55555555"},
        {"> > x", "33333"},
        {"123456> x", "333333333"},
        {"1234567> x", "1111111111"},
        {"\x01"
         "From: > x *fett*",
         "44444444444444444"},
        {"*fett* und _unter_", "666666111117777777"},
        {"> *fett*", "33666666"},
        {"** * x * a*", "11111111111"},
        {"*a*b*", "66666"},
        {"*a* b*", "666111"},
        {"a_b_c", "17771"},
    };
    for (const auto& c : cases) {
        TEditorScreen s(32, 6, c.text);
        EXPECT_EQ(s.Roles(0), Pad(c.roles)) << Glyphs(c.text);
    }
}

TEST(EditorDraw, AMailHeaderBlockIsShownAsHeaderLinesAndFollowsEdits) {
    TEditorScreen s(32, 10, "From: a@b\r\nSubject: *Gruss*\r\n\r\n> Zitat\r\nText: x");
    EXPECT_EQ(s.Roles(0), Pad("444444444"));
    EXPECT_EQ(s.Roles(1), Pad("4444444444444444"));  // no emphasis in headers
    EXPECT_EQ(s.Roles(2), Pad(""));
    EXPECT_EQ(s.Roles(3), Pad("3333333"));
    EXPECT_EQ(s.Roles(4), Pad("1111111"));  // looks like a field, but lies in the body
    // Typing into the first line so that it is no field any more ends the block.
    s.editor->SetCurPtr(0, 0);
    s.editor->InsertText("x ", false);
    s.Repaint();
    EXPECT_EQ(s.Roles(0), Pad("11111111111"));
    // This row was not edited itself. Outside a header block its emphasis counts again, from
    // column 9 on.
    EXPECT_EQ(s.Roles(1), Pad("1111111116666666"));
}

TEST(EditorDraw, NoEmphasisIsLookedForWhenItsColoursAreTheNormalOnes) {
    TEditorScreen s(32, 6, "> *fett* _unter_");
    // Entries 11 and 12 colour the emphasis, entry 5 normal text. With all three equal the row
    // keeps its quote colour throughout.
    s.window->Colors[11] = s.window->Colors[5];
    s.window->Colors[12] = s.window->Colors[5];
    s.Repaint();
    EXPECT_EQ(s.Roles(0), Pad("3333333333333333"));
}

TEST(EditorDraw, SelectionCoversTheRestOfEveryRowItContinuesPast) {
    // "erste Zeile" 0-10, "zweite Zeile" 13-24, empty line 27, "vierte" 29-34
    TEditorScreen s(32, 10, "erste Zeile\r\nzweite Zeile\r\n\r\nvierte");
    // Row 0 is selected from column 6 to the edge because the selection goes on below; row 1
    // starts at 13, so 20 - 13 = 7 cells are selected there.
    s.editor->SetSelect(6, 20, false);
    EXPECT_EQ(s.Roles(0), Pad("111111", 6) + std::string(24, '2'));
    EXPECT_EQ(s.Roles(1), Pad("2222222"));
    s.editor->SetSelect(2, 11, false);
    EXPECT_EQ(s.Roles(0), Pad("11222222222")) << "ending at the line end leaves the rest";
    s.editor->SetSelect(20, 31, true);
    EXPECT_EQ(s.Roles(1), Pad("1111111", 7) + std::string(23, '2'));
    EXPECT_EQ(s.Roles(2), std::string(30, '2')) << "an empty line inside the selection";
    EXPECT_EQ(s.Roles(3), Pad("22"));
    s.editor->SetSelect(31, 31, true);
    EXPECT_EQ(s.Roles(2), std::string(30, '1'));
}

TEST(EditorDraw, DownAtTheBottomRowScrollsByOneLine) {
    TEditorScreen s(32, 10, Lines(10));
    for (int i = 0; i < 6; ++i) s.Key(kbDown);
    EXPECT_EQ(s.editor->Delta().Y, 1u);
    EXPECT_TRUE(s.Shows({"Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7"}));
    s.Key(kbPgDn);
    EXPECT_TRUE(s.Shows({"Zeile 5", "Zeile 6", "Zeile 7", "Zeile 8", "Zeile 9", "Zeile 10"}));
    EXPECT_EQ(s.editor->CurPos().Y, 9u);
}

// Typing inside a line redraws that row only; a new line break redraws the whole view.
TEST(EditorDraw, OnlyTheChangedRowsAreRedrawn) {
    TEditorScreen s(32, 10, Lines(4));
    const TPoint mark = s.At(3, 2);
    // Written straight to the screen, the mark survives only as long as its row is not drawn
    // again.
    s.app->Screen().At(mark.x, mark.y).Char = '#';
    s.Type("x");
    EXPECT_EQ(s.Row(2)[3], '#');
    EXPECT_EQ(s.Row(0).substr(0, 8), "xZeile 1");
    s.Key(kbEnter);
    EXPECT_TRUE(s.Shows({"x", "Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4"}));
}

TEST(EditorDraw, TheWholeTextIsShownAgainAfterAWindowOverItCloses) {
    TEditorScreen s(32, 10, "eins\r\nzwei");
    auto cover = std::make_unique<TWindow>(TRect(0, 0, 20, 6), "Dialog", 0);
    // Insert takes over the window, so the returned pointer is kept to name it to Destroy.
    TView* w = s.app->DeskTop->Insert(std::move(cover));
    EXPECT_FALSE(s.Shows({"eins", "zwei"}));
    s.app->DeskTop->Destroy(w);
    EXPECT_TRUE(s.Shows({"eins", "zwei"}));
}

TEST(EditorDraw, LongLinesScrollSidewaysAndWidenTheRange) {
    std::string longLine;
    for (int i = 0; i < 20; ++i) longLine += "0123456789";
    TEditorScreen s(32, 10, longLine + "\r\nkurz");
    s.Key(kbEnd);
    // The cursor stands behind the 200 characters, at column 200, and needs a cell of its own: 201
    // columns less the 30 shown give 171.
    EXPECT_EQ(s.editor->Delta().X, 171);
    EXPECT_EQ(s.editor->Limit().X, 201);
    EXPECT_TRUE(s.Shows({"12345678901234567890123456789", ""}));
    EXPECT_EQ(s.hBar->Max, 171);
    s.Key(kbHome);
    EXPECT_EQ(s.editor->Delta().X, 0);
    EXPECT_TRUE(s.Shows({"012345678901234567890123456789", "kurz"}));
}

// Emphasis whose markers lie outside the shown columns still colours what is shown.
TEST(EditorDraw, EmphasisReachingBeyondTheShownColumnsIsColoured) {
    const std::string closeShown = std::string(25, '.') + " *" + std::string(20, 'b') + "*";
    const std::string openHidden = "*" + std::string(40, 'u') + "* x";
    TEditorScreen s(32, 10, closeShown + "\r\n" + openHidden);
    s.Key(kbEnd);
    // The first line has 48 characters, so columns 19 to 48 are shown. Its closing star at 47 is
    // visible, while the opening star of the second line, at 0, is not.
    ASSERT_EQ(s.editor->Delta().X, 19);
    EXPECT_EQ(s.Roles(0), "1111111" + std::string(22, '6') + "1");
    EXPECT_EQ(s.Roles(1), std::string(23, '6') + "1111111");
}

TEST(EditorDraw, TheVerticalBarReachesLinesBeyond65535) {
    TEditorScreen s(32, 10, Lines(70000));
    ASSERT_EQ(s.editor->Limit().Y, 70000u);
    EXPECT_EQ(s.vBar->Max, 70000 - 6);
    s.vBar->SetValue(65536);
    EXPECT_EQ(s.editor->Delta().Y, 65536u);
    EXPECT_EQ(s.editor->CurPtr(), 0u) << "the bar scrolls the view only";
    EXPECT_TRUE(s.Shows({"Zeile 65537", "Zeile 65538"}));
    // The cursor is still on the first line, so the step takes it to the second and the view
    // returns to the top.
    s.Key(kbDown);
    EXPECT_EQ(s.editor->Delta().Y, 0u) << "a key brings the cursor back into view";
}

}  // namespace

// The mouse in the editor: clicking, dragging, double clicks and scrolling while dragging.
#include "tests/editor/editortest.h"

namespace {

// Lines are numbered from 1 while the editor counts rows from 0, so "Zeile 4" is row 3. The text
// ends with a line break.
std::string Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    return text;
}

TEST(EditorMouse, AClickPutsTheCursorAtTheCellOrTheLineEnd) {
    // The lines start at offsets 0, 6 and 17 and the text ends at 21. Cell {3, 1} is thus 6 + 3 =
    // 9, a click right of "eins" stops at 4, and one below the last line goes to 21.
    TEditorScreen s(32, 10, "eins\r\nzwei zwei\r\ndrei");
    struct {
        const char* name;
        TPoint at;
        uint32_t cursor;
    } cases[] = {
        {"inside a line", {3, 1}, 9},
        {"right of a short line", {20, 0}, 4},
        {"below the text", {2, 5}, 21},
    };
    for (const auto& c : cases) {
        s.Click(c.at);
        EXPECT_EQ(s.editor->CurPtr(), c.cursor) << c.name;
        EXPECT_FALSE(s.editor->HasSelection()) << c.name;
    }
}

TEST(EditorMouse, DraggingSelectsAndShiftClickExtends) {
    TEditorScreen s(32, 10, "eins\r\nzwei zwei\r\ndrei");
    s.Drag({2, 0}, {{3, 0}, {4, 1}});
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(2u, 10u));
    EXPECT_EQ(s.editor->CurPtr(), 10u);
    s.Click({0, 0});
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(0u, 0u));
    // A press with Shift and no movement extends from the click at 0 before it to 17 + 3 = 20.
    s.Drag({3, 2}, {}, false, kbShift);
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(0u, 20u));
    EXPECT_TRUE(Invariants(*s.editor));
}

TEST(EditorMouse, ADoubleClickSelectsWholeLines) {
    TEditorScreen s(32, 10, "eins\r\nzwei zwei\r\ndrei");
    s.Click({3, 1}, true);
    // A whole line includes its CR LF: the second starts at 6, has 9 characters and ends at 17,
    // where the next begins.
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(6u, 17u));
    s.Drag({3, 0}, {{1, 1}}, true);
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(0u, 17u))
        << "dragging on from a double click selects whole lines";
}

TEST(EditorMouse, HoldingTheButtonBelowTheViewScrollsAndSelects) {
    TEditorScreen s(32, 10, Lines(30));
    TPoint below = s.At(2, 8);
    // The move, the three repeats and the release are queued before the press is handled, because
    // nothing here fetches events afterwards: the drag must read them before HandleEvent returns.
    // Each repeat below the view scrolls one row, so the top row becomes 3.
    s.app->PutEvent(TEvent::MouseAt(evMouseMove, below, mbLeftButton));
    for (int i = 0; i < 3; ++i) s.app->PutEvent(TEvent::MouseAt(evMouseAuto, below, mbLeftButton));
    s.app->PutEvent(TEvent::MouseAt(evMouseUp, below, 0));
    TEvent down = TEvent::MouseAt(evMouseDown, s.At(0, 0), mbLeftButton);
    s.app->HandleEvent(down);
    EXPECT_EQ(s.editor->Delta().Y, 3u);
    EXPECT_EQ(s.editor->SelStart(), 0u);
    EXPECT_EQ(s.editor->CurPos(), (TTextPoint{2, 8})) << "the bottom row of the scrolled view";
    EXPECT_TRUE(s.Shows({"Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7", "Zeile 8", "Zeile 9"}));
}

TEST(EditorMouse, TheRightButtonIsLeftToOthers) {
    TEditorScreen s(32, 10, "eins\r\nzwei");
    TEvent down = TEvent::MouseAt(evMouseDown, s.At(2, 1), mbRightButton);
    // The event goes straight to the editor, and its unchanged What shows that the editor did not
    // consume it.
    s.editor->HandleEvent(down);
    EXPECT_EQ(down.What, evMouseDown);
    EXPECT_EQ(s.editor->CurPtr(), 0u);
}

}  // namespace

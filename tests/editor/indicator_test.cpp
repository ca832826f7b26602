// The position indicator and the long scroll bar of an editor window.
#include "sys/cp437.h"
#include "tests/editor/editortest.h"

namespace {

// Reads the drawn cells from the program's screen, not from the view, so a missing redraw would
// show. A character without a CP437 code becomes '?'.
std::string IndicatorCells(TEditorScreen& s) {
    std::string cells;
    for (int x = 0; x < s.indicator->Size.x; ++x) {
        TPoint p = s.indicator->MakeGlobal({x, 0});
        const int code = UnicodeToCp437(s.app->Screen().At(p.x, p.y).Char);
        cells.push_back(code < 0 ? '?' : static_cast<char>(code));
    }
    return Glyphs(cells);
}

// Positions count from 0 and are shown from 1, line first: {44, 122} becomes 123:45. With seven
// line digits and the leading space the colon slips to the ninth cell, and 1234567:100000 takes up
// the whole width without spaces.
TEST(PositionIndicator, PutsTheColonOnTheEighthCell) {
    TEditorScreen s;
    EXPECT_EQ(IndicatorCells(s), "═════ 1:1 ════");
    s.Type("x");
    EXPECT_EQ(IndicatorCells(s), "☼════ 1:2 ════") << "a changed text is marked";
    struct {
        TTextPoint at;
        const char* shown;
    } cases[] = {
        {{44, 122}, "═══ 123:45 ═══"},        {{0, 99998}, "═ 99999:1 ════"},
        {{0, 999998}, " 999999:1 ════"},      {{99, 1234566}, " 1234567:100 ═"},
        {{99999, 1234566}, "1234567:100000"},
    };
    for (const auto& c : cases) {
        // The false clears the mark for changed text that typing had set.
        s.indicator->SetValue(c.at, false);
        EXPECT_EQ(IndicatorCells(s), c.shown);
    }
}

// Dragging changes both the line, from double to single, and the colour, from palette entry 1 to
// 2. Both must come back afterwards.
TEST(PositionIndicator, ShowsTheDraggingLookWhileTheWindowMoves) {
    TEditorScreen s;
    s.window->SetState(sfDragging, true);
    EXPECT_EQ(IndicatorCells(s), "───── 1:1 ────");
    const TPoint p = s.indicator->MakeGlobal({0, 0});
    EXPECT_EQ(s.app->Screen().At(p.x, p.y).Attr, s.indicator->MapColor(2));
    s.window->SetState(sfDragging, false);
    EXPECT_EQ(IndicatorCells(s), "═════ 1:1 ════");
    EXPECT_EQ(s.app->Screen().At(p.x, p.y).Attr, s.indicator->MapColor(1));
}

// The position is 1 plus the rounded share of 9 steps: 50 of 100 gives 4.5, rounded to 5, so cell
// 6. 2000000000 * 9 does not fit in 32 bits, and an empty range must give 1 without a division by
// 0.
TEST(LongScrollBar, ThumbPositionIsExactFor32BitValues) {
    TLongScrollBar bar(TRect(0, 0, 1, 12));  // nine cells between the arrows and the thumb's ends
    struct {
        int32_t value, min, max;
        int pos;
    } cases[] = {
        {0, 0, 0, 1},
        {0, 0, 100, 1},
        {100, 0, 100, 10},
        {50, 0, 100, 6},
        {-50, -100, 100, 3},
        {2000000000, 0, 2100000000, 10},
        {1050000000, 0, 2100000000, 6},
    };
    for (const auto& c : cases) {
        bar.SetParams(c.value, c.min, c.max, 1, 1);
        EXPECT_EQ(bar.GetPos(), c.pos) << c.value << " in " << c.min << " … " << c.max;
    }
    bar.SetParams(0, 0, 2100000000, 1, 1);
    EXPECT_EQ(bar.ValueAtPos(1), 0);
    EXPECT_EQ(bar.ValueAtPos(10), 2100000000);
    // Four of nine steps: 4 * 2100000000 / 9 = 933333333.
    EXPECT_EQ(bar.ValueAtPos(5), 933333333);
}

TEST(LongScrollBar, PagesAndThumbDragsMoveThroughAHundredThousandLines) {
    std::string text;
    for (int i = 1; i <= 100000; ++i)
        text += "Zeile " + std::to_string(i) + (i < 100000 ? "\r\n" : "");
    TEditorScreen s(32, 15, text);  // an editor of 11 rows, a bar of 11 cells
    ASSERT_EQ(s.editor->Size.y, 11);
    EXPECT_EQ(s.vBar->Max, 100000 - 11);
    EXPECT_EQ(s.vBar->PgStep, 10);

    auto at = [&](int cell) { return s.vBar->MakeGlobal({0, cell}); };
    // The release is queued before the press is handled, because handling the press follows the
    // mouse until the button is up.
    s.app->PutEvent(TEvent::MouseAt(evMouseUp, at(6), 0));
    TEvent page = TEvent::MouseAt(evMouseDown, at(6), mbLeftButton);
    s.app->HandleEvent(page);
    EXPECT_EQ(s.editor->Delta().Y, 10u);

    s.app->PutEvent(TEvent::MouseAt(evMouseMove, at(3), mbLeftButton));
    s.app->PutEvent(TEvent::MouseAt(evMouseMove, at(5), mbLeftButton));
    s.app->PutEvent(TEvent::MouseAt(evMouseUp, at(5), 0));
    TEvent thumb = TEvent::MouseAt(evMouseDown, at(1), mbLeftButton);
    s.app->HandleEvent(thumb);
    // In 11 cells the thumb runs from 1 to 9, so cell 5 is 4 of 8 steps: 99989 * 4 / 8 = 49994.5,
    // rounded up. Lines count from 0, so "Zeile 49996" is on top.
    EXPECT_EQ(s.editor->Delta().Y, 49995u);
    EXPECT_TRUE(s.Shows({"Zeile 49996"}));

    s.app->PutEvent(TEvent::MouseAt(evMouseMove, at(8), mbLeftButton));
    // The release is five columns beside the bar, which cancels the drag to cell 8.
    s.app->PutEvent(TEvent::MouseAt(evMouseUp, s.vBar->MakeGlobal({5, 8}), 0));
    TEvent away = TEvent::MouseAt(evMouseDown, at(5), mbLeftButton);
    s.app->HandleEvent(away);
    EXPECT_EQ(s.editor->Delta().Y, 49995u) << "let go far from the bar: nothing changes";
}

}  // namespace

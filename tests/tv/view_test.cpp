// Views drawing into the screen: clipping by views in front, shadows, palettes, focus.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/desktop.h"
#include "tv/driver/memoryconsole.h"
#include "tv/program.h"

namespace {

// A view that fills itself with one letter in its colour 1.
class TFill : public TView {
public:
    TFill(const TRect& r, char c) : TView(r), c_(c) {}
    // WriteChar fills the first row and WriteRows the others from row 1 on.
    void Draw() override { WriteChar(0, 0, static_cast<uint8_t>(c_), 1, Size.x), WriteRows(); }
    const TPalette& GetPalette() const override { return palette; }
    // Public so that a test can give a view another mapping. By default colour 1 leads to entry 1
    // of the owner's palette.
    TPalette palette = "\x01";

private:
    void WriteRows() {
        for (int y = 1; y < Size.y; ++y) WriteChar(0, y, static_cast<uint8_t>(c_), 1, Size.x);
    }
    char c_;
};

class TTestProgram : public TProgram {
public:
    explicit TTestProgram(TConsole& c) : TProgram(c) {}
    const TPalette& GetPalette() const override { return palette; }
    // The program is the last owner, so its three entries are the final attributes: 0x07, 0x1E and
    // 0x2F.
    TPalette palette = "\x07\x1E\x2F";
};

// This fixture needs no harness and no second thread: the program's loop is not run, and the tests
// call the views directly. The console is declared before the program because the program is
// constructed from it.
struct Fixture {
    TMemoryConsole console{12, 5};
    TTestProgram program{console};
    std::vector<std::string> Rows() {
        std::vector<std::string> r;
        for (int y = 0; y < 5; ++y) r.push_back(program.Screen().RowText(y));
        return r;
    }
};

TEST(View, ViewsInFrontClipAndShadowsDim) {
    Fixture f;
    // Views inserted later stand in front of earlier ones, so 'b' covers the cell of 'a' at
    // columns 3 and 4 of row 1.
    f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 12, 5), '.'));
    auto* a = f.program.Insert(std::make_unique<TFill>(TRect(1, 1, 5, 3), 'a'));
    // The state bit is set directly on a view that is already inserted, and the Redraw below
    // paints the tree with the shadow. A shadow changes colours and not characters, which is why
    // the rows still show dots beside 'a'.
    a->State |= sfShadow;
    f.program.Insert(std::make_unique<TFill>(TRect(3, 0, 7, 2), 'b'));
    f.program.Redraw();
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{
                            "...bbbb.....",
                            ".aabbbb.....",
                            ".aaaa.......",
                            "............",
                            "............",
                        }));
    // The shadow: two cells right of rows 2..3 of 'a' and the row below it, shifted by two.
    EXPECT_EQ(f.program.Screen().At(5, 2).Attr, ShadowAttr);
    EXPECT_EQ(f.program.Screen().At(6, 2).Attr, ShadowAttr);
    // 'a' ends before column 5, so its shadow takes columns 5 and 6, and 7 is the first cell
    // beyond it.
    EXPECT_EQ(f.program.Screen().At(7, 2).Attr, 0x07);
    EXPECT_EQ(f.program.Screen().At(3, 3).Attr, ShadowAttr);
    // The shadow below begins two columns after the left edge of 'a', at 1 + 2 = 3, so column 2
    // keeps its colour.
    EXPECT_EQ(f.program.Screen().At(2, 3).Attr, 0x07);
    // 'b' covers the shadow cell at (5,1): the view in front wins.
    EXPECT_EQ(f.program.Screen().At(5, 1).Attr, 0x07);
    EXPECT_EQ(f.program.Screen().At(5, 1).Char, 'b');
}

TEST(View, ColoursMapThroughEveryOwnersPalette) {
    Fixture f;
    auto group = std::make_unique<TGroup>(TRect(0, 0, 12, 5));
    // The plain pointer is taken before the move, as group is empty afterwards and the program
    // owns the object.
    TGroup* g = group.get();
    f.program.Insert(std::move(group));
    auto* v = static_cast<TFill*>(g->Insert(std::make_unique<TFill>(TRect(0, 0, 2, 1), 'x')));
    v->palette = "\x02";
    EXPECT_EQ(v->MapColor(1), 0x1E);  // view 1 → group (no palette) → program entry 2
    v->palette = "\x09";
    // The view's own palette has an entry 1, but it points to entry 9 and the program has three. A
    // miss at any step of the way gives ErrorAttr.
    EXPECT_EQ(v->MapColor(1), ErrorAttr);  // beyond the program's palette
    EXPECT_EQ(v->MapColor(2), ErrorAttr);  // beyond the view's own
    v->palette = "\x03\x02";
    // GetColor maps two colours at once, one in each byte. Low byte 1 goes to entry 3, 0x2F, and
    // high byte 2 goes to entry 2, 0x1E, which makes 0x1E2F.
    EXPECT_EQ(v->GetColor(0x0201), 0x1E2F);
}

TEST(View, HiddenViewsAndViewsOutsideTheTreeDrawNothing) {
    Fixture f;
    f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 12, 5), '.'));
    auto* a = f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 3, 1), 'a'));
    // Hiding uncovers the dots behind at once, with no Redraw, and Show below paints the view
    // again in the same way.
    a->Hide();
    EXPECT_EQ(f.Rows()[0], "............");
    // This view has no owner and so no screen to reach: DrawView must leave the picture alone.
    TFill loose(TRect(0, 0, 3, 1), 'z');
    loose.DrawView();
    EXPECT_EQ(f.Rows()[0], "............");
    a->Show();
    EXPECT_EQ(f.Rows()[0], "aaa.........");
}

TEST(View, SelectingMovesFocusAndTopSelectBringsToFront) {
    Fixture f;
    auto* one = f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 6, 5), '1'));
    auto* two = f.program.Insert(std::make_unique<TFill>(TRect(3, 0, 9, 5), '2'));
    one->Options |= ofSelectable | ofTopSelect;
    two->Options |= ofSelectable | ofTopSelect;
    two->Select();
    EXPECT_TRUE(two->GetState(sfFocused));
    // 'two' was inserted last and stood in front. Selecting 'one' takes the focus from it and,
    // through ofTopSelect, moves 'one' to the end of Children, which is the front.
    one->Select();
    EXPECT_TRUE(one->GetState(sfFocused | sfSelected));
    EXPECT_FALSE(two->GetState(sfFocused));
    EXPECT_EQ(f.program.Children().back(), one);
    // 'one' now covers columns 0-5 whole and 'two' shows in 6-8. No view lies on the last three
    // columns, so they are blank.
    EXPECT_EQ(f.Rows()[0], "111111222   ");
}

TEST(View, CommandSetDisablesOnlyTheLowCommands) {
    Fixture f;
    f.program.DisableCommand(20);
    // Command 1000 is outside the set that can be switched off, so this call has no effect on it.
    f.program.DisableCommand(1000);
    EXPECT_FALSE(TView::CommandEnabled(20));
    EXPECT_TRUE(TView::CommandEnabled(21));
    EXPECT_TRUE(TView::CommandEnabled(1000));
    // CommandEnabled is static and asks no particular program, so the test switches command 20
    // back on before it ends.
    f.program.EnableCommand(20);
    EXPECT_TRUE(TView::CommandEnabled(20));
}

// The owner's area for the drags below: 40 × 10, sizes from 5 × 2 to 30 × 8.
const TView::TDragLimits kDrag{0, TRect(0, 0, 40, 10), TPoint{5, 2}, TPoint{30, 8}};

// The size is brought into its range first and the place is found for that size: 50 × 20 becomes
// 30 × 8 at (5, 3), ending at (35, 11). Without a limit one column or row must stay inside, so a
// view 20 wide goes no further left than 1 - 20 = -19 and no further right than 39. With a limit
// the whole side stays in: 40 - 20 = 20.
TEST(Drag, BoundsKeepACellInsideAndTheLimitedSidesWithin) {
    struct TCase {
        const char* Name;
        uint8_t Mode;
        TPoint Origin;
        TPoint Size;
        TRect Bounds;
    };
    const TCase cases[] = {
        {"inside", 0, {5, 3}, {20, 4}, TRect(5, 3, 25, 7)},
        {"too small", 0, {5, 3}, {1, 1}, TRect(5, 3, 10, 5)},
        {"too large", 0, {5, 3}, {50, 20}, TRect(5, 3, 35, 11)},
        {"far left: one column stays", 0, {-30, 3}, {20, 4}, TRect(-19, 3, 1, 7)},
        {"far right: one column stays", 0, {50, 3}, {20, 4}, TRect(39, 3, 59, 7)},
        {"far up: one row stays", 0, {5, -9}, {20, 4}, TRect(5, -3, 25, 1)},
        {"far down: one row stays", 0, {5, 20}, {20, 4}, TRect(5, 9, 25, 13)},
        {"left side limited", dmLimitLoX, {-5, 3}, {20, 4}, TRect(0, 3, 20, 7)},
        {"right side limited", dmLimitHiX, {30, 3}, {20, 4}, TRect(20, 3, 40, 7)},
        {"top limited", dmLimitLoY, {5, -2}, {20, 4}, TRect(5, 0, 25, 4)},
        {"top limited, bottom free", dmLimitLoY, {5, 20}, {20, 4}, TRect(5, 9, 25, 13)},
        {"bottom limited", dmLimitHiY, {5, 8}, {20, 4}, TRect(5, 6, 25, 10)},
        {"all sides, up left", dmLimitAll, {-5, -5}, {20, 4}, TRect(0, 0, 20, 4)},
        {"all sides, down right", dmLimitAll, {35, 9}, {20, 4}, TRect(20, 6, 40, 10)},
    };
    for (const TCase& c : cases) {
        TView::TDragLimits drag = kDrag;
        drag.Mode = c.Mode;
        EXPECT_EQ(TView::DragBounds(c.Origin, c.Size, drag), c.Bounds) << c.Name;
    }
    // Limits that contradict each other: the smallest size wins.
    const TView::TDragLimits crossed{0, TRect(0, 0, 40, 10), TPoint{12, 6}, TPoint{8, 3}};
    // Width 10 is above the most, 8, and below the least, 12, and comes out as 12; height 4
    // becomes 6 in the same way. From (1, 1) that ends at (13, 7).
    EXPECT_EQ(TView::DragBounds({1, 1}, {10, 4}, crossed), TRect(1, 1, 13, 7));
}

// Shift travels beside the key code and not in it: an arrow has the same code whether it moves or
// resizes.
struct TDragKey {
    uint16_t Code;
    uint16_t Shift = 0;
};

TEST(Drag, KeysMoveAndResizeAsTheModeAllows) {
    struct TCase {
        const char* Name;
        uint8_t Mode;
        std::vector<TDragKey> Keys;  // Enter follows unless the last is Esc
        TRect Bounds;
    };
    constexpr uint8_t both = dmDragMove | dmDragGrow;
    const TDragKey shiftLeft{kbLeft, kbShift}, shiftRight{kbRight, kbShift};
    const TDragKey shiftUp{kbUp, kbShift}, shiftDown{kbDown, kbShift};
    // The view starts at (10, 3) with size 20 × 4. Right, down, left and right with Shift give
    // width 20 + 1 - 1 + 1 = 21 and height 5, so it ends at (31, 8). Ctrl+arrows go 10 + 8 - 8 - 8
    // = 2. With limits two steps of eight would reach 26 and stop at 40 - 20 = 20; without them
    // four steps would reach 42 and stop at 39.
    const TCase cases[] = {
        {"arrows move", both, {{kbRight}, {kbRight}, {kbDown}}, TRect(12, 4, 32, 8)},
        {"Shift+arrows resize",
         both,
         {shiftRight, shiftDown, shiftLeft, shiftRight},
         TRect(10, 3, 31, 8)},
        {"Shift+arrows without dmDragGrow", dmDragMove, {shiftRight, shiftUp}, TRect(10, 3, 30, 7)},
        {"plain arrows without dmDragMove",
         dmDragGrow,
         {{kbRight}, shiftRight},
         TRect(10, 3, 31, 7)},
        {"Ctrl+arrows move by eight",
         both,
         {{kbCtrlRight}, {kbCtrlLeft}, {kbCtrlLeft}},
         TRect(2, 3, 22, 7)},
        {"End: the right side", both, {{kbEnd}}, TRect(20, 3, 40, 7)},
        {"Home: the left side", both, {{kbHome}}, TRect(0, 3, 20, 7)},
        {"PgDn: the bottom", both, {{kbPgDn}}, TRect(10, 6, 30, 10)},
        {"PgUp: the top", both, {{kbPgUp}}, TRect(10, 0, 30, 4)},
        {"Home without dmDragMove", dmDragGrow, {{kbHome}, {kbPgDn}}, TRect(10, 3, 30, 7)},
        {"the limited side stops the move",
         both | dmLimitAll,
         {{kbCtrlRight}, {kbCtrlRight}},
         TRect(20, 3, 40, 7)},
        {"unlimited, one column stays",
         both,
         {{kbCtrlRight}, {kbCtrlRight}, {kbCtrlRight}, {kbCtrlRight}},
         TRect(39, 3, 59, 7)},
        {"the size stops at its least",
         both,
         {shiftUp, shiftUp, shiftUp, shiftUp},
         TRect(10, 3, 30, 5)},
        {"other keys leave it", both, {{'x'}, {kbF1}}, TRect(10, 3, 30, 7)},
        {"Esc puts it back", both, {{kbRight}, shiftDown, {kbEsc}}, TRect(10, 3, 30, 7)},
    };
    TTvHarness ui(40, 12);
    for (const TCase& c : cases) {
        // Names the case in the message of any check that fails in this pass of the loop.
        SCOPED_TRACE(c.Name);
        TView* view = nullptr;
        // DragView fetches its keys in a loop of its own, so this job stays open and Run returns
        // while the drag is waiting. The pointer is already set by then, as the insert comes
        // first.
        ui.Run([&] {
            view = ui.app->DeskTop->Insert(std::make_unique<TView>(TRect(10, 3, 30, 7)));
            // The kind of the starting event chooses the way of dragging: a key event means the
            // arrows, a mouse press means following the mouse.
            TEvent start = TEvent::Key(kbCtrlF5);
            view->DragView(start, c.Mode, kDrag.Limits, kDrag.MinSize, kDrag.MaxSize);
        });
        for (const TDragKey& k : c.Keys) ui.Key(k.Code, k.Shift);
        // Enter accepts the new bounds and ends the drag; Esc has ended it already. Looking at the
        // last key requires that a case lists at least one.
        if (c.Keys.back().Code != kbEsc) ui.Key(kbEnter);
        // Stops the test if the drag is still open, since the next case's job would otherwise run
        // inside it.
        ASSERT_TRUE(ui.JobDone());
        EXPECT_EQ(view->GetBounds(), c.Bounds);
        EXPECT_FALSE(view->GetState(sfDragging));
        // Removed in the program's thread, like the insert, so the next case starts without the
        // old view.
        ui.Run([&] { ui.app->DeskTop->Remove(view); });
    }
}

TEST(Drag, TheMouseMovesOrResizesWithinTheLimits) {
    TTvHarness ui(40, 12);
    TView* view = nullptr;
    // Mode and place are copied into the job because it is still inside DragView when this lambda
    // has returned. The view pointer can be captured by reference, as it lives until the end of
    // the test.
    const auto press = [&](uint8_t mode, TPoint at) {
        ui.Run([&, mode, at] {
            TEvent down = TEvent::MouseAt(evMouseDown, at, mbLeftButton);
            view->DragView(down, mode, kDrag.Limits, kDrag.MinSize, kDrag.MaxSize);
        });
    };
    ui.Run([&] { view = ui.app->DeskTop->Insert(std::make_unique<TView>(TRect(10, 3, 30, 7))); });
    // The desktop starts on screen row 0 in this bare program.
    const TPoint desk = ui.app->DeskTop->Origin;
    press(dmDragMove | dmLimitAll, {12 + desk.x, 3 + desk.y});  // grabbed two cells in
    // The pointer keeps its distance of two cells from the left edge: 15 - 2 = 13, and one row
    // down gives 4.
    ui.MouseMove(15 + desk.x, 4 + desk.y);
    EXPECT_EQ(view->GetBounds(), TRect(13, 4, 33, 8));
    // 39 - 2 = 37 would push the right side to 57, so the view stops at 40 - 20 = 20.
    ui.MouseMove(39 + desk.x, 4 + desk.y);  // the right side stops at the limit
    EXPECT_EQ(view->GetBounds(), TRect(20, 4, 40, 8));
    ui.MouseUp(39 + desk.x, 4 + desk.y);
    ASSERT_TRUE(ui.JobDone());

    press(dmDragGrow, {39 + desk.x, 7 + desk.y});  // the bottom-right corner
    // The corner cell follows the pointer, and since bounds end one past the last cell, (30, 5)
    // gives a right side of 31 and a bottom of 6.
    ui.MouseMove(30 + desk.x, 5 + desk.y);
    EXPECT_EQ(view->GetBounds(), TRect(20, 4, 31, 6));
    // The pointer is now left of and above the view, yet the origin stays at (20, 4) and the size
    // stops at 5 × 2, ending at (25, 6).
    ui.MouseMove(0 + desk.x, 0 + desk.y);  // no smaller than the least size
    EXPECT_EQ(view->GetBounds(), TRect(20, 4, 25, 6));
    // The release ends the drag, so DragView returns and the job is done, with the dragging state
    // taken off the view.
    ui.MouseUp(0 + desk.x, 0 + desk.y);
    ASSERT_TRUE(ui.JobDone());
    EXPECT_FALSE(view->GetState(sfDragging));
}

}  // namespace

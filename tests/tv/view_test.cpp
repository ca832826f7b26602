// Views drawing into the screen: clipping by views in front, shadows, palettes, focus.
#include <gtest/gtest.h>

#include "tv/driver/memoryconsole.h"
#include "tv/program.h"

namespace {

// A view that fills itself with one letter in its colour 1.
class TFill : public TView {
public:
    TFill(const TRect& r, char c) : TView(r), c_(c) {}
    // Row 0 is written here and the others in WriteRows, each over the full width. All use colour
    // 1, so the palette's first entry decides the look.
    void Draw() override { WriteChar(0, 0, static_cast<uint8_t>(c_), 1, Size.x), WriteRows(); }
    const TPalette& GetPalette() const override { return palette; }
    // Public so that a test can remap the view's colours after inserting it.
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
    // Entries count from 1: colour 1 is 0x07, 2 is 0x1E and 3 is 0x2F. These are the final
    // attributes, as the program is the last owner in the chain.
    TPalette palette = "\x07\x1E\x2F";
};

struct Fixture {
    // Must stand before program, which is constructed with a reference to it. No thread runs here,
    // so the tests call the views directly.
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
    f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 12, 5), '.'));
    auto* a = f.program.Insert(std::make_unique<TFill>(TRect(1, 1, 5, 3), 'a'));
    // Setting the bit by hand draws nothing, hence the Redraw below.
    a->State |= sfShadow;
    f.program.Insert(std::make_unique<TFill>(TRect(3, 0, 7, 2), 'b'));
    f.program.Redraw();
    // Views inserted later lie in front. Right and bottom edges are exclusive: 'a' fills columns
    // 1-4 of rows 1-2, and 'b' takes columns 3-4 of row 1 from it. The shadow does not show here
    // because it changes attributes and leaves the characters.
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
    EXPECT_EQ(f.program.Screen().At(7, 2).Attr, 0x07);
    EXPECT_EQ(f.program.Screen().At(3, 3).Attr, ShadowAttr);
    EXPECT_EQ(f.program.Screen().At(2, 3).Attr, 0x07);
    // 'b' covers the shadow cell at (5,1): the view in front wins.
    EXPECT_EQ(f.program.Screen().At(5, 1).Attr, 0x07);
    EXPECT_EQ(f.program.Screen().At(5, 1).Char, 'b');
}

TEST(View, ColoursMapThroughEveryOwnersPalette) {
    Fixture f;
    auto group = std::make_unique<TGroup>(TRect(0, 0, 12, 5));
    // Taken before the move, which leaves the unique_ptr empty; the group lives on in the program.
    TGroup* g = group.get();
    f.program.Insert(std::move(group));
    auto* v = static_cast<TFill*>(g->Insert(std::make_unique<TFill>(TRect(0, 0, 2, 1), 'x')));
    v->palette = "\x02";
    EXPECT_EQ(v->MapColor(1), 0x1E);  // view 1 → group (no palette) → program entry 2
    v->palette = "\x09";
    EXPECT_EQ(v->MapColor(1), ErrorAttr);  // beyond the program's palette
    EXPECT_EQ(v->MapColor(2), ErrorAttr);  // beyond the view's own
    v->palette = "\x03\x02";
    // Each byte is mapped by itself: the low 1 goes through the view's entry 3 to 0x2F, the high 2
    // through its entry 2 to 0x1E.
    EXPECT_EQ(v->GetColor(0x0201), 0x1E2F);
}

TEST(View, HiddenViewsAndViewsOutsideTheTreeDrawNothing) {
    Fixture f;
    f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 12, 5), '.'));
    auto* a = f.program.Insert(std::make_unique<TFill>(TRect(0, 0, 3, 1), 'a'));
    // Hide and Show bring the screen up to date themselves, so no Redraw is needed.
    a->Hide();
    EXPECT_EQ(f.Rows()[0], "............");
    // Never inserted, so it has no owner to draw into, and DrawView must cope with that.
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
    // Inserting came before the flags, so focus moves only through the Select calls below.
    one->Options |= ofSelectable | ofTopSelect;
    two->Options |= ofSelectable | ofTopSelect;
    two->Select();
    EXPECT_TRUE(two->GetState(sfFocused));
    one->Select();
    EXPECT_TRUE(one->GetState(sfFocused | sfSelected));
    EXPECT_FALSE(two->GetState(sfFocused));
    // The last child is the one in front. Now '1' covers columns 0-5, '2' keeps 6-8 of its 3-8,
    // and columns 9-11 stay blank as no view lies there.
    EXPECT_EQ(f.program.Children().back(), one);
    EXPECT_EQ(f.Rows()[0], "111111222   ");
}

TEST(View, CommandSetDisablesOnlyTheLowCommands) {
    Fixture f;
    // The command set is asked without an object, so it is shared by all views and outlives this
    // fixture. Command 20 is therefore enabled again at the end; 1000 was never disabled.
    f.program.DisableCommand(20);
    f.program.DisableCommand(1000);
    EXPECT_FALSE(TView::CommandEnabled(20));
    EXPECT_TRUE(TView::CommandEnabled(21));
    EXPECT_TRUE(TView::CommandEnabled(1000));
    f.program.EnableCommand(20);
    EXPECT_TRUE(TView::CommandEnabled(20));
}

}  // namespace

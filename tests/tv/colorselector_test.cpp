// The colour views working together in a dialog: the group list shows a group's items, an item
// shows its colour in the sample and the selectors, a selector changes the colour, and each group
// remembers the item last chosen in it.
#include "tv/colorselector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/colorlists.h"
#include "tv/desktop.h"
#include "tv/dialog.h"

namespace {

// The glue a colour dialog adds: the item list's entry becomes the sample's colour.
class TTestColorDialog : public TDialog {
public:
    TTestColorDialog(std::vector<TColorGroup>& groups, std::string& palette)
        : TDialog(TRect(0, 0, 40, 10), "Farben"), palette_(palette) {
        Groups = static_cast<TColorGroupList*>(
            Insert(std::make_unique<TColorGroupList>(TRect(1, 1, 10, 5), nullptr, groups)));
        Items = static_cast<TColorItemList*>(
            Insert(std::make_unique<TColorItemList>(TRect(11, 1, 20, 5), nullptr)));
        Fore = static_cast<TColorSelector*>(
            Insert(std::make_unique<TColorSelector>(TRect(22, 1, 34, 5), TColorSel::Foreground)));
        Back = static_cast<TColorSelector*>(
            Insert(std::make_unique<TColorSelector>(TRect(22, 6, 34, 8), TColorSel::Background)));
        Display = static_cast<TColorDisplay*>(
            Insert(std::make_unique<TColorDisplay>(TRect(1, 6, 11, 7), "Text ")));
        Groups->FocusItem(0);
    }
    void HandleEvent(TEvent& event) override {
        TDialog::HandleEvent(event);
        if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex) {
            auto entry = reinterpret_cast<intptr_t>(event.Message.InfoPtr);
            Display->SetColor(reinterpret_cast<uint8_t*>(&palette_[entry - 1]));
        }
    }

    TColorGroupList* Groups;
    TColorItemList* Items;
    TColorSelector* Fore;
    TColorSelector* Back;
    TColorDisplay* Display;

private:
    std::string& palette_;
};

// The dialog stands at (0, 1) on a 40 × 12 screen: its views at screen row + 1.
struct TColorFixture {
    TTvHarness ui{40, 12};
    std::vector<TColorGroup> groups{
        {"Eins", {{"Alpha", 1}, {"Beta", 2}}, 0},
        {"Zwei", {{"Gamma", 3}}, 0},
    };
    std::string palette = "\x1E\x2F\x07";
    TTestColorDialog* dialog = nullptr;

    TColorFixture() {
        ui.Run([this] {
            auto d = std::make_unique<TTestColorDialog>(groups, palette);
            dialog = d.get();
            ui.app->DeskTop->ExecView(d.get());
        });
    }
    uint8_t Sample() { return ui.Attr(2, 7); }
    std::string ItemRow(int i) { return ui.Box(12, 2 + i, 8, 1)[0]; }
};

TEST(ColorViews, AnItemShowsItsColourAndTheSelectorsChangeIt) {
    TColorFixture f;
    EXPECT_EQ(f.ItemRow(0), "Alpha   ");
    EXPECT_EQ(f.ItemRow(1), "Beta    ");
    EXPECT_EQ(f.Sample(), 0x1E);
    EXPECT_EQ(f.dialog->Fore->Color, 0x0E);
    EXPECT_EQ(f.dialog->Back->Color, 0x01);
    EXPECT_EQ(f.ui.Box(22, 5, 12, 1)[0], "███████◘████") << "yellow, colour 14, is marked";
    EXPECT_EQ(f.ui.Attr(22 + 7, 5), 0x0E);

    f.ui.Key(kbTab);  // the item list
    f.ui.Key(kbTab);  // the foreground selector
    f.ui.Key(kbRight);
    EXPECT_EQ(f.palette[0], '\x1F');
    EXPECT_EQ(f.Sample(), 0x1F);
    f.ui.Key(kbTab);   // the background selector
    f.ui.Key(kbDown);  // from blue (1) to grey (5)
    EXPECT_EQ(f.palette[0], '\x5F');
    EXPECT_EQ(f.Sample(), 0x5F);
    f.ui.Click(23, 7);  // black, the first cell of the first row
    EXPECT_EQ(f.palette[0], '\x0F');
}

TEST(ColorViews, EachGroupRemembersItsLastItem) {
    TColorFixture f;
    f.ui.Key(kbTab);
    f.ui.Key(kbDown);  // Beta
    EXPECT_EQ(f.Sample(), 0x2F);
    EXPECT_EQ(f.dialog->Back->Color, 0x02);
    f.ui.Key(kbShiftTab);
    f.ui.Key(kbDown);  // group Zwei
    EXPECT_EQ(f.ItemRow(0), "Gamma   ");
    EXPECT_EQ(f.ItemRow(1), "        ");
    EXPECT_EQ(f.Sample(), 0x07);
    f.ui.Key(kbUp);  // back to Eins: Beta again
    EXPECT_EQ(f.dialog->Items->Focused, 1);
    EXPECT_EQ(f.Sample(), 0x2F);
    f.ui.Key(kbEsc);
    EXPECT_TRUE(f.ui.JobDone());
}

}  // namespace

// Windows on the desktop: selecting, moving, resizing, zooming, closing, tiling.
#include <gtest/gtest.h>

#include "app/commands.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"
#include "tv/window.h"

namespace {

// Default palette roles of a blue window.
constexpr uint8_t kFramePassive = 0x03;
constexpr uint8_t kFrameActive = 0x0B;
constexpr uint8_t kFrameIcons = 0x0A;

class WindowsTest : public ::testing::Test {
protected:
    TWindow* Open(const char* title, int number, TRect bounds = TRect(0, 0, 40, 12)) {
        auto w = std::make_unique<TWindow>(bounds, title, number);
        w->Options |= ofTileable;
        TWindow* p = ui.app->InsertWindow(std::move(w));
        ui.Refresh();
        return p;
    }
    std::string Glyphs(int y, int x, int n) { return ui.Text(y, x, n); }
    TWindow* Front() { return dynamic_cast<TWindow*>(ui.app->DeskTop->Current); }

    TUiApp ui;
};

TEST_F(WindowsTest, ActiveWindowHasDoubleFrameIconsTitleAndNumber) {
    Open("Eins", 1, TRect(0, 0, 30, 8));
    Open("Zwei", 2, TRect(10, 4, 40, 12));
    // The front window: double lines, close icon, title, number, zoom icon.
    EXPECT_EQ(Glyphs(5, 10, 30), "╔═[■]═══════ Zwei ═════2═[↑]═╗");
    EXPECT_EQ(Glyphs(12, 10, 30), "╚═══════════════════════════─┘");
    EXPECT_EQ(ui.Attr(10, 5), kFrameActive);
    EXPECT_EQ(ui.Attr(13, 5), kFrameIcons);
    // The one behind: single lines, no icons, partly covered, with the shadow of the front one.
    EXPECT_EQ(Glyphs(1, 0, 14), "┌─────────── E");
    EXPECT_EQ(ui.Attr(0, 1), kFramePassive);
    EXPECT_EQ(ui.Attr(40, 6), ShadowAttr);
    EXPECT_EQ(ui.Attr(41, 6), ShadowAttr);
    EXPECT_EQ(ui.Attr(42, 6), 0x03);
}

TEST_F(WindowsTest, NextPreviousAndAltNumberSelectWindows) {
    TWindow* one = Open("Eins", 1);
    TWindow* two = Open("Zwei", 2);
    TWindow* three = Open("Drei", 3);
    EXPECT_EQ(Front(), three);
    ui.Key(kbF6);
    EXPECT_EQ(Front(), one);
    ui.Key(kbF6);
    EXPECT_EQ(Front(), two);
    ui.Key(kbCtrlF6);  // "Vorheriges" through its menu key
    EXPECT_EQ(Front(), one);
    ui.Key(GetAltCode('3'));
    EXPECT_EQ(Front(), three);
    ui.Key(GetAltCode('9'));  // no such window: nothing changes
    EXPECT_EQ(Front(), three);
}

TEST_F(WindowsTest, ShiftF6DoesNotSelectThePreviousWindow) {
    Open("Eins", 1);
    TWindow* two = Open("Zwei", 2);
    ui.Key(kbShiftF6, kbShift);
    EXPECT_EQ(Front(), two);
}

TEST_F(WindowsTest, CloseIconAndAltF3CloseTheFrontWindow) {
    Open("Eins", 1, TRect(0, 0, 30, 8));
    Open("Zwei", 2, TRect(10, 4, 40, 12));
    auto shown = [&] {
        int n = 0;
        for (TView* v : ui.app->DeskTop->Children())
            if (dynamic_cast<TWindow*>(v) && v->GetState(sfVisible)) ++n;
        return n;
    };
    ui.Click(13, 5);  // [■] of window 2 (desktop row 4 is screen row 5)
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Glyphs(1, 0, 3), "╔═[");
    ui.Key(kbAltF3);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(Glyphs(1, 0, 3), "░░░");
}

TEST_F(WindowsTest, ZoomFillsTheDesktopAndComesBack) {
    TWindow* w = Open("Eins", 1, TRect(5, 5, 35, 15));
    ui.Key(kbF5);
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(Glyphs(1, 74, 6), "═[↕]═╗");
    ui.MouseDown(40, 1, mbLeftButton, true);  // double click on the title bar
    ui.MouseUp(40, 1);
    EXPECT_EQ(w->GetBounds(), TRect(5, 5, 35, 15));
}

TEST_F(WindowsTest, CtrlF5MovesWithArrowsAndResizesWithShiftArrows) {
    TWindow* w = Open("Eins", 1, TRect(5, 5, 35, 15));
    ui.Key(kbCtrlF5);
    ui.Key(kbRight);
    ui.Key(kbRight);
    ui.Key(kbDown);
    ui.Key(kbLeft, kbShift);
    ui.Key(kbEnter);
    EXPECT_EQ(w->GetBounds(), TRect(7, 6, 36, 16));
    ui.Key(kbCtrlF5);
    ui.Key(kbLeft);
    ui.Key(kbEsc);  // Esc puts it back where it was
    EXPECT_EQ(w->GetBounds(), TRect(7, 6, 36, 16));
    // The size never drops below the window's limits.
    ui.Key(kbCtrlF5);
    for (int i = 0; i < 40; ++i) ui.Key(kbLeft, kbShift);
    ui.Key(kbEnter);
    EXPECT_EQ(w->Size.x, TWindow::MinWinSize.x);
}

TEST_F(WindowsTest, MouseDragsTheTitleAndTheResizeCorner) {
    TWindow* w = Open("Eins", 1, TRect(5, 5, 35, 15));
    ui.MouseDown(15, 6);  // title row (screen row = desktop row + 1)
    ui.MouseMove(20, 8);
    ui.MouseUp(20, 8);
    EXPECT_EQ(w->GetBounds(), TRect(10, 7, 40, 17));
    ui.MouseDown(39, 17);  // resize corner
    ui.MouseMove(49, 19);
    ui.MouseUp(49, 19);
    EXPECT_EQ(w->GetBounds(), TRect(10, 7, 50, 19));
}

TEST_F(WindowsTest, TileAndCascadeFromTheWindowMenu) {
    TWindow* one = Open("Eins", 1);
    TWindow* two = Open("Zwei", 2);
    ui.Key(GetAltCode('F'));
    ui.Key('n');  // Nebeneinander
    EXPECT_EQ(two->GetBounds(), TRect(0, 0, 40, 23));
    EXPECT_EQ(one->GetBounds(), TRect(40, 0, 80, 23));
    ui.Key(GetAltCode('F'));
    ui.Key('b');  // Überlappend
    EXPECT_EQ(one->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(two->GetBounds(), TRect(1, 1, 80, 23));
}

TEST_F(WindowsTest, ResizeOfTheTerminalKeepsWindowsInProportion) {
    TWindow* w = Open("Eins", 1, TRect(0, 0, 80, 23));
    ui.Resize(120, 40);
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 120, 38));
    EXPECT_EQ(Glyphs(38, 119, 1), "┘");
}

}  // namespace

// Menu contents and key codes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/menuview.h"

namespace {

// Checks the menu code from its small helpers up to whole modal runs. The first tests call the key
// code, shortcut letter, box size and hot key functions directly, without a screen. The later ones
// describe a menu and a list of key presses, and ExpectRuns executes the menu in a TTvHarness,
// sends the keys and compares the command the menu ends with.
TEST(Keys, AltCodesOfLettersAndDigitsGoBothWays) {
    struct Case {
        char c;
        uint16_t code;
    };
    const Case cases[] = {{'X', 0x2D00}, {'a', 0x1E00}, {'E', 0x1200}, {'L', 0x2600}, {'T', 0x1400},
                          {'U', 0x1600}, {'1', 0x7800}, {'9', 0x8000}, {'0', 0x8100}};
    for (const Case& k : cases) {
        EXPECT_EQ(GetAltCode(k.c), k.code) << k.c;
        // GetAltChar answers in upper case whichever case went in: 'a' is 97, and 97 - 32 is 'A'.
        // Digits and capitals lie below 'a' and stay as they are.
        char back = k.c >= 'a' ? static_cast<char>(k.c - 32) : k.c;
        EXPECT_EQ(GetAltChar(k.code), back) << k.c;
    }
    EXPECT_EQ(GetAltCode('-'), 0);
    EXPECT_EQ(GetAltChar(kbF1), 0);
    EXPECT_EQ(GetAltChar(0x2D78), 0);  // a plain 'x' is no Alt key
}

// The letter after the first tilde counts and comes back in upper case, so "~f~" gives 'F'. A text
// without a tilde, or with nothing after it, has no shortcut and gives 0.
TEST(Menu, ShortcutLetters) {
    EXPECT_EQ(ShortcutOf("~D~atei"), 'D');
    EXPECT_EQ(ShortcutOf("Ö~f~fnen..."), 'F');
    EXPECT_EQ(ShortcutOf("Ohne"), 0);
    EXPECT_EQ(ShortcutOf("Kaputt~"), 0);
}

TEST(Menu, BoxSizeFollowsTheLongestItemAndStaysOnScreen) {
    auto menu = NewMenu(
        {NewItem("~N~eu", "", 0, 30, 0), NewLine(), NewItem("~B~eenden", "Alt+X", kbAltX, 1, 0)});
    // "Beenden" 7 + 6 + "Alt+X" 5 + 2 = 20 columns, 3 items + frame = 5 rows.
    EXPECT_EQ(TMenuBox::FitBounds(TRect(1, 1, 80, 24), *menu), TRect(1, 1, 21, 6));
    // Too little room to the right and below: the box moves left and up.
    EXPECT_EQ(TMenuBox::FitBounds(TRect(70, 22, 80, 25), *menu), TRect(60, 20, 80, 25));
}

// F7 sits in the second submenu, so the search has to go on after the first one has no match. A
// key that no item uses gives nullptr.
TEST(Menu, HotKeysAreFoundInSubmenus) {
    TMenuBar bar(TRect(0, 0, 80, 1),
                 NewMenu({NewSubMenu("~D~atei", 1, {NewItem("~S~peichern", "F2", kbF2, 32, 4)}),
                          NewSubMenu("~S~uchen", 24, {NewItem("~W~eiter", "F7", kbF7, 84, 27)})}));
    ASSERT_NE(bar.HotKey(kbF7), nullptr);
    EXPECT_EQ(bar.HotKey(kbF7)->Command, 84);
    EXPECT_EQ(bar.HotKey(kbF9), nullptr);
}

// One run of a menu: the keys pressed while it is open and the command it ends with (0 when it
// closes without one).
struct TMenuRun {
    const char* Name;
    std::vector<uint16_t> Keys;
    uint16_t Command;
};

// Runs each case on a fresh menu from make, modally on a 40 × 12 screen.
void ExpectRuns(const std::function<std::unique_ptr<TMenuView>()>& make,
                const std::vector<TMenuRun>& runs, uint16_t disabled = 0) {
    TTvHarness ui(40, 12);
    // The harness is shared by the whole list, so the command is disabled once and stays so for
    // each run.
    if (disabled != 0) ui.Run([disabled] { TView::DisableCommand(disabled); });
    for (const TMenuRun& run : runs) {
        SCOPED_TRACE(run.Name);
        std::unique_ptr<TMenuView> menu = make();
        // 0xFFFF is no command that a run expects, so a result that was never assigned cannot pass
        // for the 0 of a menu closed without a command.
        uint16_t command = 0xFFFF;
        // ExecView returns only when the menu closes, so command is set while the keys below are
        // being handled. The lambda holds references, so menu and command must outlive the modal
        // run.
        ui.Run([&] { command = ui.app->ExecView(menu.get()); });
        for (uint16_t key : run.Keys) ui.Key(key);
        // Keys that leave the menu open fail here, before command is compared. ASSERT also leaves
        // ExpectRuns, so the runs after it are not tried.
        ASSERT_TRUE(ui.JobDone());
        EXPECT_EQ(command, run.Command);
    }
}

TEST(Menu, KeysInABoxWrapAroundAndSkipLines) {
    // Lines at both ends and in the middle; the third item's command is disabled.
    auto make = [] {
        return std::make_unique<TMenuBox>(
            TRect(2, 1, 38, 11),
            NewMenu({NewLine(), NewItem("~A~nfang", "", 0, 101, 0),
                     NewItem("~M~itte", "", 0, 102, 0), NewItem("~G~esperrt", "", 0, 103, 0),
                     NewLine(), NewItem("~E~nde", "F5", kbF5, 104, 0), NewLine()}),
            nullptr);
    };
    // Three Downs from "Anfang" pass 102 and 103, skip the line and reach 104: a disabled item can
    // still be highlighted. Enter on it does nothing, which is why that run needs Esc to close the
    // box and ends with 0.
    ExpectRuns(make,
               {
                   {"Enter: the first item after the line", {kbEnter}, 101},
                   {"Down", {kbDown, kbEnter}, 102},
                   {"Down over the line in the middle", {kbDown, kbDown, kbDown, kbEnter}, 104},
                   {"Up from the first wraps to the last", {kbUp, kbEnter}, 104},
                   {"Down from the last wraps to the first", {kbEnd, kbDown, kbEnter}, 101},
                   {"End: the last item", {kbEnd, kbEnter}, 104},
                   {"Home after End: the first item", {kbEnd, kbHome, kbEnter}, 101},
                   {"a shortcut letter chooses at once", {'m'}, 102},
                   {"a shortcut in the other case", {'E'}, 104},
                   {"the hot key of an item", {kbF5}, 104},
                   {"Left and Right without a bar do nothing", {kbRight, kbLeft, kbEnter}, 101},
                   {"a letter of no item does nothing", {'x', kbEnter}, 101},
                   {"a disabled command is not taken", {kbDown, kbDown, kbEnter, kbEsc}, 0},
                   {"Esc", {kbEsc}, 0},
               },
               103);
}

TEST(Menu, KeysOnTheBarMoveBetweenMenusAndOpenThem) {
    auto make = [] {
        return std::make_unique<TMenuBar>(
            TRect(0, 0, 40, 1),
            NewMenu({NewSubMenu("~D~atei", 0,
                                {NewItem("~N~eu", "", 0, 11, 0), NewItem("~O~ffen", "", 0, 12, 0)}),
                     NewSubMenu("~B~earbeiten", 0, {NewItem("~K~opieren", "", 0, 21, 0)}),
                     NewItem("~H~ilfe", "", 0, 31, 0)}));
    };
    // The first entry is current at the start. "Hilfe" is an item without a box, so Left from an
    // open "Datei" wraps onto it and Enter gives 31 at once. In the last run a single Esc must
    // close both box and bar, or the menu would still be open when ExpectRuns checks.
    ExpectRuns(
        make,
        {
            {"Enter opens the first menu", {kbEnter, kbDown, kbEnter}, 12},
            {"Down opens the current menu", {kbRight, kbDown, kbEnter}, 21},
            {"Left from the first wraps to the last", {kbLeft, kbEnter}, 31},
            {"Right from the last wraps to the first", {kbLeft, kbRight, kbEnter, kbEnter}, 11},
            {"Right in an open box opens the next", {kbEnter, kbRight, kbEnter}, 21},
            {"Left in an open box onto an item", {kbEnter, kbLeft, kbEnter}, 31},
            {"a letter opens its menu", {'b', kbEnter}, 21},
            {"Alt+letter in an open box goes to the bar", {kbEnter, GetAltCode('B'), kbEnter}, 21},
            {"a letter of the open box", {kbEnter, 'o'}, 12},
            {"Up on the bar does nothing", {kbUp, kbEnter, kbEnter}, 11},
            {"Esc in an open box closes the bar too", {kbEnter, kbEsc}, 0},
        });
}

}  // namespace

// Menu contents and key codes.
#include <gtest/gtest.h>

#include "tv/menuview.h"

namespace {

TEST(Keys, AltCodesOfLettersAndDigitsGoBothWays) {
    struct Case {
        char c;
        uint16_t code;
    };
    const Case cases[] = {{'X', 0x2D00}, {'a', 0x1E00}, {'E', 0x1200}, {'L', 0x2600}, {'T', 0x1400},
                          {'U', 0x1600}, {'1', 0x7800}, {'9', 0x8000}, {'0', 0x8100}};
    for (const Case& k : cases) {
        EXPECT_EQ(GetAltCode(k.c), k.code) << k.c;
        char back = k.c >= 'a' ? static_cast<char>(k.c - 32) : k.c;
        EXPECT_EQ(GetAltChar(k.code), back) << k.c;
    }
    EXPECT_EQ(GetAltCode('-'), 0);
    EXPECT_EQ(GetAltChar(kbF1), 0);
    EXPECT_EQ(GetAltChar(0x2D78), 0);  // a plain 'x' is no Alt key
}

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

TEST(Menu, HotKeysAreFoundInSubmenus) {
    TMenuBar bar(TRect(0, 0, 80, 1),
                 NewMenu({NewSubMenu("~D~atei", 1, {NewItem("~S~peichern", "F2", kbF2, 32, 4)}),
                          NewSubMenu("~S~uchen", 24, {NewItem("~W~eiter", "F7", kbF7, 84, 27)})}));
    ASSERT_NE(bar.HotKey(kbF7), nullptr);
    EXPECT_EQ(bar.HotKey(kbF7)->Command, 84);
    EXPECT_EQ(bar.HotKey(kbF9), nullptr);
}

}  // namespace

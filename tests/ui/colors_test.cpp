// The colour dialog in the whole application: a mail colour changed shows on a quoted line, the
// preset schemes, Abbruch, and the dialog remembering the item chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/colorschemes.h"
#include "app/commands.h"
#include "app/config.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"

namespace {

std::vector<std::string> Box(TUiApp& ui, int x, int y, int width, int height) {
    std::vector<std::string> rows;
    for (int r = y; r < y + height; ++r) rows.push_back(ui.Text(r, x, width));
    return rows;
}

// A mail with a quoted and a multiply quoted line: rows 2 and 3 of the screen.
struct TColorsFixture {
    std::string home = MakeTempDir();
    std::string file = home + "antwort.txt";
    std::unique_ptr<TUiApp> ui;

    TColorsFixture() {
        std::ofstream(file) << "Hallo\n> zitiert\n>> doppelt\n";
        ui = std::make_unique<TUiApp>(80, 25, std::vector<TStartFile>{TStartFile(file)}, home);
    }
    ~TColorsFixture() {
        ui.reset();
        RemoveTree(home);
    }
    uint8_t Quoted() { return ui->Attr(1, 3); }
    uint8_t Multiple() { return ui->Attr(1, 4); }
};

TEST(ColorDialog, ShowsItsGroupsAndChangesTheQuoteColourOfTheText) {
    TColorsFixture f;
    TUiApp& ui = *f.ui;
    EXPECT_EQ(f.Quoted(), 0x07);
    ui.Command(cmColors);
    // 61 × 18, centred on the desktop: at (9, 3).
    std::vector<std::string> top = Box(ui, 9, 3, 61, 9);
    EXPECT_EQ(top[0], "╔═[■]═════════════════════ Farben ══════════════════════════╗");
    EXPECT_NE(top[2].find("Gruppe"), std::string::npos);
    EXPECT_NE(top[2].find("Element"), std::string::npos);
    EXPECT_NE(top[2].find("Vordergrund"), std::string::npos);
    EXPECT_NE(top[3].find("Desktop"), std::string::npos);
    EXPECT_NE(top[3].find("Farbe"), std::string::npos);
    EXPECT_NE(top[7].find("Hilfe"), std::string::npos);
    ui.Key(kbDown);
    ui.Key(kbDown);
    ui.Key(kbDown);  // "Editor "
    ui.Key(kbTab);
    for (int i = 0; i < 7; ++i) ui.Key(kbDown);  // "Quote-Text"
    EXPECT_NE(Box(ui, 30, 13, 20, 1)[0].find("Quote-Text"), std::string::npos);
    EXPECT_EQ(ui.Attr(54, 15), 0x07) << "the sample shows the item's colour";
    ui.Key(kbTab);    // the foreground selector
    ui.Key(kbRight);  // light grey → dark grey
    ui.Key(kbTab);    // the background selector
    ui.Key(kbRight);  // black → blue
    EXPECT_EQ(ui.Attr(54, 15), 0x18);
    EXPECT_EQ(f.Quoted(), 0x07) << "nothing is applied before OK";
    ui.Key(kbEnter);
    EXPECT_EQ(f.Quoted(), 0x18);
    EXPECT_EQ(ui.app->Config.PaletteString()[127], '\x18');
    EXPECT_EQ(f.Multiple(), 0x07) << "the other mail colours stay";

    // The dialog comes back on the item chosen last.
    ui.Command(cmColors);
    EXPECT_NE(Box(ui, 30, 13, 20, 1)[0].find("Quote-Text"), std::string::npos);
    EXPECT_EQ(ui.Attr(54, 15), 0x18);
    ui.Key(kbEsc);
}

TEST(ColorDialog, PresetsReplaceTheWholeSchemeOnlyOnOk) {
    TColorsFixture f;
    TUiApp& ui = *f.ui;
    ui.Command(cmColors);
    ui.Key(GetAltCode('P'));  // X~P~oint
    ui.Key(kbEsc);
    EXPECT_EQ(ui.app->Config.PaletteString(), DefaultColorPalette()) << "Abbruch changes nothing";
    EXPECT_EQ(ui.Attr(2, 0), 0x1F);

    ui.Command(cmColors);
    ui.Key(GetAltCode('P'));
    ui.Key(GetAltCode('K'));  // O~K~
    EXPECT_EQ(ui.app->Config.PaletteString(), PresetPalette(kPresetXPoint, apColor));
    EXPECT_EQ(ui.Attr(3, 0), 0x70) << "the menu bar black on light grey";
    EXPECT_EQ(f.Multiple(), 0x0C) << "multiply quoted lines light red";

    // A preset and then one item changed: the preset stays for everything else.
    ui.Command(cmColors);
    ui.Key(GetAltCode('T'));  // ~T~erMail
    ui.Key(GetAltCode('V'));  // the foreground selector of the focused item (Desktop, Farbe)
    ui.Key(kbRight);
    ui.Key(GetAltCode('K'));
    std::string expected = DefaultColorPalette();
    expected[0] = '\x04';  // cyan on black → red on black
    EXPECT_EQ(ui.app->Config.PaletteString(), expected);
}

}  // namespace

// The settings files in the whole application: a damaged options or history file is reported,
// kept as NAME.defekt and replaced by the defaults; a file is written only when its content
// changed; a failure to write names the file and the reason, once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands.h"
#include "app/mailapp.h"
#include "tests/ui/uiharness.h"

namespace {

class SettingsFilesUiTest : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir(); }
    void TearDown() override { RemoveTree(dir); }
    std::string dir;
};

TEST_F(SettingsFilesUiTest, ADamagedOptionsFileIsKeptAsidePaysNoHeedAndIsReplaced) {
    // Junk whose dictionary name is garbage with control codes.
    std::string junk(522, '\x01');
    junk[266] = 40;
    WriteFile(dir + "tavio15.opt", junk);
    {
        TUiApp ui(80, 25, {}, dir);
        const std::string screen = ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "tavio15.opt ist beschädigt;")) << screen;
        EXPECT_TRUE(ScreenShows(ui, "Standardeinstellungen.")) << screen;
        EXPECT_TRUE(ScreenShows(ui, "Alte Datei: tavio15.opt.defekt")) << screen;
        EXPECT_FALSE(ScreenShows(ui, "Fehler beim Lesen")) << screen;
        ui.Key(kbEnter);
        EXPECT_EQ(ui.app->Config.LineLength, 70);
        EXPECT_EQ(ui.app->Config.PaletteString(), DefaultColorPalette());
        EXPECT_EQ(ui.app->Config.Dictionary().find('\x01'), std::string::npos);
        ui.Key(kbAltX);
        ASSERT_TRUE(ui.Finished());
    }
    EXPECT_EQ(ReadFile(dir + "tavio15.opt.defekt"), junk);
    const std::string written = ReadFile(dir + "tavio15.opt");
    ASSERT_EQ(written.size(), 522u);
    EXPECT_EQ(written.substr(0, 10), std::string("\x02\x00\x01\x00\x0F\x00\x46\x00\x05\x00", 10));
}

TEST_F(SettingsFilesUiTest, ADamagedHistoryFileIsKeptAsideAndTheListsStartEmpty) {
    // The length word promises more than the file holds.
    const std::string damaged(
        "\x40\x00\x00\x00\x0A\x03"
        "abc",
        9);
    WriteFile(dir + "history.dat", damaged);
    WriteFile(dir + "history.dat.defekt", "ein älterer Rest");
    {
        TUiApp ui(80, 25, {}, dir);
        const std::string screen = ScreenText(ui);
        EXPECT_TRUE(ScreenShows(ui, "history.dat ist beschädigt;")) << screen;
        EXPECT_TRUE(ScreenShows(ui, "die Eingabelisten sind leer.")) << screen;
        EXPECT_TRUE(ScreenShows(ui, "Alte Datei: history.dat.defekt.1")) << screen;
        ui.Key(kbEnter);
        EXPECT_EQ(ui.app->History().Count(10), 0);
        ui.Key(kbAltX);
        ASSERT_TRUE(ui.Finished());
    }
    EXPECT_EQ(ReadFile(dir + "history.dat.defekt"), "ein älterer Rest");
    EXPECT_EQ(ReadFile(dir + "history.dat.defekt.1"), damaged);
    EXPECT_EQ(ReadFile(dir + "history.dat"), std::string("\x01\x00\x00", 3));
}

// A settings directory that cannot come into being: a file stands where one of its parents
// should be.
TEST_F(SettingsFilesUiTest, NothingChangedMeansNothingWrittenAndNoBoxEvenWithoutAHome) {
    WriteFile(dir + "datei", "");
    const std::string home = dir + "datei/tavio/";
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmAddressBook);
    ui.Key(kbEsc);
    ui.Key(kbAltX);
    EXPECT_TRUE(ui.Finished()) << ScreenText(ui);

    // With a home that can be made, still nothing is written.
    TUiApp other(80, 25, {}, dir + "neu/");
    other.Key(kbAltX);
    EXPECT_TRUE(other.Finished()) << ScreenText(other);
    EXPECT_FALSE(std::filesystem::exists(dir + "neu"));
}

TEST_F(SettingsFilesUiTest, FailedWritesAreReportedInOneBoxWithNameAndReasonOnce) {
    WriteFile(dir + "datei", "");
    const std::string home = dir + "datei/tavio/";
    WriteFile(dir + "brief.txt", "Text\n");
    TUiApp ui(80, 25, {dir + "brief.txt"}, home);
    ui.Run([&] {
        ui.app->Config.LineLength = 60;
        ui.app->History().Add(10, "abc");
        ui.app->Tools[0].Title = "Format";
    });
    TypeBytes(ui, "x");
    ui.Key(kbAltX);
    EXPECT_TRUE(ScreenShows(ui, "wurde geändert. Speichern?")) << ScreenText(ui);
    ui.Key(kbEsc);  // the program stays, the settings are written all the same
    const std::string screen = ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Nicht gespeichert:")) << screen;
    EXPECT_TRUE(ScreenShows(ui, home + "tavio15.opt:")) << screen;
    EXPECT_TRUE(ScreenShows(ui, home + "history.dat:")) << screen;
    EXPECT_TRUE(ScreenShows(ui, "ein Teil des Pfades ist kein Verzeichnis.")) << screen;
    // The tools wait until the quit is certain.
    EXPECT_FALSE(ScreenShows(ui, home + "tool.dat:")) << screen;
    ui.Key(kbEnter);
    ASSERT_FALSE(ui.Finished());

    // The second attempt reports only what was not reported before.
    ui.Key(kbAltX);
    EXPECT_TRUE(ScreenShows(ui, "wurde geändert. Speichern?")) << ScreenText(ui);
    ui.Key('N');
    EXPECT_TRUE(ScreenShows(ui, home + "tool.dat:")) << ScreenText(ui);
    EXPECT_FALSE(ScreenShows(ui, home + "tavio15.opt:")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ui.Finished());
}

}  // namespace

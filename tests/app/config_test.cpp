// The settings record and its file, byte for byte.
#include "app/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/ui/uiharness.h"

namespace {

// Checks the settings record at three levels: the bytes ToBytes gives, the repair of values in
// memory by Sanitize, and the reading and writing of options files, good, short, damaged or
// missing. The file tests work in a temporary directory of their own, write raw bytes or a saved
// record there, load them into a new TConfig and compare its fields or its whole byte image. The
// last test goes through the menu of the running program instead.
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Replaces what the file held before. The stream closes when the function returns, so the bytes
// are there for the load that follows.
void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary);
    f << data;
}

TEST(Config, DefaultsByteForByte) {
    auto b = TConfig().ToBytes();
    ASSERT_EQ(b.size(), 522u);
    // Five 16-bit words, low byte first: 2, 1, 15, 70 and 5. The last two are the line length and
    // the tab width.
    const uint8_t words[10] = {0x02, 0x00, 0x01, 0x00, 0x0F, 0x00, 70, 0x00, 5, 0x00};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b[i], words[i]) << "byte " << i;
    // The palette is a length byte followed by its entries, so entry n is at 10 + n and entry 128
    // at byte 138. The dictionary name is built the same way, with its length at 266 and its text
    // from 267 on.
    EXPECT_EQ(b[10], 140);         // palette length
    EXPECT_EQ(b[11], 0x03);        // desktop
    EXPECT_EQ(b[12], 0x17);        // menu normal
    EXPECT_EQ(b[10 + 128], 0x07);  // quoted text
    EXPECT_EQ(b[10 + 130], 0x07);  // multiply quoted
    EXPECT_EQ(b[10 + 140], 0x1E);  // help: selected keyword
    EXPECT_EQ(b[266], 10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[267]), 10), "NONAME.WOB");
}

TEST(Config, ShortFileReplacesOnlyItsLeadingBytes) {
    std::string dir = MakeTempDir();
    std::string path = dir + "tavio15.opt";
    // The explicit length is needed because the literal holds zero bytes: without it the string
    // would end after the first byte. The low byte 0x48 of the fourth word gives the line length
    // 72.
    WriteAll(path, std::string("\x01\x00\x00\x00\x12\x00\x48\x00\x08\x00", 10));
    TConfig c;
    ASSERT_TRUE(LoadOptions(c, path));
    EXPECT_EQ(c.SpecialOptions, 1);
    EXPECT_EQ(c.SpellOptions, 0);
    EXPECT_EQ(c.EditorOptions, 0x12);
    EXPECT_EQ(c.LineLength, 72);
    EXPECT_EQ(c.TabWidth, 8);
    EXPECT_EQ(c.PaletteString(), DefaultColorPalette());
    EXPECT_EQ(c.Dictionary(), "NONAME.WOB");
    RemoveTree(dir);
}

TEST(Config, RoundTripKeepsEveryByteAlsoBehindShortStrings) {
    std::string dir = MakeTempDir();
    std::string path = dir + "tavio15.opt";
    TConfig c;
    c.LineLength = 66;
    c.SetDictionary("DEUTSCH.WOB");
    // The name set above has 11 characters, so index 200 lies far behind its end.
    c.DictionaryName[200] = 0x5A;  // meaningless bytes are written as they stand
    ASSERT_TRUE(SaveOptions(c, path));
    std::string file = ReadAll(path);
    ASSERT_EQ(file.size(), 522u);
    TConfig d;
    ASSERT_TRUE(LoadOptions(d, path));
    EXPECT_EQ(d.ToBytes(), c.ToBytes());
    EXPECT_FALSE(LoadOptions(d, dir + "missing.opt"));
    RemoveTree(dir);
}

// Line lengths from 20 to 200 and tab widths from 0 to 40 are kept, both limits included. One step
// outside, as with 19, 201 or 41, gives the default of 70 or 5, and a palette length other than
// 140 is set back to 140.
TEST(Config, ValuesNoDialogCouldProduceFallBackToDefaults) {
    struct Case {
        const char* what;
        uint16_t lineLength, tabWidth;
        uint8_t paletteLength;
        uint16_t wantLine, wantTab;
    };
    const Case cases[] = {
        {"all fine", 20, 0, 140, 20, 0},       {"upper bounds", 200, 40, 140, 200, 40},
        {"line too short", 19, 5, 140, 70, 5}, {"line too long", 201, 5, 140, 70, 5},
        {"tab too wide", 70, 41, 140, 70, 5},  {"short palette", 70, 5, 12, 70, 5},
    };
    for (const Case& k : cases) {
        TConfig c;
        c.LineLength = k.lineLength;
        c.TabWidth = k.tabWidth;
        c.Palette[0] = k.paletteLength;
        c.Sanitize();
        EXPECT_EQ(c.LineLength, k.wantLine) << k.what;
        EXPECT_EQ(c.TabWidth, k.wantTab) << k.what;
        EXPECT_EQ(c.Palette[0], 140) << k.what;
    }
}

// A file that holds what no version of the dialogs could have written is damaged as a whole: none
// of its values, the dictionary name least of all, is taken.
TEST(Config, AnOptionsFileNoDialogCouldHaveWrittenIsDamaged) {
    // Builds a file image from the defaults and lets change alter single bytes, so that a damaged
    // row differs from a good file only in the bytes it names.
    auto bytes = [](auto change) {
        TConfig c;
        auto b = c.ToBytes();
        change(b);
        return std::string(reinterpret_cast<const char*>(b.data()), b.size());
    };
    struct Case {
        const char* what;
        std::string file;
        bool damaged;
    };
    // A change to one byte sets the whole word here, since the high bytes of these words are zero
    // by default: b[6] = 0 turns line length 70 into 0. The ten-byte row shows that a file ending
    // after the option words is not damaged.
    const Case cases[] = {
        {"the defaults", bytes([](auto&) {}), false},
        {"ten bytes of option words", std::string("\x03\x00\x01\x00\x1F\x00\x14\x00\x28\x00", 10),
         false},
        {"empty", "", true},
        {"an unknown option bit", bytes([](auto& b) { b[4] = 0x20; }), true},
        {"line length 0", bytes([](auto& b) { b[6] = 0; }), true},
        {"tab width 41", bytes([](auto& b) { b[8] = 41; }), true},
        {"a palette of 12 entries", bytes([](auto& b) { b[10] = 12; }), true},
        {"an empty dictionary name", bytes([](auto& b) { b[266] = 0; }), true},
        {"a dictionary name with a control code", bytes([](auto& b) {
             // A name of three characters whose middle one is the control code; the length byte
             // has to be set, or the old length of 10 would still apply.
             b[266] = 3;
             b[267] = 'a';
             b[268] = 0x1B;
             b[269] = 'b';
         }),
         true},
        {"junk", std::string(522, '\xE7'), true},
    };
    std::string dir = MakeTempDir();
    for (const Case& k : cases) {
        // The same bytes are judged twice, directly and then through a file, and both ways must
        // agree.
        EXPECT_EQ(OptionsBytesDamaged(
                      std::span(reinterpret_cast<const uint8_t*>(k.file.data()), k.file.size())),
                  k.damaged)
            << k.what;
        WriteAll(dir + "tavio15.opt", k.file);
        TConfig c;
        // A value that differs from the default 70, so the comparison below fails if a damaged
        // file merely leaves the record untouched instead of resetting it.
        c.LineLength = 33;
        const TOptionsFileResult r = ReadOptionsFile(c, dir + "tavio15.opt");
        EXPECT_EQ(r, k.damaged ? TOptionsFileResult::Damaged : TOptionsFileResult::Read) << k.what;
        if (k.damaged) {
            EXPECT_EQ(c.ToBytes(), TConfig().ToBytes()) << k.what;
        }
    }
    TConfig c;
    EXPECT_EQ(ReadOptionsFile(c, dir + "fehlt.opt"), TOptionsFileResult::Missing);
    RemoveTree(dir);
}

TEST(Config, SaveOptionsWritesTheFileIntoTheProgramDirectory) {
    TUiApp ui;
    ui.Key(GetAltCode('O'));
    ui.Key('s');  // "~S~peichern"
    EXPECT_EQ(ReadAll(ui.home + "tavio15.opt").size(), 522u);
    // The file just saved has to go first, or the last check could not tell whether quitting wrote
    // one.
    std::remove((ui.home + "tavio15.opt").c_str());
    ui.Key(kbAltX);  // nothing changed since: quitting writes nothing
    EXPECT_TRUE(ui.Finished());
    EXPECT_FALSE(std::filesystem::exists(ui.home + "tavio15.opt"));
}

}  // namespace

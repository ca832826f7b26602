// The preset colour schemes, byte for byte as the colour tables give them.
#include "app/colorschemes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/config.h"

namespace {

// Hex bytes separated by spaces.
std::string Bytes(const std::string& hex) {
    // The hex stream mode reads "1F" as 31. The loop ends when extraction fails, at the end of the
    // text or at the first token that is not hex, so a mistyped byte would silently cut the rest
    // off.
    std::istringstream in(hex);
    std::string out;
    // An unsigned number rather than a char, because reading into a char would take a single
    // character of the text instead of a whole hex number.
    unsigned v = 0;
    while (in >> std::hex >> v) out.push_back(static_cast<char>(v));
    return out;
}

const std::string kColour = Bytes(
    "03 17 18 1F 30 38 3E 03 0B 0A 0B 31 03 70 1F 37 3F 3A 13 13 3E 21 3F 70 7F 7A 13 13 70 7F 7E "
    "70 7F 7A 13 13 70 70 7F 7E 20 2B 2F 78 2E 70 30 3F 3E 1F 2F 1A 20 72 31 31 30 2F 3E 31 13 38 "
    "00 17 1F 1A 71 71 1E 17 1F 1E 20 2B 2F 78 2E 10 30 3F 3E 70 2F 7A 20 12 31 31 30 2F 3E 31 13 "
    "38 00 37 3F 3A 13 13 3E 30 3F 3E 20 2B 2F 78 2E 30 70 7F 7E 1F 2F 1A 20 32 31 71 70 2F 7E 71 "
    "13 38 00 07 08 07 0F 0F 37 3F 3A 13 13 30 3E 1E");
const std::string kBlackWhite = Bytes(
    "70 70 78 7F 07 07 0F 07 0F 07 70 70 07 70 0F 07 0F 07 70 70 07 70 0F 70 7F 7F 70 07 70 07 0F "
    "70 7F 7F 70 07 70 70 7F 7F 07 0F 0F 78 0F 78 07 0F 0F 0F 70 0F 07 70 70 70 07 70 0F 07 07 78 "
    "00 07 0F 0F 07 70 07 07 0F 0F 70 78 7F 08 7F 08 70 7F 7F 7F 0F 70 70 07 70 70 70 07 7F 70 07 "
    "78 00 70 7F 7F 70 07 70 70 7F 7F 07 0F 0F 78 0F 78 07 0F 0F 0F 70 0F 07 70 70 70 07 70 0F 07 "
    "07 78 00 07 0A 07 0F 0F 07 0F 07 70 70 07 0F 70");
const std::string kMonochrome = Bytes(
    "70 07 07 0F 70 70 70 07 0F 07 70 70 07 70 00 07 0F 07 70 70 07 70 00 70 70 70 07 07 70 07 00 "
    "70 70 70 07 07 70 70 70 0F 07 07 0F 70 0F 70 07 0F 0F 07 70 07 07 70 07 07 07 70 0F 07 07 70 "
    "00 70 70 70 07 07 70 70 70 0F 07 07 0F 70 0F 70 07 0F 0F 07 70 07 07 70 07 07 07 70 0F 07 07 "
    "70 00 70 70 70 07 07 70 70 70 0F 07 07 0F 70 0F 70 07 0F 0F 07 70 07 07 70 07 07 07 70 0F 07 "
    "07 70 00 07 0A 07 0F 0F 07 0F 07 70 70 07 0F 70");

// Entry numbers count from 1.
std::string With(std::string p, int entry, const std::string& hex) {
    // Overwrites as many entries as the hex text holds: 12 bytes at entry 2 replace entries 2 to
    // 13. The palette arrives by value, so the shared constants stay as they are, and its length
    // stays 140 as long as the new bytes end within it.
    std::string b = Bytes(hex);
    p.replace(static_cast<size_t>(entry - 1), b.size(), b);
    return p;
}

TEST(ColorSchemes, PresetsByteForByte) {
    // The tables are checked before anything is compared with them, so a lost or doubled byte
    // stops the test here instead of showing up as a wrong preset.
    ASSERT_EQ(kColour.size(), 140u);
    ASSERT_EQ(kBlackWhite.size(), 140u);
    ASSERT_EQ(kMonochrome.size(), 140u);
    EXPECT_EQ(PresetPalette(kPresetTerMail, apColor), kColour);
    EXPECT_EQ(PresetPalette(kPresetTerMail, apBlackWhite), kBlackWhite);
    EXPECT_EQ(PresetPalette(kPresetTerMail, apMonochrome), kMonochrome);
    EXPECT_EQ(DefaultColorPalette(), kColour) << "the default is the first preset's colour scheme";
    EXPECT_EQ(TConfig().PaletteString(), kColour);

    // The three replaced ranges, 2 to 13, 128 and 130, do not overlap, so the order of nesting
    // does not matter.
    std::string xColour =
        With(With(With(kColour, 2, "70 78 74 17 13 17 07 0F 0F 0F 7F 07"), 128, "03"), 130, "0C");
    EXPECT_EQ(PresetPalette(kPresetXPoint, apColor), xColour);
    // Here entry 130 alone differs, 0C in place of 07.
    EXPECT_EQ(PresetPalette(kPresetXPoint, apBlackWhite), With(kBlackWhite, 130, "0C"));
    EXPECT_EQ(PresetPalette(kPresetXPoint, apMonochrome), With(kMonochrome, 130, "0C"));
}

}  // namespace

#include "sys/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sys/unicode.h"

namespace {

TEST(Cp437Glyphs, ControlCodesShowTheirClassicPictures) {
    const char32_t expected[32] = {
        U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
        U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
        U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    };
    for (int c = 0; c < 32; ++c) {
        EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c)), expected[c]) << "code " << c;
    }
    EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
    EXPECT_EQ(Cp437ToUnicode(0xFF), U'\u00A0');
}

TEST(Cp437Glyphs, UpperHalfAsOnThePcScreen) {
    EXPECT_EQ(Cp437GlyphsToUtf8("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"),
              "ÇüéâäàåçêëèïîìÄÅ");
    EXPECT_EQ(Cp437GlyphsToUtf8("\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"),
              "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ");
    EXPECT_EQ(Cp437GlyphsToUtf8("\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"),
              "áíóúñÑªº¿⌐¬½¼¡«»");
    EXPECT_EQ(Cp437GlyphsToUtf8("\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"),
              "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐");
    EXPECT_EQ(Cp437GlyphsToUtf8("\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"),
              "└┴┬├─┼╞╟╚╔╩╦╠═╬╧");
    EXPECT_EQ(Cp437GlyphsToUtf8("\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"),
              "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
    EXPECT_EQ(Cp437GlyphsToUtf8("\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"),
              "αßΓπΣσµτΦΘΩδ∞φε∩");
    EXPECT_EQ(Cp437GlyphsToUtf8("\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE"),
              "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■");
}

// Every code shows a glyph of its own, and the reverse mapping finds the code again; only 0x00
// shares the space with 0x20.
TEST(Cp437Glyphs, EveryGlyphLeadsBackToItsCode) {
    std::set<char32_t> seen;
    for (int c = 1; c < 256; ++c) {
        const char32_t u = Cp437ToUnicode(static_cast<uint8_t>(c));
        EXPECT_TRUE(seen.insert(u).second) << "code " << c << " repeats a glyph";
        EXPECT_EQ(UnicodeToCp437(u), c) << "code " << c;
    }
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0)), 0x20);
}

TEST(Cp437Reverse, GermanLettersAsciiAndMissingCharacters) {
    struct Case {
        char32_t u;
        int code;
    };
    const Case cases[] = {
        {U'ä', 0x84}, {U'ö', 0x94}, {U'ü', 0x81},  {U'Ä', 0x8E},   {U'Ö', 0x99},  {U'Ü', 0x9A},
        {U'ß', 0xE1}, {U'A', 0x41}, {U'~', 0x7E},  {U'\t', 0x09},  {U'\0', 0x00}, {U'§', 0x15},
        {U'€', -1},   {U'„', -1},   {U'“', -1},    {U'–', -1},     {U'…', -1},    {0x80, -1},
        {0x9F, -1},   {U'β', -1},   {0x1F600, -1}, {0x110000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeToCp437(c.u), c.code) << "U+" << std::hex << static_cast<uint32_t>(c.u);
    }
}

TEST(Utf8Decode, LengthsIncompletePrefixesAndInvalidForms) {
    struct Case {
        const char* bytes;
        int len;
        char32_t cp;  // checked when len > 0
    };
    const Case cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xA4rger", 2, U'ä'},
        {"\xE2\x82\xAC", 3, U'€'},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC3", 0, 0},      // half of ä
        {"\xE2\x82", 0, 0},  // two thirds of €
        {"\xF0\x9F\x98", 0, 0},
        {"\x80", -1, 0},      // continuation byte without a lead
        {"\xC0\x80", -1, 0},  // overlong NUL
        {"\xC1\xBF", -1, 0},
        {"\xE0\x80\xAF", -1, 0},      // overlong '/'
        {"\xE0\x9F", -1, 0},          // an overlong prefix is refused before it is complete
        {"\xED\xA0\x80", -1, 0},      // surrogate
        {"\xF0\x8F\xBF\xBF", -1, 0},  // overlong
        {"\xF4\x90\x80\x80", -1, 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", -1, 0},
        {"\xFF", -1, 0},
        {"\xC3\x41", -1, 0},  // lead byte followed by ASCII
        {"\xE2\x82\x41", -1, 0},
    };
    for (const Case& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, cp), c.len) << "input " << ::testing::PrintToString(c.bytes);
        if (c.len > 0) {
            EXPECT_EQ(cp, c.cp) << "input " << ::testing::PrintToString(c.bytes);
        }
    }
}

TEST(Utf8Text, GermanTextRoundTrips) {
    std::string cp;
    ASSERT_TRUE(Utf8ToCp437("Grüße aus Köln, Straße § 5 ¶\r\n\tÄÖÜ", cp));
    EXPECT_EQ(cp,
              "Gr\x81\xE1"
              "e aus K\x94ln, Stra\xE1"
              "e \x15 5 \x14\r\n\t\x8E\x99\x9A");
    EXPECT_EQ(Cp437ToUtf8(cp), "Grüße aus Köln, Straße § 5 ¶\r\n\tÄÖÜ");
}

// In a file, control codes stay control codes; ¶ and § are the exception, so converting back
// must refuse raw DC4 and NAK, which would otherwise return as ¶ and §.
TEST(Utf8Text, ControlCodesStayControlCodes) {
    EXPECT_EQ(Cp437ToUtf8(std::string("\x00\x01\x07\x0C\x1B\x7F", 6)),
              std::string("\x00\x01\x07\x0C\x1B\x7F", 6));
    EXPECT_EQ(Cp437ToUtf8("\x14\x15\xFF"), "¶§\u00A0");
    std::string cp;
    ASSERT_TRUE(Utf8ToCp437(std::string("\x00\x01\x1F\x7F", 4), cp));
    EXPECT_EQ(cp, std::string("\x00\x01\x1F\x7F", 4));
}

TEST(Utf8Text, EveryCodeSurvivesTheWayThroughUtf8ExceptRawDc4AndNak) {
    std::string all;
    for (int c = 0; c < 256; ++c) {
        if (c != 0x14 && c != 0x15) all.push_back(static_cast<char>(c));
    }
    std::string back;
    ASSERT_TRUE(Utf8ToCp437(Cp437ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Utf8Text, RefusesWhatCannotComeBackUnchanged) {
    const char* inputs[] = {
        "Preis: 5 €",    // no code
        "„Zitat“",       // no code
        "Gruß ☺",        // picture of a control code: would be saved as 0x01
        "a\x15z",        // raw NAK: would be saved as §
        "a\x14z",        // raw DC4: would be saved as ¶
        "Gr\xFC\xDF",    // Latin-1, not UTF-8
        "ab\xC3",        // cut inside a character
        "\xED\xA0\x80",  // surrogate
    };
    for (const char* in : inputs) {
        std::string out;
        EXPECT_FALSE(Utf8ToCp437(in, out)) << "input " << ::testing::PrintToString(in);
    }
}

}  // namespace

/*
 * Checks how text is cut into characters, clusters and screen columns. Bytes from 0x80 up can
 * travel in text as escape code points, three bytes long, which both reading functions hand back
 * and EscapedByte turns into the byte again. Malformed UTF-8 yields the replacement character
 * instead, one byte at a time. ClusterLength finds the bytes that belong together, and
 * ClusterWidth then measures that slice.
 */
#include "sys/unicode.h"

#include <gtest/gtest.h>

namespace {

std::string Escaped(uint8_t byte) {
    std::string s;
    AppendTextChar(s, ByteEscape(byte));
    return s;
}

TEST(Unicode, EscapesRoundTripAndAreNoValidUtf8) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string s = Escaped(static_cast<uint8_t>(b));
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(static_cast<uint8_t>(s[0]), 0xED);
        char32_t cp = 0;
        ASSERT_EQ(ReadTextChar(s, cp), 3);
        ASSERT_TRUE(IsByteEscape(cp));
        EXPECT_EQ(EscapedByte(cp), b);
        ASSERT_EQ(ReadTextCharBefore("x" + s, cp), 3);
        EXPECT_EQ(EscapedByte(cp), b);
        // The mark takes two bytes, so a cluster that included it would measure 5.
        EXPECT_EQ(ClusterLength(s + "\xCC\x81"), 3u) << "a mark never joins an escape";
    }
}

TEST(Unicode, BrokenBytesReadAsOneReplacementEach) {
    struct Case {
        std::string text;
        int len;
    };
    // ED A0 80 has the shape of an escape but is none, so reading moves on by one byte instead of
    // three.
    const Case cases[] = {
        {"\x80", 1},     {"\xC3", 1},         {"\xC3(", 1},
        {"\xE2\x82", 1}, {"\xED\xA0\x80", 1}, {"\xF5\x80\x80\x80", 1},
        {"\xC0\xAF", 1},
    };
    for (const Case& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(ReadTextChar(c.text, cp), c.len) << c.text;
        EXPECT_EQ(cp, kReplacementChar);
    }
}

TEST(Unicode, WidthsAndClusters) {
    struct Case {
        const char* text;
        size_t clusterBytes;
        int width;
    };
    const Case cases[] = {
        {"a", 1, 1},
        {"\xC3\xA4", 2, 1},                          // ä
        {"e\xCC\x81x", 3, 1},                        // e + combining acute
        {"\xE2\x82\xAC", 3, 1},                      // €
        {"\xE4\xB8\xAD", 3, 2},                      // 中
        {"\xF0\x9F\x91\x8D", 4, 2},                  // 👍
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 8, 2},  // 👍 with a skin tone
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 8, 2},  // the German flag
        {"\r\n", 2, 1},
        {"\t", 1, 1},
        {"\x01", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClusterLength(c.text), c.clusterBytes) << c.text;
        EXPECT_EQ(ClusterWidth(std::string_view(c.text).substr(0, c.clusterBytes)), c.width)
            << c.text;
    }
    // Six narrow characters and one of 2 columns give 8. The literal is split because \x9F would
    // otherwise swallow the "e" as another hex digit.
    EXPECT_EQ(TextWidth("Gr\xC3\xBC\xC3\x9F"
                        "e \xF0\x9F\x91\x8D"),
              8);
}

TEST(Unicode, WordCharsAreLettersOfEveryScript) {
    for (char32_t cp : {U'a', U'Z', U'ä', U'ß', U'é', U'Ł', U'Ж', U'\u0301'})
        EXPECT_TRUE(IsWordChar(cp));
    for (char32_t cp : {U'1', U' ', U'-', U'€', U'\u201E', ByteEscape(0xE4)})
        EXPECT_FALSE(IsWordChar(cp));
}

}  // namespace

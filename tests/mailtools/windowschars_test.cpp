// The Windows umlauts and the graphics rule, also over texts fed in pieces.
#include "mailtools/windowschars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A byte's index in the first string picks its counterpart in the second: 0xFC stands at index 2,
// so 0x81 is wanted. A byte missing from the first string must come back unchanged.
TEST(WindowsChars, SevenUmlautsMapAndEverythingElseStays) {
    const std::string windows = "\xE4\xF6\xFC\xDF\xC4\xD6\xDC";
    const std::string dos = "\x84\x94\x81\xE1\x8E\x99\x9A";
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<uint8_t>(c);
        const size_t at = windows.find(static_cast<char>(ch));
        const uint8_t want = at == std::string::npos ? ch : static_cast<uint8_t>(dos[at]);
        EXPECT_EQ(WindowsToDosChar(ch), want) << c;
        EXPECT_EQ(IsWindowsUmlaut(ch), at != std::string::npos) << c;
    }
}

TEST(WindowsChars, GraphicsRule) {
    const struct {
        const char* name;
        // Some literals are split before an "e" or a digit: a hex escape takes every hex digit
        // after it, so "\xDFe" would be read as one code.
        std::string text;
        bool graphics;
        bool found;
    } cases[] = {
        {"a Windows word",
         "Gr\xFC\xDF"
         "e\r\n",
         false, true},
        {"an empty text", "", false, false},
        {"one umlaut alone", "\xFC", false, true},
        {"the only umlaut is the last byte", "Gr\xFC", false, true},
        {"plain ASCII", "Hallo Welt, ein ganz normaler Text.\r\n", false, false},
        {"code page 437 umlauts are no Windows codes",
         "Gr\x81\xE1"
         "e",
         false, false},
        {"two equal codes in a row", "Text \xFC\xFC", true, true},
        {"two different codes in a row", "\xC4\xD6", false, true},
        {"a drawn line", "\xC4\xC4\xC4\xC4", true, true},
        {"a box drawn in code page 437", "\xDA\xC4\xC4\xBF\r\n\xB3 x\xB3\r\n\xC0\xC4\xC4\xD9\r\n",
         true, true},
        {"a pair at the end of an eight-byte run", "1234567\xDC\xDC", true, true},
        {"a pair across an eight-byte run",
         "123456\xDC\xDC"
         "12345678",
         true, true},
        {"a pair split by ASCII", "12345678\xDCx\xDC", false, true},
    };
    for (const auto& c : cases) {
        bool found = false;
        EXPECT_EQ(HasGraphicsChars(c.text, found), c.graphics) << c.name;
        EXPECT_EQ(found, c.found) << c.name;

        // Fed a byte at a time: a pair split between two pieces counts the same.
        TGraphicsScanner scanner;
        // The view points at a loop variable that is gone after this step, so the scanner has to
        // remember the previous byte itself to see a pair.
        for (char ch : c.text) scanner.Feed(std::string_view(&ch, 1));
        EXPECT_EQ(scanner.Graphics(), c.graphics) << c.name << " (in pieces)";
        // Once a pair has turned up, Found() of the scanner is left open here; the one-call form
        // above is held to both results.
        if (!c.graphics) {
            EXPECT_EQ(scanner.Found(), c.found) << c.name << " (in pieces)";
        }
    }
}

}  // namespace

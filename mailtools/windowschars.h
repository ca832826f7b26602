// The German umlauts of the Windows character set (Windows-1252, the same codes as Latin-1), and
// the rule that tells a Windows text from one drawn with code page 437 graphics characters.
#pragma once

#include <cstdint>
#include <string_view>

// ä ö ü ß Ä Ö Ü: Windows codes 0xE4 0xF6 0xFC 0xDF 0xC4 0xD6 0xDC to code page 437 0x84 0x94 0x81
// 0xE1 0x8E 0x99 0x9A; every other code comes back unchanged.
[[nodiscard]] uint8_t WindowsToDosChar(uint8_t ch);
[[nodiscard]] inline bool IsWindowsUmlaut(uint8_t ch) { return WindowsToDosChar(ch) != ch; }

// The graphics rule over a text fed in pieces of any size. In code page 437 the Windows umlaut
// codes are box-drawing and mathematical signs, and drawn lines repeat them: two equal umlaut
// codes in a row, anywhere, mark a graphics text. Found tells whether any umlaut code was seen.
class TGraphicsScanner {
public:
    void Feed(std::string_view piece);
    // Once true, further pieces change nothing and may be left out.
    [[nodiscard]] bool Graphics() const { return graphics_; }
    [[nodiscard]] bool Found() const { return found_; }

private:
    bool graphics_ = false;
    bool found_ = false;
    int last_ = -1;  // the last code of the previous piece
};

// The rule over a whole text: true for a graphics text; found as above (when the answer is true,
// found is true too).
[[nodiscard]] bool HasGraphicsChars(std::string_view text, bool& found);

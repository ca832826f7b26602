/*
 * Translates between characters and Alt key codes, which carry a scan code in the high byte and
 * zero in the low byte, and finds the character a key event types.
 */
#include <cstring>

#include "sys/cp437.h"
#include "tv/event.h"
#include "tv/types.h"

namespace {
// PC scan codes of the letters A-Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

uint16_t GetAltCode(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // 'a' is upper-cased first, so both 'a' and 'A' give 0x1E00.
    if (c >= 'A' && c <= 'Z') return static_cast<uint16_t>(kLetterScan[c - 'A'] << 8);
    if (c >= '1' && c <= '9') return static_cast<uint16_t>(kbAlt1 + ((c - '1') << 8));
    if (c == '0') return kbAlt0;
    return 0;
}

char GetAltChar(uint16_t keyCode) {
    if ((keyCode & 0xFF) != 0) return 0;
    uint8_t scan = keyCode >> 8;
    for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
    if (keyCode >= kbAlt1 && keyCode <= 0x8000)
        return static_cast<char>('1' + ((keyCode - kbAlt1) >> 8));
    if (keyCode == kbAlt0) return '0';
    return 0;
}

char32_t TypedChar(const TKeyDownEvent& key) {
    // A character already in the event wins. Otherwise kbGlyphScan lets even codes below 0x20
    // through as glyphs, while other codes count only with scan code 0 and outside the control
    // range.
    if (key.Char != 0) return key.Char;
    const uint8_t code = key.CharCode();
    if (key.ScanCode() == kbGlyphScan && code != 0) return Cp437ToUnicode(code);
    if (key.ScanCode() != 0 || code < 0x20 || code == 0x7F) return 0;
    return Cp437ToUnicode(code);
}

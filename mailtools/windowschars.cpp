/*
 * Translates single character codes and looks for two equal umlaut codes side by side. The scanner
 * carries its last code and its two answers from one piece to the next, so a pair split between
 * pieces still counts.
 */
#include "mailtools/windowschars.h"

#include <cstring>

uint8_t WindowsToDosChar(uint8_t ch) {
    switch (ch) {
        case 0xE4:
            return 0x84;
        case 0xF6:
            return 0x94;
        case 0xFC:
            return 0x81;
        case 0xDF:
            return 0xE1;
        case 0xC4:
            return 0x8E;
        case 0xD6:
            return 0x99;
        case 0xDC:
            return 0x9A;
        default:
            return ch;
    }
}

void TGraphicsScanner::Feed(std::string_view piece) {
    const auto* p = reinterpret_cast<const uint8_t*>(piece.data());
    const uint8_t* const end = p + piece.size();
    while (p < end && !graphics_) {
        // Most texts are mostly ASCII, and no umlaut code is: eight bytes at a time past them.
        if (end - p >= 8) {
            uint64_t word;
            // Copied rather than read through a cast pointer, since p may stand at any alignment.
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080u) == 0) {
                p += 8;
                // The skipped bytes part the codes around them, so an umlaut before them must not
                // pair with one behind; -1 equals no code.
                last_ = -1;
                continue;
            }
        }
        const uint8_t c = *p++;
        if (IsWindowsUmlaut(c)) {
            found_ = true;
            if (c == last_) graphics_ = true;
        }
        last_ = c;
    }
}

bool HasGraphicsChars(std::string_view text, bool& found) {
    TGraphicsScanner scanner;
    scanner.Feed(text);
    found = scanner.Found();
    return scanner.Graphics();
}

/*
 * Brings spelling variants of a word to one form. The code page 437 umlauts and sharp s turn into
 * two letters each, a word without small letters is lowered, and the first letter is raised last,
 * after the lowering. "HAUS", "haus" and "Haus" thus come out as "Haus", while mixed case further
 * inside a word stays.
 */
#include "spell/normalize.h"

#include <cstdint>

size_t NormalizeInto(std::string_view word, char* out) {
    size_t n = 0;
    bool hasLower = false;
    const size_t take = word.size() < 80 ? word.size() : 80;
    for (size_t i = 0; i < take; ++i) {
        const auto c = static_cast<uint8_t>(word[i]);
        const char* pair = nullptr;
        switch (c) {
            case 0x84:
                pair = "ae";
                break;
            case 0x8E:
                pair = "Ae";
                break;
            case 0x94:
                pair = "oe";
                break;
            case 0x99:
                pair = "Oe";
                break;
            case 0x81:
                pair = "ue";
                break;
            case 0x9A:
                pair = "Ue";
                break;
            case 0xE1:
                pair = "ss";
                break;
            default:
                break;
        }
        if (pair) {
            out[n++] = pair[0];
            out[n++] = pair[1];
            // Each pair holds a small letter, even those for capital umlauts, so one such code
            // keeps the word from being lowered: 0x9A and "BER" give "UeBER".
            hasLower = true;
        } else {
            out[n++] = static_cast<char>(c);
            hasLower = hasLower || (c >= 'a' && c <= 'z');
        }
    }
    // A word without small letters (an abbreviation written in capitals) is kept in small
    // letters; every other code moves along with them, which stored files rely on.
    if (!hasLower)
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(out[i]) + 32));
    if (n > 0 && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
    return n;
}

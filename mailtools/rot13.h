// Rot13: the Latin letters turned by 13 places, which scrambles and unscrambles alike.
#pragma once

#include <cstdint>

class TEditableText;

// a-z and A-Z turned by 13 places within their case; every other code unchanged.
[[nodiscard]] constexpr uint8_t Rot13(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>('a' + (c - 'a' + 13) % 26);
    if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>('A' + (c - 'A' + 13) % 26);
    return c;
}

// Turns the selected characters in place (the text keeps its length and its lines), drops the
// selection leaving the cursor at the end it was at, and marks the text changed. Without a
// selection nothing happens.
void Rot13Selection(TEditableText& editor);

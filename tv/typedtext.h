// What a typed or pasted character puts into a text.
#pragma once

#include <string>

#include "tv/event.h"

struct TTypedText {
    std::string Bytes;
    // The character has no code page 437 code and a stand-in went in its place.
    bool Replaced = false;
};

// The bytes of the character a typed key carries: as UTF-8 for a text that holds UTF-8 bytes,
// otherwise its code page 437 code, or for a character code page 437 lacks the replacement the
// file-loading question offers (€ EUR, „ ", – -, … ...), '?' where there is none. A key without
// a Unicode value types its code page 437 code.
[[nodiscard]] TTypedText TypedText(const TKeyDownEvent& key, bool utf8);

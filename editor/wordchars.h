// The characters that make up words: A-Z, a-z and the German letters ä ö ü Ä Ö Ü ß (code page
// 437). Digits, the underscore and everything else separate words.
#pragma once

#include <array>
#include <cstdint>

namespace wordchars_detail {
constexpr std::array<bool, 256> Make() {
    std::array<bool, 256> set{};
    for (int c = 'A'; c <= 'Z'; ++c) set[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) set[c] = true;
    for (int c : {0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1}) set[c] = true;
    return set;
}
}  // namespace wordchars_detail

// WordChars[c]: c belongs to a word.
inline constexpr std::array<bool, 256> WordChars = wordchars_detail::Make();

// Character steps over any text that offers Length(), At(p) and CopyOut(p, n, dest): the editor's
// gap buffer, or a text seen through a change not yet made (what a replace-all run checks its
// whole words against). One definition, so that both agree byte for byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "sys/unicode.h"

namespace charsteps {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;

// The code point at p and its length in bytes (0 at the end).
template <class Text>
int ReadChar(const Text& text, uint32_t p, char32_t& c) {
    const uint32_t length = text.Length();
    if (p >= length) {
        c = 0;
        return 0;
    }
    const uint8_t b = text.At(p);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    char bytes[4];
    const uint32_t n = std::min<uint32_t>(4, length - p);
    text.CopyOut(p, n, bytes);
    return ReadTextChar(std::string_view(bytes, n), c);
}

// One grapheme cluster on; a CR LF pair is one step.
template <class Text>
uint32_t NextChar(const Text& text, uint32_t p) {
    const uint32_t length = text.Length();
    if (p >= length) return length;
    // Two ASCII characters always have a boundary between them, but for CR LF.
    const uint8_t b = text.At(p);
    if (b < 0x80 && b != CR && (p + 1 == length || text.At(p + 1) < 0x80)) return p + 1;
    char32_t c = 0;
    p += static_cast<uint32_t>(ReadChar(text, p, c));
    int32_t state = 0;
    while (p < length) {
        char32_t next = 0;
        const int len = ReadChar(text, p, next);
        if (IsClusterBreak(c, next, state)) break;
        p += static_cast<uint32_t>(len);
        c = next;
    }
    return p;
}

template <class Text>
uint32_t PrevChar(const Text& text, uint32_t p) {
    p = std::min(p, static_cast<uint32_t>(text.Length()));
    if (p == 0) return 0;
    const uint8_t before = text.At(p - 1);
    if (before < 0x80 && before != LF) return p - 1;
    if (before == LF) return p >= 2 && text.At(p - 2) == CR ? p - 2 : p - 1;
    // Clusters are found walking forward from a place that surely starts one: an ASCII character
    // other than LF (a cluster boundary lies before it), or the start of the text.
    constexpr uint32_t kLookBack = 256;
    const uint32_t floor = p > kLookBack ? p - kLookBack : 0;
    uint32_t q = p - 1;
    while (q > floor && !(text.At(q) < 0x80 && text.At(q) != LF)) --q;
    // Without such a place near, a code point's start is taken.
    while (q > 0 && (text.At(q) & 0xC0) == 0x80) --q;
    uint32_t start = q;
    while (q < p) {
        start = q;
        q = NextChar(text, q);
    }
    return start;
}

// The character at p belongs to a word (a letter or a mark).
template <class Text>
bool IsWordAt(const Text& text, uint32_t p) {
    char32_t c = 0;
    return ReadChar(text, p, c) > 0 && IsWordChar(c);
}

}  // namespace charsteps

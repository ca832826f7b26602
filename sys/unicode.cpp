#include "sys/unicode.h"

#include <utf8proc.h>

namespace {
// The one UTF-8 decoder. Escapes: the surrogates that stand for bytes of a file are characters
// (the program's inner form); everything else is strict UTF-8.
template <bool Escapes>
int Decode(std::string_view s, char32_t& cp) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<uint8_t>(s[0]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int len;
    char32_t value;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, value = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, value = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, value = b0 & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    for (int i = 1; i < len; ++i) {
        if (static_cast<size_t>(i) >= s.size()) return 0;
        const auto b = static_cast<uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80) return -1;
        value = (value << 6) | (b & 0x3F);
        // Refuse overlong forms, surrogates and values past U+10FFFF as soon as the second byte
        // shows them, so an incomplete prefix that can never be valid is not waited for.
        if (i == 1) {
            const char32_t lowest = value << (6 * (len - 2));
            const char32_t highest = lowest | ((char32_t{1} << (6 * (len - 2))) - 1);
            if (highest < min || lowest > 0x10FFFF) return -1;
            if (!Escapes && lowest >= 0xD800 && highest <= 0xDFFF) return -1;
        }
    }
    if (Escapes && value >= 0xD800 && value <= 0xDFFF && !IsByteEscape(value)) return -1;
    cp = value;
    return len;
}
}  // namespace

int DecodeUtf8(std::string_view s, char32_t& cp) { return Decode<false>(s, cp); }

int ReadTextChar(std::string_view s, char32_t& cp) {
    const int len = Decode<true>(s, cp);
    if (len > 0 || s.empty()) return len;
    cp = kReplacementChar;
    return 1;
}

int ReadTextCharBefore(std::string_view s, char32_t& cp) {
    if (s.empty()) return 0;
    // A character is at most four bytes; look for its lead byte among the last four.
    const size_t limit = s.size() < 4 ? s.size() : 4;
    for (size_t back = 1; back <= limit; ++back) {
        const auto b = static_cast<uint8_t>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        char32_t value = 0;
        const int len = ReadTextChar(s.substr(s.size() - back), value);
        if (static_cast<size_t>(len) == back) {
            cp = value;
            return len;
        }
        break;
    }
    cp = static_cast<uint8_t>(s.back()) < 0x80 ? static_cast<uint8_t>(s.back()) : kReplacementChar;
    return 1;
}

void AppendTextChar(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string TextChars(std::string_view s) {
    std::u32string out;
    while (!s.empty()) {
        char32_t c = 0;
        const int len = ReadTextChar(s, c);
        out.push_back(c);
        s.remove_prefix(static_cast<size_t>(len));
    }
    return out;
}

std::string CharsText(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars) AppendTextChar(out, c);
    return out;
}

size_t CountChars(std::string_view s) {
    size_t n = 0;
    char32_t cp = 0;
    for (size_t pos = 0; pos < s.size(); ++n)
        pos += static_cast<size_t>(ReadTextChar(s.substr(pos), cp));
    return n;
}

int CharWidth(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F || IsByteEscape(cp)) return 1;
    if (cp < 0x7F) return 1;
    const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp));
    if (width >= 2) return 2;
    if (width == 1) return 1;
    // utf8proc gives 0 to marks, joiners and format characters, but also to C1 controls and
    // unassigned code points, which the screen draws as a glyph of one cell.
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_CF:
            return 0;
        default:
            return 1;
    }
}

char32_t UpperChar(char32_t cp) {
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 0x20 : cp;
    if (IsByteEscape(cp) || cp > 0x10FFFF) return cp;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
}

bool IsLetter(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    if (IsByteEscape(cp)) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
            return true;
        default:
            return false;
    }
}

bool IsMark(char32_t cp) {
    if (cp < 0x300 || IsByteEscape(cp)) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
            return true;
        default:
            return false;
    }
}

bool IsClusterBreak(char32_t before, char32_t after, int32_t& state) {
    // Escapes stand for single bytes: each is a cluster of its own.
    if (IsByteEscape(before) || IsByteEscape(after)) {
        state = 0;
        return true;
    }
    // The common case of two ASCII characters that are not CR LF needs no table.
    if (before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n')) {
        state = 0;
        return true;
    }
    return utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                            static_cast<utf8proc_int32_t>(after), &state);
}

size_t ClusterLength(std::string_view s) {
    if (s.empty()) return 0;
    char32_t before = 0;
    size_t pos = static_cast<size_t>(ReadTextChar(s, before));
    int32_t state = 0;
    while (pos < s.size()) {
        char32_t after = 0;
        const int len = ReadTextChar(s.substr(pos), after);
        if (IsClusterBreak(before, after, state)) break;
        pos += static_cast<size_t>(len);
        before = after;
    }
    return pos;
}

int ClusterWidth(std::string_view cluster) {
    char32_t cp = 0;
    if (ReadTextChar(cluster, cp) == 0) return 0;
    int width = CharWidth(cp);
    // A lone mark or joiner still needs a cell to be seen.
    if (width == 0) width = 1;
    // A pair of regional indicators is a flag, drawn as one wide picture.
    if (cp >= 0x1F1E6 && cp <= 0x1F1FF && cluster.size() >= 8) width = 2;
    // An emoji presentation selector makes a narrow symbol wide.
    if (width == 1 && cluster.find("\xEF\xB8\x8F") != std::string_view::npos) width = 2;
    return width;
}

int TextWidth(std::string_view s) {
    int width = 0;
    while (!s.empty()) {
        const size_t len = ClusterLength(s);
        width += ClusterWidth(s.substr(0, len));
        s.remove_prefix(len);
    }
    return width;
}

size_t FitWidth(std::string_view s, int cells) {
    size_t end = 0;
    int width = 0;
    while (end < s.size()) {
        const size_t len = ClusterLength(s.substr(end));
        width += ClusterWidth(s.substr(end, len));
        if (width > cells) break;
        end += len;
    }
    return end;
}

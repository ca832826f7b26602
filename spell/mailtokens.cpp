/*
 * Finds what a word check passes over in a mail: tokens within one line, and the signature at the
 * foot of the text. FindMailTokens goes through a line from left to right and lets '<', ':', 'w'
 * or '@' set off a test. A token found by ':' or '@' begins before that character, so those
 * branches look back and settle any overlap with ranges already written, which keeps the output
 * ascending and disjoint. FindSignature treats two pieces of text as one run of offsets. Neither
 * keeps state between calls.
 */
#include "spell/mailtokens.h"

#include <algorithm>
#include <cstring>

namespace {
bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsAsciiAlnum(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// Characters of an address's local part or host (any non-ASCII byte too: names with umlauts).
bool IsAddressChar(uint8_t c) {
    return IsAsciiAlnum(c) || c >= 0x80 || std::strchr("._%+-=~!#$&'*/?^`{|}", c) != nullptr;
}
bool IsHostChar(uint8_t c) { return IsAsciiAlnum(c) || c >= 0x80 || c == '.' || c == '-'; }

uint32_t UpToSpace(std::string_view line, size_t p) {
    while (p < line.size() && !IsSpace(static_cast<uint8_t>(line[p]))) ++p;
    return static_cast<uint32_t>(p);
}

// The letters in what must be small: only the text's side is folded, by setting bit 0x20, which
// '.' and ':' already have. p must not exceed s.size(), or the unsigned subtraction wraps.
bool StartsWithIgnoringCase(std::string_view s, size_t p, std::string_view what) {
    if (s.size() - p < what.size()) return false;
    for (size_t i = 0; i < what.size(); ++i)
        if ((s[p + i] | 0x20) != what[i]) return false;
    return true;
}
}  // namespace

void FindMailTokens(std::string_view line, std::vector<TTokenRange>& out) {
    out.clear();
    const auto at = [&](size_t i) { return static_cast<uint8_t>(line[i]); };
    size_t p = 0;
    while (p < line.size()) {
        const uint8_t c = at(p);
        if (c == '<') {
            const size_t close = line.find('>', p + 1);
            if (close != std::string_view::npos) {
                out.push_back({static_cast<uint32_t>(p), static_cast<uint32_t>(close + 1)});
                p = close + 1;
                continue;
            }
        } else if (c == ':' && line.compare(p, 3, "://") == 0) {
            size_t s = p;
            while (s > 0 && (IsAsciiAlnum(at(s - 1)) || at(s - 1) == '+' || at(s - 1) == '.' ||
                             at(s - 1) == '-'))
                --s;
            if (s < p) {
                const uint32_t end = UpToSpace(line, p);
                // A scheme may follow text the range already holds ("<http://…>" is one).
                if (!out.empty() && out.back().End > s) s = out.back().Start;
                while (!out.empty() && out.back().Start >= s) out.pop_back();
                out.push_back({static_cast<uint32_t>(s), end});
                p = end;
                continue;
            }
        } else if ((c | 0x20) == 'w' && (p == 0 || !IsAddressChar(at(p - 1))) &&
                   StartsWithIgnoringCase(line, p, "www.") && p + 4 < line.size() &&
                   IsHostChar(at(p + 4))) {
            const uint32_t end = UpToSpace(line, p);
            out.push_back({static_cast<uint32_t>(p), end});
            p = end;
            continue;
        } else if (c == '@' && p > 0 && p + 1 < line.size() && IsAddressChar(at(p - 1)) &&
                   IsHostChar(at(p + 1))) {
            size_t s = p;
            while (s > 0 && IsAddressChar(at(s - 1))) --s;
            // ':' is no address character, so the walk back stops right behind "mailto:" and the
            // prefix has to be added here.
            if (s >= 7 && StartsWithIgnoringCase(line, s - 7, "mailto:")) s -= 7;
            size_t e = p + 1;
            while (e < line.size() && IsHostChar(at(e))) ++e;
            while (!out.empty() && out.back().Start >= s) out.pop_back();
            // In "a@b@c" the first '@' stores [0, 3) and the second looks back to 2; starting at 3
            // instead keeps the two ranges apart.
            if (!out.empty() && out.back().End > s) s = out.back().End;
            out.push_back({static_cast<uint32_t>(s), static_cast<uint32_t>(e)});
            p = e;
            continue;
        }
        ++p;
    }
}

uint32_t FindSignature(std::span<const uint8_t> before, std::span<const uint8_t> after,
                       uint32_t from, uint32_t to) {
    // Offsets run on from one piece to the next. The length also stands for "nothing found", which
    // no hit can equal, as a separator needs three characters.
    const auto length = static_cast<uint32_t>(before.size() + after.size());
    to = std::min(to, length);
    const auto at = [&](uint32_t i) -> uint8_t {
        return i < before.size() ? before[i] : after[i - before.size()];
    };
    // A line "-- ": after a line end (or at the start), then its end or the text's end.
    const auto isSeparator = [&](uint32_t p) {
        // The character before p is read even when it lies before from, so a search begun in
        // mid-line does not take a "-- " there for a line of its own.
        if (p > 0 && at(p - 1) != '\r' && at(p - 1) != '\n') return false;
        if (p + 3 > length || at(p) != '-' || at(p + 1) != '-' || at(p + 2) != ' ') return false;
        return p + 3 == length || at(p + 3) == '\r' || at(p + 3) == '\n';
    };
    // Candidates are found by searching each piece for '-' (memchr is far faster than a search
    // for "-- ", and prose holds few hyphens), and the few that straddle the gap one by one.
    const auto search = [&](std::span<const uint8_t> piece, uint32_t offset) -> uint32_t {
        const uint32_t first = std::max(from, offset);
        const auto last = static_cast<uint32_t>(std::min<uint64_t>(to, offset + piece.size()));
        size_t i = first - offset;
        // When to lies before this piece, last is below offset and the subtraction would wrap; a
        // stop of 0 skips the loop.
        const size_t stop = last > offset ? last - offset : 0;
        while (i < stop) {
            const void* hit = std::memchr(piece.data() + i, '-', stop - i);
            if (!hit) break;
            const auto pos = static_cast<size_t>(static_cast<const uint8_t*>(hit) - piece.data());
            if (pos >= stop) break;
            if (isSeparator(static_cast<uint32_t>(offset + pos)))
                return static_cast<uint32_t>(offset + pos);
            i = pos + 1;
        }
        return length;
    };
    if (from >= to) return length;
    const auto gap = static_cast<uint32_t>(before.size());
    if (from < gap) {
        const uint32_t hit = search(before, 0);
        if (hit < length) return hit;
        for (uint32_t p = gap >= 2 ? gap - 2 : 0; p < gap && p < to; ++p)
            if (p >= from && isSeparator(p)) return p;
    }
    return search(after, gap);
}

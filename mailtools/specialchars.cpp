#include "mailtools/specialchars.h"

#include <algorithm>
#include <span>
#include <string>

#include "editor/editabletext.h"
#include "editor/progress.h"
#include "editor/quotedline.h"
#include "mailtools/textreplace.h"
#include "sys/textfile_runs.h"

namespace {

constexpr uint8_t kSpecialLead = 0xC3;

// The bar moves once every so many lines.
constexpr uint32_t ProgressLines = 4096;

// Walks the German special characters of the text that the quote option leaves in, in order,
// calling visit(p, c) for each (c ä, Ä …, at p, two bytes long); stops when visit answers false.
// Lines left out are skipped whole. All seven are two UTF-8 bytes with the lead byte 0xC3.
template <typename Visit>
void WalkCheckedChars(const TEditableText& editor, bool skipQuotes, TProgressScope& progress,
                      Visit visit) {
    const uint32_t len = editor.BufLen();
    uint32_t lines = 0;
    for (uint32_t s = 0; s < len;) {
        const uint32_t e = editor.LineEnd(s);
        int64_t at = 0;
        // A line of one character is never a quote, also when that character is '>'.
        const bool skip = skipQuotes && e - s >= 2 && HoldsQuoteMark(editor, s, e - 1, at);
        if (!skip) {
            for (int64_t p = s; p + 1 < e;) {
                p = editor.ScanChar(kSpecialLead, static_cast<uint32_t>(p), e - 2);
                if (p < 0) break;
                const auto pos = static_cast<uint32_t>(p);
                const char32_t c = 0xC0 | (editor.BufChar(pos + 1) & 0x3F);
                if (IsSpecialChar(c) && (editor.BufChar(pos + 1) & 0xC0) == 0x80 && !visit(pos, c))
                    return;
                ++p;
            }
        }
        if (++lines % ProgressLines == 0) progress.Step(len, e);
        const uint32_t next = editor.NextLine(s);
        if (next <= s) break;
        s = next;
    }
}

}  // namespace

std::string_view SpecialCharReplacement(char32_t c) {
    switch (c) {
        case U'ä':
            return "ae";
        case U'Ä':
            return "Ae";
        case U'ö':
            return "oe";
        case U'Ö':
            return "Oe";
        case U'ü':
            return "ue";
        case U'Ü':
            return "Ue";
        case U'ß':
            return "ss";
        default:
            return {};
    }
}

// The special characters are two bytes of 0x80 and up, which a text holds few of: the text is
// searched for those as stored, fast enough for a text of gigabytes before quitting, and only
// the line of a hit is looked at as a whole.
bool FindSpecialChars(const TEditableText& editor, bool skipQuotes) {
    TProgressScope progress(editor.Context(), "Suche Sonderzeichen...");
    constexpr size_t kProgressBytes = 16 << 20;
    uint32_t base = 0;
    uint32_t checkedTo = 0;  // positions before it lie in a line left out
    for (const std::span<const uint8_t> part : {editor.TextBeforeGap(), editor.TextAfterGap()}) {
        for (size_t from = 0; from < part.size(); from += kProgressBytes) {
            const uint8_t* begin = part.data();
            const uint8_t* end = begin + std::min(part.size(), from + kProgressBytes);
            for (const uint8_t* p = begin + from; (p = FindHigh(p, end)) != end; ++p) {
                const auto at = static_cast<uint32_t>(base + (p - begin));
                if (at < checkedTo || *p != kSpecialLead) continue;
                const uint8_t next = editor.BufChar(at + 1);
                if ((next & 0xC0) != 0x80 || !IsSpecialChar(0xC0 | (next & 0x3F))) continue;
                const uint32_t s = editor.LineStart(at);
                const uint32_t e = editor.LineEnd(at);
                int64_t mark = 0;
                // A line of one character is never a quote, also when that character is '>'.
                if (!(skipQuotes && e - s >= 2 && HoldsQuoteMark(editor, s, e - 1, mark)))
                    return true;
                checkedTo = e;
            }
            progress.Step(editor.BufLen(), base + (end - begin));
        }
        base += static_cast<uint32_t>(part.size());
    }
    return false;
}

bool ReplaceSpecialChars(TEditableText& editor, bool skipQuotes) {
    TProgressScope progress(editor.Context(), "Ersetze Sonderzeichen...");
    // The stretch from the first to the last replaced character is rebuilt and put back in one
    // piece: one change of the text instead of one for every character.
    int64_t first = -1;
    uint32_t last = 0;
    WalkCheckedChars(editor, skipQuotes, progress, [&](uint32_t p, char32_t) {
        if (first < 0) first = p;
        last = p + 1;
        return true;
    });
    if (first < 0) return true;
    const auto start = static_cast<uint32_t>(first);
    std::string old = editor.GetText(start, last + 1);
    std::string text;
    text.reserve(old.size() + old.size() / 8);
    // Characters in lines left out are copied unchanged: only the walk's characters are replaced.
    uint32_t copied = start;
    WalkCheckedChars(editor, skipQuotes, progress, [&](uint32_t p, char32_t c) {
        if (p < start) return true;
        if (p > last) return false;
        text.append(old, copied - start, p - copied);
        text += SpecialCharReplacement(c);
        copied = p + 2;
        return true;
    });
    editor.Lock();
    const bool ok = ReplaceRange(editor, start, last + 1, text);
    editor.Unlock();
    return ok;
}

#include "mailtools/specialchars.h"

#include <algorithm>
#include <span>
#include <string>

#include "editor/progress.h"
#include "editor/quotedline.h"
#include "editor/texteditor.h"
#include "mailtools/textreplace.h"
#include "sys/textfile_runs.h"

namespace {

// The bar moves once every so many lines.
constexpr uint32_t ProgressLines = 4096;

// Walks the characters of the text that the quote option leaves in, in order, calling visit(p, c)
// for each; stops when visit answers false. Lines left out are skipped whole.
template <typename Visit>
void WalkCheckedChars(const TTextEditor& editor, bool skipQuotes, TProgressScope& progress,
                      Visit visit) {
    const uint32_t len = editor.BufLen;
    uint32_t lines = 0;
    for (uint32_t s = 0; s < len;) {
        const uint32_t e = editor.LineEnd(s);
        int64_t at = 0;
        // A line of one character is never a quote, also when that character is '>'.
        const bool skip = skipQuotes && e - s >= 2 && HoldsQuoteMark(editor, s, e - 1, at);
        if (!skip) {
            for (uint32_t p = s; p < e; ++p)
                if (!visit(p, editor.BufChar(p))) return;
        }
        if (++lines % ProgressLines == 0) progress.Step(len, e);
        const uint32_t next = editor.NextLine(s);
        if (next <= s) break;
        s = next;
    }
}

}  // namespace

std::string_view SpecialCharReplacement(uint8_t ch) {
    switch (ch) {
        case 0x84:
            return "ae";
        case 0x8E:
            return "Ae";
        case 0x94:
            return "oe";
        case 0x99:
            return "Oe";
        case 0x81:
            return "ue";
        case 0x9A:
            return "Ue";
        case 0xE1:
            return "ss";
        default:
            return {};
    }
}

// The special characters are bytes of 0x80 and up, which a text holds few of: the text is
// searched for those as stored, fast enough for a text of gigabytes before quitting, and only
// the line of a hit is looked at as a whole.
bool FindSpecialChars(const TTextEditor& editor, bool skipQuotes) {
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
                if (at < checkedTo || !IsSpecialChar(*p)) continue;
                const uint32_t s = editor.LineStart(at);
                const uint32_t e = editor.LineEnd(at);
                int64_t mark = 0;
                // A line of one character is never a quote, also when that character is '>'.
                if (!(skipQuotes && e - s >= 2 && HoldsQuoteMark(editor, s, e - 1, mark)))
                    return true;
                checkedTo = e;
            }
            progress.Step(editor.BufLen, base + (end - begin));
        }
        base += static_cast<uint32_t>(part.size());
    }
    return false;
}

bool ReplaceSpecialChars(TTextEditor& editor, bool skipQuotes) {
    TProgressScope progress(editor.Context(), "Ersetze Sonderzeichen...");
    // The stretch from the first to the last replaced character is rebuilt and put back in one
    // piece: one change of the text instead of one for every character.
    int64_t first = -1;
    uint32_t last = 0;
    WalkCheckedChars(editor, skipQuotes, progress, [&](uint32_t p, uint8_t c) {
        if (IsSpecialChar(c)) {
            if (first < 0) first = p;
            last = p;
        }
        return true;
    });
    if (first < 0) return true;
    const auto start = static_cast<uint32_t>(first);
    std::string old = editor.GetText(start, last + 1);
    std::string text;
    text.reserve(old.size() + old.size() / 8);
    // Characters in lines left out are copied unchanged: only the walk's characters are replaced.
    uint32_t copied = start;
    WalkCheckedChars(editor, skipQuotes, progress, [&](uint32_t p, uint8_t c) {
        if (p < start) return true;
        if (p > last) return false;
        const std::string_view r = SpecialCharReplacement(c);
        if (r.empty()) return true;
        text.append(old, copied - start, p - copied);
        text += r;
        copied = p + 1;
        return true;
    });
    editor.Lock();
    const bool ok = ReplaceRange(editor, start, last + 1, text);
    editor.Unlock();
    return ok;
}

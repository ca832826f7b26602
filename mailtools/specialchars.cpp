#include "mailtools/specialchars.h"

#include <string>

#include "editor/progress.h"
#include "editor/quotedline.h"
#include "editor/texteditor.h"
#include "mailtools/textreplace.h"

namespace {

constexpr uint8_t kSpecialLead = 0xC3;

// The bar moves once every so many lines.
constexpr uint32_t ProgressLines = 4096;

// Walks the German special characters of the text that the quote option leaves in, in order,
// calling visit(p, c) for each (c ä, Ä …, at p, two bytes long); stops when visit answers false.
// Lines left out are skipped whole. All seven are two UTF-8 bytes with the lead byte 0xC3.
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

bool FindSpecialChars(const TTextEditor& editor, bool skipQuotes) {
    TProgressScope progress(editor.Context(), "Suche Sonderzeichen...");
    bool found = false;
    WalkCheckedChars(editor, skipQuotes, progress, [&](uint32_t, char32_t) {
        found = true;
        return false;
    });
    return found;
}

bool ReplaceSpecialChars(TTextEditor& editor, bool skipQuotes) {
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

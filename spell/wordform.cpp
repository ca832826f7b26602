#include "spell/wordform.h"

#include <string>

#include "spell/secondopinion.h"
#include "sys/unicode.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsCapital(char32_t c) { return IsLetter(c) && UpperChar(c) == c; }
bool IsSmall(char32_t c) { return IsLetter(c) && UpperChar(c) != c; }

// Up to five capitals, a plural s allowed behind them: longer words in capitals are written so
// for emphasis ("WICHTIG") and are checked as words.
bool IsAbbreviation(const std::u32string& w) {
    size_t n = w.size();
    if (n > 2 && w.back() == U's') --n;
    if (n < 2 || n > 5) return false;
    for (size_t i = 0; i < n; ++i)
        if (!IsCapital(w[i])) return false;
    return true;
}

// A capital, small letters, then a capital again: "PostgreSQL", "JavaScript", "McDonald". A
// shift key held too long ("HAllo") or pressed early ("hAllo") does not make this form.
bool IsCamelCase(const std::u32string& w) {
    if (w.size() < 3 || !IsCapital(w[0]) || !IsSmall(w[1])) return false;
    for (size_t i = 2; i < w.size(); ++i)
        if (IsCapital(w[i]) && IsSmall(w[i - 1])) return true;
    return false;
}

}  // namespace

bool PassesByForm(std::string_view word, const TWordSurroundings& around, TSecondOpinion* second) {
    // Digits are no word characters: "IPv6" reaches the check as "IPv", "3-teilig" as "teilig".
    // Nor is '_', which joins names ("en_US"), nor the point of a file name's extension or of a
    // host name ("brief.txt", "heise.de"), which has no space behind it: neither the name before
    // it ("config.yaml") nor the extension is a word of the text. A sentence run on without a
    // space goes on with a capital, which is still checked.
    const std::u32string w = TextChars(word);
    if (w.empty()) return false;
    const bool smallNext = around.AfterThat >= 'a' && around.AfterThat <= 'z';
    if (IsDigit(around.Before) || IsDigit(around.After) || around.Before == '_' ||
        around.After == '_' || (around.Before == '-' && IsDigit(around.BeforeThat)) ||
        (around.Before == '.' && IsAlnum(around.BeforeThat) && !IsCapital(w[0])) ||
        (around.After == '.' && (smallNext || IsDigit(around.AfterThat))))
        return true;
    if (IsAbbreviation(w) || IsCamelCase(w)) return true;
    if (!second) return false;
    if (second->KnowsAsCompound(word)) return true;
    // Hunspell knows "Transaktions-" and "-bit" though not "Transaktions" and "bit" alone.
    std::string hyphenated;
    if (around.After == '-') {
        hyphenated.assign(word).push_back('-');
        if (second->Knows(hyphenated)) return true;
    }
    if (around.Before == '-') {
        hyphenated.assign(1, '-').append(word);
        if (second->Knows(hyphenated)) return true;
    }
    return false;
}

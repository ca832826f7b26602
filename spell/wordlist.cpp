/*
 * Trims the blanks around a word-list line and converts the rest to code page 437, reporting blank
 * and unconvertible lines separately.
 */
#include "spell/wordlist.h"

#include "sys/cp437.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

TWordListLine WordListWord(std::string_view line, std::string& word) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    // Cleared before the empty test, so a blank line leaves no earlier word behind.
    word.clear();
    if (line.empty()) return TWordListLine::Empty;
    return Utf8ToCp437(line, word) ? TWordListLine::Word : TWordListLine::NotCp437;
}

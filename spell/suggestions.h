// Corrections for a word: Hunspell's suggestions merged with the words of the user's dictionary
// that are closest to it in edit distance, so that a learned name is proposed too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TDictionary;
class TSecondOpinion;

constexpr size_t kMaxSuggestions = 10;

struct TCloseWord {
    std::string Word;  // as the dictionary holds it (normalised, code page 437)
    int Distance = 0;
};

// The dictionary's words within maxDistance edits (a letter inserted, dropped, changed, or two
// neighbours swapped) of the normalised word that begin with its first or its second letter (a
// typo seldom hits the first one), closest first, at most max of them.
std::vector<TCloseWord> ClosestWords(const TDictionary& dictionary, std::string_view normalized,
                                     int maxDistance, size_t max);

// The edit distance of a and b, or limit + 1 when it is larger than limit.
int EditDistance(std::string_view a, std::string_view b, int limit);

// Up to max corrections for the word (UTF-8), best first, in UTF-8. Words whose distance to the
// word is smaller come first (ä and ae, ß and ss count as the same, as in the dictionary); of
// equal ones, Hunspell's come in its order before the dictionary's; a word whose twin with ß for ss
// or ss for ß Hunspell knows (TSecondOpinion::SharpSTwin) gets that twin first. second may be
// null.
std::vector<std::string> Suggestions(const TDictionary& dictionary, TSecondOpinion* second,
                                     std::string_view word, size_t max = kMaxSuggestions);

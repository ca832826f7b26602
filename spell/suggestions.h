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

// Up to max corrections for the word (UTF-8), best first, in UTF-8: Hunspell's and the user's
// dictionary's closest words, ranked by the likelihood of the typing mistake (both folded as the
// dictionary folds them, so that a word whose twin with ß for ss, umlauts for ae, oe, ue Hunspell
// knows, TSecondOpinion::FoldingTwin, gets that twin first; a letter left out or doubled weighs
// less than one changed), then whether both sources offer the word and its first letter and case
// match, then the number of the dictionary's words beginning with it (the commoner word has more),
// then Hunspell's order before the dictionary's. A word Hunspell rejects comes last unless it is
// the user's own. second may be null.
std::vector<std::string> Suggestions(const TDictionary& dictionary, TSecondOpinion* second,
                                     std::string_view word, size_t max = kMaxSuggestions);

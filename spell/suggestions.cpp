#include "spell/suggestions.h"

#include <algorithm>
#include <array>

#include "spell/dictionary.h"
#include "spell/normalize.h"
#include "spell/secondopinion.h"
#include "sys/cp437.h"
#include "sys/unicode.h"

namespace {
// The form words are compared in: the dictionary's normalisation where code page 437 holds the
// word, else the word itself.
std::string Folded(std::string_view utf8) {
    std::string cp;
    if (!Utf8ToCp437(utf8, cp)) return std::string(utf8);
    NormalizeWord(cp);
    return cp;
}

template <typename Str>
int BoundedDistance(const Str& a, const Str& b, int limit) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    if (std::abs(n - m) > limit) return limit + 1;
    std::vector<int> prev2(static_cast<size_t>(m) + 1), prev(static_cast<size_t>(m) + 1),
        cur(static_cast<size_t>(m) + 1);
    for (int j = 0; j <= m; ++j) prev[static_cast<size_t>(j)] = j;
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        int rowMin = i;
        for (int j = 1; j <= m; ++j) {
            const auto J = static_cast<size_t>(j);
            const int cost = a[static_cast<size_t>(i - 1)] == b[J - 1] ? 0 : 1;
            int d = std::min({prev[J] + 1, cur[J - 1] + 1, prev[J - 1] + cost});
            if (i > 1 && j > 1 && a[static_cast<size_t>(i - 1)] == b[J - 2] &&
                a[static_cast<size_t>(i - 2)] == b[J - 1])
                d = std::min(d, prev2[J - 2] + 1);
            cur[J] = d;
            rowMin = std::min(rowMin, d);
        }
        if (rowMin > limit) return limit + 1;
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return std::min(prev[static_cast<size_t>(m)], limit + 1);
}

// What the user sees of a dictionary word: its first letter in the case of the word typed (the
// dictionary capitalises every word), written all in capitals when the word typed is, and ae,
// oe, ue, ss turned back into umlauts and ß where that gives a word Hunspell knows, choosing the
// spelling nearest to the word typed.
std::string Displayed(const std::string& stored, std::string_view typed, TSecondOpinion* second) {
    std::string text = Cp437ToUtf8(stored);
    const std::u32string t = TextChars(typed);
    if (!t.empty() && !text.empty()) {
        bool allUpper = t.size() > 1;
        for (char32_t c : t) allUpper = allUpper && UpperChar(c) == c && IsLetter(c);
        if (allUpper) {
            std::string up;
            for (char32_t c : TextChars(text)) AppendTextChar(up, UpperChar(c));
            return up;
        }
        if (UpperChar(t[0]) != t[0] && text[0] >= 'A' && text[0] <= 'Z') text[0] |= 0x20;
    }
    struct TPair {
        const char* Plain;
        const char* Umlaut;
    };
    static constexpr std::array<TPair, 7> kPairs{{{"ae", "ä"},
                                                  {"oe", "ö"},
                                                  {"ue", "ü"},
                                                  {"Ae", "Ä"},
                                                  {"Oe", "Ö"},
                                                  {"Ue", "Ü"},
                                                  {"ss", "ß"}}};
    std::vector<std::pair<size_t, const TPair*>> spots;
    for (size_t i = 0; i + 1 < text.size() && spots.size() < 4; ++i)
        for (const TPair& pair : kPairs)
            if (text.compare(i, 2, pair.Plain) == 0) {
                spots.push_back({i, &pair});
                ++i;
                break;
            }
    if (spots.empty()) return text;
    std::string best = text;
    int bestScore = 1 << 20;
    for (unsigned mask = 0; mask < (1u << spots.size()); ++mask) {
        std::string v = text;
        for (size_t k = spots.size(); k-- > 0;)
            if (mask & (1u << k)) v.replace(spots[k].first, 2, spots[k].second->Umlaut);
        const int known = second && second->Knows(v) ? 0 : 1;
        const int score = known * 1000 + BoundedDistance(TextChars(v), t, 100);
        if (score < bestScore) {
            bestScore = score;
            best = std::move(v);
        }
    }
    return best;
}

// The costs of the typing mistakes TypingDistance counts, in tenths of an edit.
constexpr int kChanged = 10;      // a letter for another one
constexpr int kSwapped = 8;       // two neighbours swapped
constexpr int kExtra = 9;         // a letter too many
constexpr int kMissing = 8;       // a letter left out
constexpr int kDoubled = 5;       // a letter doubled or written once where it is doubled
constexpr int kDots = 4;          // an umlaut without its dots ("Hauser" for "Häuser")
constexpr int kCaseOnly = 3;      // a letter in the wrong case
constexpr int kCaseOrFirst = 3;   // the first letter or its case differs from the word typed
constexpr int kOneSource = 2;     // only one of the dictionaries offers the word
constexpr int kRejected = 10000;  // Hunspell rejects the word

bool IsAou(char c) {
    const char u = AsciiUpper(c);
    return u == 'A' || u == 'O' || u == 'U';
}

// How far typing the word b ends up as a, in tenths of an edit: a letter left out or doubled,
// an umlaut without its dots, weigh less than a letter changed for another, the likelier
// mistakes (both words folded as the dictionary folds them, so "ae" stands for "ä").
int TypingDistance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    std::vector<int> prev2(m + 1), prev(m + 1), cur(m + 1);
    const auto missing = [&](size_t j) {  // b[j - 1] left out of a
        if ((j >= 2 && b[j - 2] == b[j - 1]) || (j < m && b[j] == b[j - 1])) return kDoubled;
        if (b[j - 1] == 'e' && j >= 2 && IsAou(b[j - 2])) return kDots;
        return kMissing;
    };
    const auto extra = [&](size_t i) {  // a[i - 1] typed in addition
        if ((i >= 2 && a[i - 2] == a[i - 1]) || (i < n && a[i] == a[i - 1])) return kDoubled;
        return kExtra;
    };
    prev[0] = 0;
    for (size_t j = 1; j <= m; ++j) prev[j] = prev[j - 1] + missing(j);
    for (size_t i = 1; i <= n; ++i) {
        cur[0] = prev[0] + extra(i);
        for (size_t j = 1; j <= m; ++j) {
            int change = 0;
            if (a[i - 1] != b[j - 1])
                change = AsciiUpper(a[i - 1]) == AsciiUpper(b[j - 1]) ? kCaseOnly : kChanged;
            int d = std::min({prev[j] + extra(i), cur[j - 1] + missing(j), prev[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, prev2[j - 2] + kSwapped);
            cur[j] = d;
        }
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return prev[m];
}

// How many words of the dictionary begin with the normalised word, up to a bound.
int FamilySize(const TDictionary& dictionary, std::string_view normalized) {
    constexpr int kEnough = 100;
    if (normalized.empty() || dictionary.BucketCount() == 0) return 0;
    int n = 0;
    int b = dictionary.FindBucket(normalized);
    int index = 0;
    dictionary.Bucket(b).Search(normalized, index);
    for (; b < dictionary.BucketCount(); ++b, index = 0) {
        const TWordBucket& bucket = dictionary.Bucket(b);
        for (; index < bucket.Count(); ++index) {
            if (!bucket.At(index).starts_with(normalized)) return n;
            if (++n >= kEnough) return n;
        }
    }
    return n;
}
}  // namespace

int EditDistance(std::string_view a, std::string_view b, int limit) {
    return BoundedDistance(a, b, limit);
}

std::vector<TCloseWord> ClosestWords(const TDictionary& dictionary, std::string_view normalized,
                                     int maxDistance, size_t max) {
    std::vector<TCloseWord> found;
    if (normalized.empty() || dictionary.BucketCount() == 0) return found;
    const auto n = static_cast<int>(normalized.size());
    int limit = maxDistance;
    const auto consider = [&](std::string_view w) {
        if (std::abs(static_cast<int>(w.size()) - n) > limit) return;
        const int d = BoundedDistance(normalized, w, limit);
        if (d > limit || d == 0) return;
        found.push_back({std::string(w), d});
        // Once the list is full, only closer words can still enter it.
        if (found.size() >= max * 4) {
            std::stable_sort(found.begin(), found.end(),
                             [](const auto& x, const auto& y) { return x.Distance < y.Distance; });
            found.resize(max);
            limit = std::min(limit, found.back().Distance);
        }
    };
    // The words are sorted, so those of one first letter lie together and the rest is never
    // read. The second letter's words catch the first two swapped.
    char firsts[2] = {normalized[0], normalized.size() > 1 ? AsciiUpper(normalized[1]) : '\0'};
    for (size_t f = 0; f < 2; ++f) {
        if (firsts[f] == '\0' || (f == 1 && firsts[1] == firsts[0])) continue;
        const std::string_view prefix(&firsts[f], 1);
        const int first = dictionary.FindBucket(prefix);
        int index = 0;
        dictionary.Bucket(first).Search(prefix, index);
        for (int b = first; b < dictionary.BucketCount(); ++b, index = 0) {
            const TWordBucket& bucket = dictionary.Bucket(b);
            for (; index < bucket.Count(); ++index) {
                const std::string_view w = bucket.At(index);
                if (w[0] != firsts[f]) break;
                consider(w);
            }
            if (index < bucket.Count()) break;
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& x, const auto& y) { return x.Distance < y.Distance; });
    if (found.size() > max) found.resize(max);
    return found;
}

std::vector<std::string> Suggestions(const TDictionary& dictionary, TSecondOpinion* second,
                                     std::string_view word, size_t max) {
    struct TCandidate {
        std::string Text;
        int Order;
        bool FromHunspell;
        int Score = 0;
        int Family = 0;
    };
    std::vector<TCandidate> all;
    const auto add = [&](std::string text, int order, bool fromHunspell) {
        if (text.empty() || text == word) return;
        for (const TCandidate& c : all)
            if (c.Text == text) return;
        all.push_back({std::move(text), order, fromHunspell});
    };
    int order = 0;
    const bool asking = second && second->Present() && second->Enabled;
    if (asking) {
        // "Strasse" for "Straße", "Ueber" for "Über": the folded spelling is what is wrong,
        // whatever else Hunspell thinks of.
        add(second->FoldingTwin(word), order++, true);
        for (const std::string& s : second->Suggest(word)) add(s, order++, true);
    }
    // Short words have many neighbours one edit away and few two away that make sense.
    const int reach = CountChars(word) <= 4 ? 1 : 2;
    std::string stored;
    if (Utf8ToCp437(word, stored)) {
        NormalizeWord(stored);
        for (const TCloseWord& c : ClosestWords(dictionary, stored, reach, max))
            add(Displayed(c.Word, word, second), order++, false);
    }
    const std::string folded = Folded(word);
    const std::u32string typed = TextChars(word);
    for (TCandidate& c : all) {
        const std::string f = Folded(c.Text);
        int score = TypingDistance(folded, f);
        const std::u32string text = TextChars(c.Text);
        // A typo seldom hits the first letter or its case.
        if (!typed.empty() && !text.empty()) {
            if (UpperChar(typed[0]) != UpperChar(text[0]))
                score += kCaseOrFirst;
            else if ((UpperChar(typed[0]) == typed[0]) != (UpperChar(text[0]) == text[0]))
                score += kCaseOrFirst;
        }
        std::string cp;
        const bool inDictionary = Utf8ToCp437(c.Text, cp) && dictionary.Contains(cp);
        // Hunspell joins words freely ("Vieleiche" of "Vieleicht"): a word of the user's
        // dictionary that Hunspell offers too is the likelier one.
        if (!inDictionary) score += kOneSource;
        if (asking && !c.FromHunspell) score += kOneSource / 2;
        // A word of the shipped dictionary that Hunspell rejects (a fold whose spelling Displayed
        // could not recover) comes after all it accepts; the user's own words are as written.
        if (asking && !second->Knows(c.Text) && !(inDictionary && second->UsersOwn(cp)))
            score += kRejected;
        c.Score = score;
    }
    // The word with most derived and compound words is the commoner one ("Nachricht" has more
    // than "Nachsicht"): it decides between equal scores.
    std::stable_sort(all.begin(), all.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.Score < b.Score; });
    for (size_t i = 0; i < all.size() && i < max; ++i)
        if ((i > 0 && all[i - 1].Score == all[i].Score) ||
            (i + 1 < all.size() && all[i + 1].Score == all[i].Score))
            all[i].Family = FamilySize(dictionary, Folded(all[i].Text));
    std::stable_sort(all.begin(), all.end(), [](const TCandidate& a, const TCandidate& b) {
        if (a.Score != b.Score) return a.Score < b.Score;
        if (a.Family != b.Family) return a.Family > b.Family;
        return a.Order < b.Order;
    });
    std::vector<std::string> out;
    for (TCandidate& c : all) {
        if (out.size() >= max) break;
        out.push_back(std::move(c.Text));
    }
    return out;
}

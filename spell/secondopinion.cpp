/*
 * Judges words by Hunspell's answers and remembers them. Knows is the gate: compounds,
 * abbreviations and twins are judged by calling it, so rejected words and remembered answers count
 * for them too. Suggest asks the dictionary itself and filters by the same rejected words.
 * WrongByFolding takes words in code page 437 and brings in the shipped dictionary to tell the
 * user's own words from the rest. Reject and Learn change the word sets and must then empty the
 * answer maps, which were filled from the old sets.
 */
#include "spell/secondopinion.h"

#include <algorithm>
#include <bit>

#include "spell/dictionary.h"
#include "sys/cp437.h"
#include "sys/unicode.h"

namespace {
// Rejection ignores the case of the first letter, as the user's dictionary does.
std::string RejectionKey(std::string_view word) {
    std::string key(word);
    char32_t c = 0;
    const int len = ReadTextChar(key, c);
    if (len > 0) {
        std::string first;
        AppendTextChar(first, UpperChar(c));
        // The capital may differ in its number of bytes, so the character is replaced as a string.
        // "straße" and "Straße" share the key "Straße".
        key.replace(0, static_cast<size_t>(len), first);
    }
    return key;
}
}  // namespace

// present_ is declared after dictionary_ and so is set from the pointer already moved in. A null
// dictionary leaves it false, and the Usable tests then keep the pointer from being followed.
TSecondOpinion::TSecondOpinion(std::unique_ptr<THunspellDictionary> dictionary)
    : dictionary_(std::move(dictionary)), present_(dictionary_ && dictionary_->Present()) {}

// Defined here because the header only declares TDictionary, and destroying shipped_ needs the
// whole type.
TSecondOpinion::~TSecondOpinion() = default;

bool TSecondOpinion::Knows(std::string_view word) {
    // Returns before the map is touched, so a false given while switched off is not remembered.
    if (!Usable() || word.empty()) return false;
    std::string key(word);
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    bool known = !rejected_.contains(RejectionKey(word));
    if (known) {
        ++asked_;
        known = dictionary_->Spell(word);
    }
    known_.emplace(std::move(key), known);
    return known;
}

namespace {
// The small letter of a capital that can begin a German noun; 0 for any other character.
char32_t SmallInitial(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
    switch (c) {
        case U'Ä':
            return U'ä';
        case U'Ö':
            return U'ö';
        case U'Ü':
            return U'ü';
        default:
            return 0;
    }
}
// The endings after which a noun takes the joining s in a compound.
bool NeedsJoiningS(const std::u32string& noun) {
    static constexpr std::u32string_view kEndings[] = {U"ung", U"heit", U"keit", U"schaft",
                                                       U"ion", U"tät",  U"tum",  U"ling"};
    for (std::u32string_view e : kEndings)
        if (noun.size() > e.size() && std::u32string_view(noun).ends_with(e)) return true;
    return false;
}
}  // namespace

bool TSecondOpinion::IsNoun(std::u32string letters) {
    if (letters.empty()) return false;
    // The capital is forced first, so "katalog" from the end of a compound is asked as "Katalog".
    // An initial outside A to Z, Ä, Ö and Ü ends the test without a question.
    letters[0] = UpperChar(letters[0]);
    const char32_t small = SmallInitial(letters[0]);
    if (small == 0 || !Knows(CharsText(letters))) return false;
    letters[0] = small;
    return !Knows(CharsText(letters));
}

bool TSecondOpinion::KnowsAsCompound(std::string_view word) {
    constexpr size_t kMinFirst = 4, kMinSecond = 4;
    if (!Usable()) return false;
    std::string key(word);
    if (auto it = compounds_.find(key); it != compounds_.end()) return it->second;
    const std::u32string w = TextChars(word);
    bool known = false;
    if (w.size() >= kMinFirst + kMinSecond && SmallInitial(w[0]) != 0) {
        // Both parts have at least four letters, counted in characters, not bytes.
        // "Meldungskatalog" has 15, so i can run from 4 to 11: at 7 "Meldung" is turned down for
        // lacking its s, at 8 "Meldungs" is tested as "Meldung" and leaves "katalog" for the
        // second test.
        for (size_t i = kMinFirst; i + kMinSecond <= w.size() && !known; ++i) {
            const std::u32string first = w.substr(0, i);
            // Nouns ending so join with an s, and only with it ("Meldungskatalog", not
            // "Meldungkatalog"); others join without one.
            const bool joinedByS = first.back() == U's' && NeedsJoiningS(first.substr(0, i - 1));
            if (joinedByS ? !IsNoun(first.substr(0, i - 1))
                          : NeedsJoiningS(first) || !IsNoun(first))
                continue;
            known = IsNoun(w.substr(i));
        }
    }
    compounds_.emplace(std::move(key), known);
    return known;
}

bool TSecondOpinion::KnowsAbbreviation(std::string_view letter) {
    if (!Usable()) return false;
    // The dot is part of the word asked, so Knows remembers "z." apart from "z".
    std::string word(letter);
    word += '.';
    return Knows(word);
}

// The reference points into suggestions_: later insertions leave it valid, but Reject and Learn
// empty the map, so a list needed beyond them must be copied first.
const std::vector<std::string>& TSecondOpinion::Suggest(std::string_view word) {
    static const std::vector<std::string> kNone;
    if (!Usable()) return kNone;
    std::string key(word);
    if (auto it = suggestions_.find(key); it != suggestions_.end()) return it->second;
    std::vector<std::string> list;
    ++asked_;
    for (std::string& s : dictionary_->Suggest(word)) {
        if (s.empty() || s.front() == '-' || s.back() == '-' || s == word) continue;
        if (rejected_.contains(RejectionKey(s))) continue;
        if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(std::move(s));
    }
    return suggestions_.emplace(std::move(key), std::move(list)).first->second;
}

std::string TSecondOpinion::FoldingTwin(std::string_view word) {
    if (!Usable()) return {};
    // What the user's dictionary folds, and what each spelling turns into.
    struct TFold {
        std::string_view From, To;
    };
    // Each spelling here takes two bytes in UTF-8, ß and the umlauts included, so the search for
    // spots can stop one byte before the end.
    static constexpr TFold kFolds[] = {{"ss", "ß"}, {"ß", "ss"}, {"ae", "ä"}, {"oe", "ö"},
                                       {"ue", "ü"}, {"Ae", "Ä"}, {"Oe", "Ö"}, {"Ue", "Ü"}};
    struct TSpot {
        size_t At;
        const TFold* Fold;
    };
    // Bounds the twins tried to 2^5 - 1 for the rare word with many spots.
    constexpr size_t kMaxSpots = 5;
    TSpot spots[kMaxSpots];
    size_t n = 0;
    for (size_t i = 0; i + 1 < word.size() && n < kMaxSpots; ++i)
        for (const TFold& f : kFolds)
            if (word.substr(i, f.From.size()) == f.From) {
                spots[n++] = {i, &f};
                break;
            }
    if (n == 0 || Knows(word)) return {};
    // Fewest changes first. "Groesse" has spots at 2 and 4: "Grösse" and "Groeße" are tried, then
    // "Größe" with mask 3.
    for (int changed = 1; changed <= static_cast<int>(n); ++changed) {
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            if (std::popcount(mask) != changed) continue;
            // "sss" holds two spots that share an s: only one of them can change.
            bool overlap = false;
            // Spots start at different bytes and are two bytes long, so only neighbours can
            // overlap.
            for (size_t k = 0; k + 1 < n; ++k)
                overlap = overlap || ((mask >> k & 3u) == 3u &&
                                      spots[k + 1].At < spots[k].At + spots[k].Fold->From.size());
            if (overlap) continue;
            std::string twin(word);
            // Goes from the last spot back, so that a replacement cannot shift the offsets of the
            // spots still to be done.
            for (size_t k = n; k-- > 0;)
                if (mask >> k & 1u)
                    twin.replace(spots[k].At, spots[k].Fold->From.size(), spots[k].Fold->To);
            if (Knows(twin)) return twin;
        }
    }
    return {};
}

namespace {
// Whether a word (code page 437) holds a spelling the user's dictionary folds.
bool HasFoldedSpelling(std::string_view stored) {
    // E1 is ß in code page 437. This test has to let through whatever kFolds can match, or
    // WrongByFolding would never ask about the word.
    if (stored.find('\xE1') != std::string_view::npos) return true;
    for (size_t i = 0; i + 1 < stored.size(); ++i) {
        const char a = stored[i], b = stored[i + 1];
        if (a == 's' ? b == 's'
                     : b == 'e' &&
                           (AsciiUpper(a) == 'A' || AsciiUpper(a) == 'O' || AsciiUpper(a) == 'U'))
            return true;
    }
    return false;
}
}  // namespace

bool TSecondOpinion::WrongByFolding(std::string_view stored) {
    // Without a shipped dictionary every word is the user's own.
    if (!Usable() || ShippedDictionary.empty() || !HasFoldedSpelling(stored)) return false;
    // Has to come before the lookup, as it drops answers given with another shipped dictionary.
    SyncShipped();
    if (auto it = wrongByFolding_.find(stored); it != wrongByFolding_.end()) return it->second;
    // The dictionaries first: they answer far faster than Hunspell.
    const bool wrong = !UsersOwn(stored) && !FoldingTwin(Cp437ToUtf8(stored)).empty();
    wrongByFolding_.emplace(std::string(stored), wrong);
    return wrong;
}

void TSecondOpinion::SyncShipped() {
    // Compares the path, not the file's contents. ShippedDictionary is a plain public field, so a
    // change to it is noticed only here.
    if (ShippedDictionary == shippedFor_) return;
    shippedFor_ = ShippedDictionary;
    shipped_.reset();
    shippedTried_ = false;
    wrongByFolding_.clear();
}

bool TSecondOpinion::UsersOwn(std::string_view stored) {
    SyncShipped();
    if (learned_.contains(RejectionKey(Cp437ToUtf8(stored)))) return true;
    // The flag is set whether or not the loading succeeds, so a file that cannot be read is not
    // tried again for every word.
    if (!shippedTried_) {
        // Read only once a word needs it: most texts have no such word.
        shippedTried_ = true;
        auto shipped = std::make_unique<TDictionary>();
        if (!shippedFor_.empty() && shipped->LoadFromFile(shippedFor_).Ok())
            shipped_ = std::move(shipped);
    }
    // With no dictionary loaded this is true, and WrongByFolding then calls no word wrong.
    return !shipped_ || !shipped_->Contains(stored);
}

void TSecondOpinion::Reject(std::string_view word) {
    std::string key = RejectionKey(word);
    // Keeps the word from being in both sets, and comes before the insertion because that moves
    // the key away. The maps are emptied whole, since one rejected noun can change the answers for
    // compounds built with it.
    learned_.erase(key);
    rejected_.insert(std::move(key));
    known_.clear();
    suggestions_.clear();
    compounds_.clear();
    wrongByFolding_.clear();
}

void TSecondOpinion::Learn(std::string_view word) {
    std::string key = RejectionKey(word);
    rejected_.erase(key);
    learned_.insert(std::move(key));
    // Learning only lifts the rejection: Knows still goes by Hunspell and has to ask again.
    // UsersOwn now says yes to the word, so the folding answers go too.
    known_.clear();
    suggestions_.clear();
    compounds_.clear();
    wrongByFolding_.clear();
}

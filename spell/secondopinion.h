// The second source of the spell check: a Hunspell dictionary asked about the words the user's
// dictionary lacks. Its answers are remembered for the run, since a text repeats its words and
// Hunspell takes far longer per word than the user's dictionary.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spell/hunspelldictionary.h"

class TDictionary;

// Where Debian installs the German Hunspell dictionary.
constexpr const char* kGermanAffix = "/usr/share/hunspell/de_DE.aff";
constexpr const char* kGermanDictionary = "/usr/share/hunspell/de_DE.dic";

class TSecondOpinion {
public:
    explicit TSecondOpinion(std::unique_ptr<THunspellDictionary> dictionary);
    ~TSecondOpinion();
    TSecondOpinion(const TSecondOpinion&) = delete;
    TSecondOpinion& operator=(const TSecondOpinion&) = delete;

    // Whether the Hunspell dictionary is installed (it is not read for this).
    bool Present() const { return present_; }
    // Off: nothing is asked and nothing is known.
    bool Enabled = true;

    // Whether Hunspell accepts the word (UTF-8). Words the user removed from the own dictionary
    // in this run are never accepted: the user has said they are wrong.
    bool Knows(std::string_view word);
    // Whether the word is two nouns Hunspell knows, joined ("Lüfter" and "Stufe" in
    // "Lüfterstufe", "Meldung" with the joining s in "Meldungskatalog"), which Hunspell's own
    // rules of joining do not allow for every noun. The first part has at least five letters, the
    // second four; a noun is a word Hunspell knows capitalised but not in small letters.
    bool KnowsAsCompound(std::string_view word);
    // A single letter followed by '.' that Hunspell knows as an abbreviation ("z." of "z. B.").
    bool KnowsAbbreviation(std::string_view letter);
    // Hunspell's corrections, best first, without the fragments it offers for compounds
    // ("-haus", "Haus-") and without the word itself.
    const std::vector<std::string>& Suggest(std::string_view word);

    // The twin Hunspell knows of a word it does not know, with a spelling the user's dictionary
    // folds written the other way: ss as ß, ß as ss, ae, oe, ue as ä, ö, ü ("Strasse" gives
    // "Straße", "Prozeß" "Prozess", "Ueber" "Über", "Groesse" "Größe"; "Kuss" or "Feuer"
    // nothing, as Hunspell knows them); empty when there is none. Twins that change fewer
    // places come first.
    std::string FoldingTwin(std::string_view word);
    // Whether a word the user's dictionary holds (code page 437) is wrong all the same: the
    // dictionary folds ß into ss and ä, ö, ü into ae, oe, ue, so it holds "Strasse" for "Straße"
    // and "Ueber" for "Über" and cannot tell them apart, while Hunspell knows only the twin
    // (FoldingTwin). The user's own words stay right (UsersOwn).
    bool WrongByFolding(std::string_view stored);
    // Whether a word of the user's dictionary (code page 437) is one of the user's own: learned
    // in this run, or not in the shipped dictionary. Without a shipped dictionary to tell them
    // by, every word counts as the user's.
    bool UsersOwn(std::string_view stored);
    // The .wob file shipped with the program (read when first needed, again when it changes).
    std::string ShippedDictionary;

    // The user removed the word from the own dictionary; also forgets earlier answers about it.
    void Reject(std::string_view word);
    // The user learned the word (UTF-8): it is right as written, also with its ss or ß, and no
    // longer rejected.
    void Learn(std::string_view word);
    // Number of questions Hunspell itself was asked (for measurements).
    size_t Asked() const { return asked_; }

private:
    bool Usable() const { return Enabled && present_; }
    // Whether the letters are a noun of Hunspell's (see KnowsAsCompound).
    bool IsNoun(std::u32string letters);
    // Forgets the shipped dictionary and the answers given with it when ShippedDictionary
    // changed.
    void SyncShipped();

    std::unique_ptr<THunspellDictionary> dictionary_;
    bool present_ = false;
    size_t asked_ = 0;
    std::unordered_map<std::string, bool> known_;
    std::unordered_map<std::string, bool> compounds_;
    std::unordered_map<std::string, std::vector<std::string>> suggestions_;
    std::set<std::string, std::less<>> rejected_;
    // Words the user learned in this run, keyed like rejected_.
    std::set<std::string, std::less<>> learned_;
    // Asked for many words of a text: looked up without making a string of each.
    struct TStringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, bool, TStringHash, std::equal_to<>> wrongByFolding_;
    std::unique_ptr<TDictionary> shipped_;
    // The ShippedDictionary the answers in wrongByFolding_ were given for; whether it was read.
    std::string shippedFor_;
    bool shippedTried_ = false;
};

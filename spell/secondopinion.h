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

// Where Debian installs the German Hunspell dictionary.
constexpr const char* kGermanAffix = "/usr/share/hunspell/de_DE.aff";
constexpr const char* kGermanDictionary = "/usr/share/hunspell/de_DE.dic";

class TSecondOpinion {
public:
    explicit TSecondOpinion(std::unique_ptr<THunspellDictionary> dictionary);

    // Whether the Hunspell dictionary is installed (it is not read for this).
    bool Present() const { return present_; }
    // Off: nothing is asked and nothing is known.
    bool Enabled = true;

    // Whether Hunspell accepts the word (UTF-8). Words the user removed from the own dictionary
    // in this run are never accepted: the user has said they are wrong.
    bool Knows(std::string_view word);
    // A single letter followed by '.' that Hunspell knows as an abbreviation ("z." of "z. B.").
    bool KnowsAbbreviation(std::string_view letter);
    // Hunspell's corrections, best first, without the fragments it offers for compounds
    // ("-haus", "Haus-") and without the word itself.
    const std::vector<std::string>& Suggest(std::string_view word);

    // The user removed the word from the own dictionary; also forgets earlier answers about it.
    void Reject(std::string_view word);
    // Number of questions Hunspell itself was asked (for measurements).
    size_t Asked() const { return asked_; }

private:
    bool Usable() const { return Enabled && present_; }

    std::unique_ptr<THunspellDictionary> dictionary_;
    bool present_ = false;
    size_t asked_ = 0;
    std::unordered_map<std::string, bool> known_;
    std::unordered_map<std::string, std::vector<std::string>> suggestions_;
    std::set<std::string, std::less<>> rejected_;
};

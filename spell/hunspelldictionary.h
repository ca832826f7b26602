// A Hunspell dictionary (an .aff and a .dic file) asked word by word. It is read on the first
// question, not when made, so that starting the program never waits for it. Words go in and
// suggestions come out as UTF-8, whatever encoding the dictionary itself is written in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

class THunspellDictionary {
public:
    // affPath and dicPath are only remembered here.
    THunspellDictionary(std::string affPath, std::string dicPath);
    ~THunspellDictionary();
    THunspellDictionary(const THunspellDictionary&) = delete;
    THunspellDictionary& operator=(const THunspellDictionary&) = delete;

    // Whether both files are there (no reading yet).
    bool Present() const;
    // Reads the dictionary if that has not been tried yet; false when it cannot be used.
    bool Load();
    bool Loaded() const { return hunspell_ != nullptr; }

    // Whether the dictionary accepts the word (compounds and inflections included); false when
    // it cannot be read or the word cannot be written in its encoding.
    bool Spell(std::string_view word);
    // Its corrections for the word, best first; none when it cannot be read. The quick ones
    // first: those Hunspell finds by its rules and edits of the word; only when there are none,
    // also those it finds by comparing the word with the whole dictionary (n-grams), which take
    // most of its time.
    std::vector<std::string> Suggest(std::string_view word);

private:
    class TConverter;
    // The word in the dictionary's encoding; false when that cannot hold it.
    bool ToDictionary(std::string_view word, std::string& out) const;
    std::string FromDictionary(const std::string& word) const;

    std::string affPath_, dicPath_;
    bool tried_ = false;
    // Read with the n-gram suggestions switched off where that could be done, else as it is.
    std::unique_ptr<Hunspell> hunspell_;
    bool quick_ = false;
    // As the files say, read on the first word the quick suggestions find nothing for.
    std::unique_ptr<Hunspell> full_;
    bool fullTried_ = false;
    // Absent while the dictionary is written in UTF-8.
    std::unique_ptr<TConverter> converter_;
};

// The encoding an .aff file declares on its SET line; ISO8859-1 (Hunspell's default) without one.
std::string AffixEncoding(const std::string& affPath);

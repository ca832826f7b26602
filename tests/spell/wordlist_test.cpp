// The lines of a word list as tavio-wob takes them.
#include "spell/wordlist.h"

#include <gtest/gtest.h>

namespace {

// Blanks are cut only at the ends, so "New York" keeps its own. Lines come in as UTF-8 and words
// go out in code page 437, ü as 81 and ß as E1.
TEST(WordList, BlanksAroundAWordAreNoPartOfIt) {
    const struct {
        const char* line;
        TWordListLine kind;
        const char* word;
    } cases[] = {
        {"Haus", TWordListLine::Word, "Haus"},
        {"  Haus", TWordListLine::Word, "Haus"},
        {"\tHaus \r", TWordListLine::Word, "Haus"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e\r",
         TWordListLine::Word,
         "Gr\x81\xE1"
         "e"},
        {"New York", TWordListLine::Word, "New York"},
        {"", TWordListLine::Empty, ""},
        {" \t\r", TWordListLine::Empty, ""},
        {"\xE2\x82\xAC", TWordListLine::NotCp437, ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that an empty line is seen to clear the word.
        std::string word = "alt";
        EXPECT_EQ(WordListWord(c.line, word), c.kind) << c.line;
        // For a line with "€", which has no code, only the kind is checked, not what the word then
        // holds.
        if (c.kind != TWordListLine::NotCp437) {
            EXPECT_EQ(word, c.word) << c.line;
        }
    }
}

}  // namespace

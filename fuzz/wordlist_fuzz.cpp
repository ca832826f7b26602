// Any bytes as the word list tavio-wob reads: every line's word goes into a dictionary, which
// then holds it; nothing a line holds crashes the store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "spell/dictionary.h"
#include "spell/wordlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TDictionary dictionary;
    std::string word;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (WordListWord(line, word) != TWordListLine::Word) continue;
        if (word.front() == ' ' || word.back() == ' ') __builtin_trap();
        if (dictionary.Insert(word) && !dictionary.Contains(word)) __builtin_trap();
    }
    return 0;
}

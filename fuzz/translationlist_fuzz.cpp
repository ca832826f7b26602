// Any bytes as the German-English list tavio-uebers converts: the converter ends, and every
// entry of the list it makes is found again by the lookup.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "spell/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string list = ConvertTranslationList(bytes);
    // The entries are "*WORD" lines; each must be found (an earlier equal word may answer first).
    size_t at = 0;
    while ((at = list.find('*', at)) != std::string::npos) {
        if (at > 0 && list[at - 1] != '\n') {
            ++at;
            continue;
        }
        size_t end = list.find_first_of("\r\n", at);
        if (end == std::string::npos) end = list.size();
        const std::string word = list.substr(at + 1, end - at - 1);
        if (!word.empty() && word.size() < 255 && !FindTranslation(list, word).Found)
            __builtin_trap();
        at = end;
    }
    return 0;
}

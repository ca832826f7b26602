// Any bytes as "uebers.txt", looked up with the word of the input's first line: the lookup never
// reads past the list, and what it finds are lines of the list, each once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "spell/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = bytes.find('\n');
    const std::string_view word = bytes.substr(0, std::min(lineEnd, bytes.size()));
    const std::string_view list = lineEnd == std::string_view::npos ? bytes : bytes.substr(lineEnd);
    const TTranslationResult result = FindTranslation(list, word);
    if (!result.Found && !result.Translations.empty()) __builtin_trap();
    for (size_t i = 0; i < result.Translations.size(); ++i) {
        const std::string& t = result.Translations[i];
        if (t.empty() || t.size() > 255 || list.find(t) == std::string_view::npos) __builtin_trap();
        for (size_t j = 0; j < i; ++j)
            if (result.Translations[j] == t) __builtin_trap();
    }
    return 0;
}

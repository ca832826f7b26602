// Any bytes through the Windows umlaut scanner: fed in pieces of any size it answers as over the
// whole text, and the conversion of a code changes only the seven umlaut codes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mailtools/windowschars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = data[0] % 17 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    bool found = false;
    const bool graphics = HasGraphicsChars(text, found);
    if (graphics && !found) __builtin_trap();
    TGraphicsScanner scanner;
    for (size_t at = 0; at < text.size(); at += piece) scanner.Feed(text.substr(at, piece));
    if (scanner.Graphics() != graphics || (!graphics && scanner.Found() != found)) __builtin_trap();
    int changed = 0;
    for (int c = 0; c < 256; ++c)
        if (IsWindowsUmlaut(static_cast<uint8_t>(c))) ++changed;
    if (changed != 7) __builtin_trap();
    return 0;
}

#include "app/texts.h"

#include "sys/cp437.h"

std::string Cp(std::string_view utf8) {
    std::string out;
    if (Utf8ToCp437(utf8, out)) return out;
    // Texts are fixed at build time and covered by tests; a slip shows, it does not crash.
    out.clear();
    for (unsigned char c : utf8) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

/*
 * Turns one key event into the bytes a text stores, preferring the event's Unicode value over its
 * key code.
 */
#include "tv/typedtext.h"

#include "sys/cp437.h"
#include "sys/textfile.h"

TTypedText TypedText(const TKeyDownEvent& key, bool utf8) {
    const auto code = static_cast<char>(key.CharCode());
    char32_t ch = key.Char;
    if (ch == 0) {
        if (!utf8) return {std::string(1, code), false};
        ch = Cp437ToUnicode(key.CharCode());
    }
    TTypedText text;
    if (utf8) {
        AppendUtf8(text.Bytes, ch);
        return text;
    }
    // A negative result means no code exists; 0 and above is the byte itself.
    const int cp437 = UnicodeToCp437(ch);
    if (cp437 >= 0) {
        text.Bytes.assign(1, static_cast<char>(cp437));
    } else {
        // The replacement may be several bytes long.
        text.Bytes = ProposedReplacement(ch);
        text.Replaced = true;
    }
    return text;
}

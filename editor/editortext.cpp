/*
 * Converts dialog text from code page 437 bytes to UTF-8 and back; ASCII passes unchanged both
 * ways.
 */
#include "editor/editortext.h"

#include "sys/cp437.h"
#include "sys/unicode.h"

std::string EditorTextFromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test
        // below.
        const auto code = static_cast<uint8_t>(ch);
        AppendTextChar(out, code < 0x80 ? code : Cp437ToUnicode(code));
    }
    return out;
}

std::string Utf8FromEditorText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c = 0;
        const int len = ReadTextChar(text, c);
        text.remove_prefix(static_cast<size_t>(len));
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (IsByteEscape(c)) {
            // An escaped byte goes out as that byte, without the code page lookup that could yield
            // '?'.
            out.push_back(static_cast<char>(EscapedByte(c)));
        } else {
            const int code = UnicodeToCp437(c);
            out.push_back(code >= 0 ? static_cast<char>(code) : '?');
        }
    }
    return out;
}

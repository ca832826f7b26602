// Where the program's UTF-8 texts meet the editor's text, which is still held in code page 437:
// every string that goes into an editor (search and replace strings, the quote prefix, inserted
// characters, header lines) or comes out of it into a dialog passes through these two, so the
// day the editor holds UTF-8 they become the identity in one place.
#pragma once

#include <string>
#include <string_view>

#include "sys/cp437.h"

// UTF-8 to the editor's code page 437; a character code page 437 lacks becomes '?'.
inline std::string EditorTextFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t cp = 0;
        int len = DecodeUtf8(utf8, cp);
        if (len <= 0) {
            out.push_back('?');
            utf8.remove_prefix(1);
            continue;
        }
        const int code = cp < 0x80 ? static_cast<int>(cp) : UnicodeToCp437(cp);
        out.push_back(code < 0 ? '?' : static_cast<char>(code));
        utf8.remove_prefix(static_cast<size_t>(len));
    }
    return out;
}

// The editor's code page 437 text to UTF-8, control codes kept.
inline std::string Utf8FromEditorText(std::string_view text) { return Cp437ToUtf8(text); }

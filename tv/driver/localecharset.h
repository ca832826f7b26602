// The character set of the terminal's locale: what it can show, and what its typed bytes mean.
// Knows no terminal library, so tests check it with a character set's name.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>
#include <unordered_map>

class TLocaleCharset {
public:
    // codeset as nl_langinfo(CODESET) names it ("UTF-8", "ISO-8859-1", "ANSI_X3.4-1968").
    explicit TLocaleCharset(std::string codeset);
    ~TLocaleCharset();
    TLocaleCharset(const TLocaleCharset&) = delete;
    TLocaleCharset& operator=(const TLocaleCharset&) = delete;

    const std::string& Name() const { return name_; }
    bool IsUtf8() const { return utf8_; }
    // Whether the terminal can show the code point in its character set.
    bool CanShow(char32_t cp);
    // The typed bytes as UTF-8. A multi-byte character cut at the end waits for the next call.
    // Bytes that the character set does not know pass as they are, so a terminal that sends
    // UTF-8 despite its locale still types what it sends (the key decoder judges them).
    std::string InputToUtf8(std::string_view bytes);

private:
    std::string name_;
    bool utf8_ = false;
    bool ascii_ = false;
    iconv_t toLocale_ = reinterpret_cast<iconv_t>(-1);
    iconv_t fromLocale_ = reinterpret_cast<iconv_t>(-1);
    std::unordered_map<char32_t, bool> shown_;
    std::string pending_;
};

// The German note for the status line when a terminal cannot show every character.
std::string CharsetNote(const std::string& charsetName);

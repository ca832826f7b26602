// Code page 437, the character set of every text inside the program, and its way to and from
// Unicode and UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The glyph the screen shows for a code: the control codes 0x01-0x1F and 0x7F as their
// classic pictures (☺ ♥ ► § …), 0x00 as a space, 0xFF as a no-break space.
char32_t Cp437ToUnicode(uint8_t c);

// The code showing the character u, or -1 when code page 437 has none. ASCII maps to itself and
// the pictures of the control codes map back to them (☺ to 0x01, § to 0x15).
int UnicodeToCp437(char32_t u);

void AppendUtf8(std::string& out, char32_t cp);

// A text to UTF-8 as a file holds it: control codes stay control codes, except 0x14 and 0x15,
// which become ¶ and §, because German texts use § and no UTF-8 text holds raw DC4 or NAK.
std::string Cp437ToUtf8(std::string_view text);

// Screen contents to UTF-8: every code as the glyph the screen shows for it.
std::string Cp437GlyphsToUtf8(std::string_view cells);

// UTF-8 text to code page 437, the inverse of Cp437ToUtf8. Returns false, with out holding the
// part converted so far, when the input is not valid UTF-8 or holds a character that has no code
// in a text (the pictures of control codes other than ¶ and § have none, nor have raw 0x14 and
// 0x15, which would come back as ¶ and §), so that converting back gives the input again.
[[nodiscard]] bool Utf8ToCp437(std::string_view in, std::string& out);

// UTF-8 text for a stored format that holds code page 437: each character without a code
// becomes '?'. Callers check FitsCp437 first where the user can still be told.
std::string Utf8ToCp437Marked(std::string_view utf8);
// Every character of utf8 has a code page 437 form.
bool FitsCp437(std::string_view utf8);

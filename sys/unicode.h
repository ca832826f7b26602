// Unicode facts for the program's texts, which are held as UTF-8 inside: character widths,
// grapheme-cluster boundaries, letters and marks, all from utf8proc.
//
// A byte of a file that is not valid in the file's form is held as an escape character
// U+DC80 + byte (0x80 … 0xFF), written into the text as the three bytes ED B2 80 … ED B3 BF.
// No valid UTF-8 holds a surrogate, so an escape can never be confused with a character of the
// file, and saving writes the byte back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t kByteEscapeFirst = 0xDC80;
constexpr char32_t kByteEscapeLast = 0xDCFF;
constexpr char32_t kReplacementChar = 0xFFFD;

inline bool IsByteEscape(char32_t cp) { return cp >= kByteEscapeFirst && cp <= kByteEscapeLast; }
// The escape for a byte 0x80 … 0xFF.
inline char32_t ByteEscape(uint8_t byte) { return kByteEscapeFirst + (byte & 0x7F); }
inline uint8_t EscapedByte(char32_t escape) {
    return static_cast<uint8_t>(0x80 | (escape - kByteEscapeFirst));
}

// Reads one UTF-8 character at the start of s into cp. Returns its length in bytes; 0 when s
// ends inside a character that could still be completed; -1 when the first byte starts no valid
// character (overlong forms, surrogates and values past U+10FFFF count as invalid).
int DecodeUtf8(std::string_view s, char32_t& cp);
// Reads the character at the start of s in the program's inner form (UTF-8 plus escapes) into
// cp and returns its length in bytes, 0 only for an empty s. A byte that starts no character (or
// a character cut short) reads as U+FFFD of length 1, so a reader always moves on.
int ReadTextChar(std::string_view s, char32_t& cp);
// The same for the character that ends at the end of s; its length in bytes.
int ReadTextCharBefore(std::string_view s, char32_t& cp);
// Appends cp in the inner form (an escape as its three bytes).
void AppendTextChar(std::string& out, char32_t cp);
// The characters of a text in the inner form, one code point each (ReadTextChar), and back.
std::u32string TextChars(std::string_view s);
std::string CharsText(std::u32string_view chars);

// Number of characters (code points) in s.
size_t CountChars(std::string_view s);

// Cells a character takes on the screen: 2 for wide characters (CJK, most emoji), 0 for
// combining marks and other zero-width characters, 1 for everything else, control codes and
// escapes included (the screen draws those as a glyph of one cell).
int CharWidth(char32_t cp);
// The capital of a letter (ä to Ä, ł to Ł) for hot keys; anything else unchanged.
char32_t UpperChar(char32_t cp);
// The capital of a byte for comparing bytes without case: a–z only, so that every other byte
// (those of a UTF-8 character or of code page 437 among them) stays as it is.
constexpr uint8_t AsciiUpper(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}
constexpr char AsciiUpper(char c) { return static_cast<char>(AsciiUpper(static_cast<uint8_t>(c))); }
// Letters of every script (the Unicode categories L*).
bool IsLetter(char32_t cp);
// Combining marks (Mn, Mc, Me), which belong to the character before them.
bool IsMark(char32_t cp);
// What makes up words: letters and the marks that belong to them.
inline bool IsWordChar(char32_t cp) { return IsLetter(cp) || IsMark(cp); }

// A grapheme-cluster boundary lies between two code points. state starts at 0 for each text
// and is carried from one call to the next (emoji sequences and flags need it).
bool IsClusterBreak(char32_t before, char32_t after, int32_t& state);
// Length in bytes of the grapheme cluster (a base character and what belongs to it) at the start
// of s; 0 for an empty s. CR LF is one cluster.
size_t ClusterLength(std::string_view s);
// Cells the cluster takes: the widest of its code points (an emoji with a variation selector
// or a joiner sequence counts as its first character's width, at least 1 except for nothing).
int ClusterWidth(std::string_view cluster);
// Cells a whole one-line text takes, cluster by cluster.
int TextWidth(std::string_view s);
// Length in bytes of the longest start of s, in whole clusters, that takes at most cells cells.
size_t FitWidth(std::string_view s, int cells);

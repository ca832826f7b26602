// How single characters pass between a UTF-8 file and a text, for the text-file conversions.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t kPilcrowCode = 0x14;
constexpr uint8_t kSectionCode = 0x15;

// The code a character of a UTF-8 file (U+0080 and up) has in a text, or -1 when it has none.
// The pictures of control codes have none: in a file, control codes stand for themselves.
int FileCharToCp437(char32_t cp);

// FileCharToCp437 of U+0000 to U+07FF as a table, for the loops that look up every umlaut.
constexpr char32_t kDirectChars = 0x800;
const int16_t* DirectFileCodes();

// A code of a text as a UTF-8 file holds it: 1 to 3 bytes.
struct TFileBytes {
    uint8_t Len;
    char Bytes[4];
};
// Indexed by code.
const TFileBytes* Cp437FileBytes();

// The UTF-8 bytes of each byte 0x80 … 0xFF (indexed by byte − 0x80) of a Windows-1252 file (Len
// 0 for the five bytes it leaves undefined), and of a code page 437 file read with the Windows
// umlaut codes.
const TFileBytes* WindowsFileBytes();
const TFileBytes* WindowsUmlautFileBytes();

// A byte of 0x80 and up of a Windows-1252 file as a text holds it.
struct TWindowsChar {
    int16_t Code;   // its code in a text, or -1
    char32_t Char;  // the character (for a replacement when Code is -1); 0: undefined byte
};
// Indexed by byte − 0x80.
const TWindowsChar* WindowsChars();
// The Windows-1252 byte of a code of a text, or -1 where Windows-1252 lacks the character;
// indexed by code.
const int16_t* WindowsBytes();

// Completes a UTF-8 character whose first bytes (carry) ended the last piece with the bytes from
// p on. Returns what DecodeUtf8 says of the joined bytes (length, 0 for still incomplete, -1 for
// invalid); when still incomplete, the bytes there are go to the carry and p moves past them.
int JoinCarry(uint8_t (&carry)[4], size_t& carryLen, const uint8_t*& p, const uint8_t* end,
              char32_t& cp);

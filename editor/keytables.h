// The editor's key tables: which key (or key after a Ctrl+Q / Ctrl+K prefix) gives which command.
#pragma once

#include <cstdint>
#include <span>

// A key code (scan code high, character low) and its result: a command code, or, with the high
// byte 0xFF, the number of the table for the next key. A key whose high byte is zero matches any
// key with that character, whatever its scan code (so 0x08 is both Backspace and Ctrl+H).
struct TKeyPair {
    uint16_t Key;
    uint16_t Result;
};

using TKeyTable = std::span<const TKeyPair>;

// Result prefix: the low byte names the table that applies to the next key.
constexpr uint16_t kbPrefixTable = 0xFF00;

// Table 0 applies normally, table 1 after Ctrl+Q, table 2 after Ctrl+K.
extern const TKeyTable EditorKeyTables[3];

// The result of the first pair of table that matches keyCode, or 0.
uint16_t ScanKeyTable(TKeyTable table, uint16_t keyCode);

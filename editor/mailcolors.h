// The mail colouring of the editor: which of its seven palette colours each character of a line
// gets from the line's quote or header mark and from emphasis between '*' or '_' markers.
#pragma once

#include <cstddef>
#include <cstdint>

// Entries of the editor's palette.
enum TEditorColor : uint8_t {
    ecNormal = 1,
    ecSelected = 2,
    ecQuote = 3,
    ecHeader = 4,
    ecMultiQuote = 5,
    ecBold = 6,
    ecUnderline = 7,
};

// The colour of a whole line from its first characters (head holds min(length, 8) of them,
// length is the line's length without its break): header for a first character 0x01; a quote
// when one of the first seven characters is '>', multiple when the character after the first
// such '>' is '>' too; normal otherwise.
TEditorColor LineColor(const uint8_t* head, size_t headLen);

// Paints bold (between '*') and underlined (between '_') stretches into colors: a marker opens
// a stretch when the same marker follows with at least one character between them and no space;
// both markers are painted. A closing marker may open the next stretch. text and colors hold n
// cells; the stretches must not cross the ends of text except at a space or the line's ends.
void MarkEmphasis(const uint8_t* text, size_t n, uint8_t* colors);

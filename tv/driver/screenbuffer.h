// The text screen as cells: a character (a grapheme cluster) and an attribute byte each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/types.h"

// The character of a cell: a code point as the screen shows it (see ShownChar), a handle of an
// interned cluster (a base with its combining marks, see CellChar), or kWideTail for the second
// cell of a wide character.
constexpr char32_t kWideTail = 0xFFFFFFFF;

struct TCell {
    char32_t Char = ' ';
    uint8_t Attr = 0x07;  // high nibble background, low nibble foreground, bit 7 blink
    friend bool operator==(const TCell&, const TCell&) = default;
};

// What the screen draws for a code point: control codes 0x00-0x1F and 0x7F as their code page
// 437 glyphs, a byte escape as the glyph of its byte, C1 controls and the controls that could
// reorder or hide text (bidirectional marks, embeddings, isolates, line separators) as U+FFFD.
// Nothing that reaches a cell is a control for the terminal.
char32_t ShownChar(char32_t cp);

// The cell character for one grapheme cluster in the inner form (UTF-8, escapes allowed) and its
// width in cells (1 or 2). A cluster of several code points becomes a handle into a table that
// lives as long as the program; a lone combining mark gets a no-break space as its base.
char32_t CellChar(std::string_view cluster, int& width);
// Whether a cell character is a handle of an interned cluster.
inline bool IsClusterHandle(char32_t c) { return c >= 0x40000000 && c != kWideTail; }
// Cells a cell character takes: 2 for a wide one, 0 for a tail, else 1.
int CellWidth(char32_t c);
// The code points of a cell character (a handle gives its cluster's).
std::u32string CellCodePoints(char32_t c);
// Appends the UTF-8 of a cell character; a wide character's tail adds nothing.
void AppendCellText(std::string& out, char32_t c);

class TScreenBuffer {
public:
    TScreenBuffer(int width = 80, int height = 25) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    TCell& At(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
    const TCell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }
    TCell* Row(int y) { return &cells_[static_cast<size_t>(y) * width_]; }
    const TCell* Row(int y) const { return &cells_[static_cast<size_t>(y) * width_]; }

    // The characters of row y as UTF-8 (for tests and diagnostics); from cell x, count cells.
    std::string RowText(int y) const { return RowText(y, 0, width_); }
    std::string RowText(int y, int x, int count) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TCell> cells_;
};

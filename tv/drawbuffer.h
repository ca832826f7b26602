// One row of cells assembled by a view before it is written to the screen.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/driver/screenbuffer.h"

class TDrawBuffer {
public:
    explicit TDrawBuffer(int width = 256) : cells_(width < 1 ? 1 : width) {}

    int Width() const { return static_cast<int>(cells_.size()); }
    const TCell* Data() const { return cells_.data(); }
    TCell* Data() { return cells_.data(); }
    TCell& operator[](int i) { return cells_[i]; }
    const TCell& operator[](int i) const { return cells_[i]; }

    // Fills count cells from indent with the one-cell character c; attr 0 keeps the
    // attributes, c 0 the characters.
    void MoveChar(int indent, char32_t c, uint8_t attr, int count);
    // Copies str (UTF-8) from indent, cluster by cluster; attr 0 keeps the attributes. Returns
    // the cells written.
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // Like MoveStr, but '~' switches between the low and the high byte of attrs (shortcut
    // letters); the tildes take no cells. Returns the cells written.
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    void PutAttribute(int indent, uint8_t attr);
    void PutChar(int indent, char32_t c);
    // Puts one grapheme cluster (UTF-8, may be a byte escape) at cell x; attr 0 keeps the
    // attribute. Returns the cells it took: 0 when x lies outside, 1 for a wide cluster that
    // does not fit at the last cell (it becomes a space).
    int PutCluster(int x, std::string_view cluster, uint8_t attr);

private:
    // Writes a character of width 1 or 2 at i; the other half of a wide character it covers
    // half of becomes a space.
    void SetCell(int i, char32_t c, int width, uint8_t attr);
    std::vector<TCell> cells_;
};

// Number of cells a UTF-8 text with '~' markers takes.
int CStrLen(std::string_view str);

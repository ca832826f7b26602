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

    // Fills count cells from indent with c; attr 0 keeps the attributes, c 0 the characters.
    void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
    // Copies str (code page 437) from indent; returns the number of cells written.
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // Like MoveStr, but '~' switches between the low and the high byte of attrs (shortcut
    // letters); the tildes take no cells. Returns the cells written.
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    void MoveBuf(int indent, const TCell* src, int count);
    void PutAttribute(int indent, uint8_t attr);
    void PutChar(int indent, uint8_t c);
    // Puts one character of a UTF-8 text (a grapheme cluster) at x; returns the cells it takes.
    // For now the cells hold code page 437: what it lacks shows as '?'; an escaped byte shows as
    // its code page 437 glyph.
    int PutCluster(int x, std::string_view cluster, uint8_t attr);

private:
    std::vector<TCell> cells_;
};

// Number of cells a text with '~' markers takes.
int CStrLen(std::string_view str);

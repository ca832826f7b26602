// The text screen as cells: a code page 437 character and an attribute byte each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/types.h"

struct TCell {
    uint8_t Char = ' ';
    uint8_t Attr = 0x07;  // high nibble background, low nibble foreground, bit 7 blink
    friend bool operator==(const TCell&, const TCell&) = default;
};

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

    // The characters of row y as code page 437 bytes (for tests and diagnostics).
    std::string RowText(int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TCell> cells_;
};

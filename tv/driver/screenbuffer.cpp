/*
 * Keeps the text screen as one row-major vector; a resize blanks every cell, and sizes below 1
 * become 1, so cells_ isn't empty.
 */
#include "tv/driver/screenbuffer.h"

void TScreenBuffer::Resize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    cells_.assign(static_cast<size_t>(width_) * height_, TCell{});
}

std::string TScreenBuffer::RowText(int y) const {
    std::string s;
    if (y < 0 || y >= height_) return s;
    s.reserve(width_);
    for (int x = 0; x < width_; ++x) s.push_back(static_cast<char>(At(x, y).Char));
    return s;
}

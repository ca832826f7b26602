/*
 * Fills the view with one character in one colour; the growth flags stretch it along with its
 * owner.
 */
#include "tv/background.h"

TBackground::TBackground(const TRect& bounds, char32_t pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b(Size.x);
    b.MoveChar(0, Pattern, MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette& TBackground::GetPalette() const { return Palettes::Background; }

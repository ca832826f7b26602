/*
 * A status line without items that draws a message and a percentage instead.
 */
#include "app/progressbar.h"

#include <cmath>

TProgressBar::TProgressBar(const TRect& bounds) : TStatusLine(bounds, {}) {}

void TProgressBar::SetValues(int32_t min, int32_t max, int32_t value) {
    Minimum = min;
    Maximum = max;
    Current = value;
}

std::string TProgressBar::LineText() const {
    // An empty range shows the message alone; with 0, 200 and 50 the line ends in 25 %.
    if (Maximum <= Minimum) return Text;
    // In 64 bits: a 32-bit product of a file position and 100 overflows past about 21 MB.
    double share = static_cast<double>((static_cast<int64_t>(Current) - Minimum) * 100) / Maximum;
    auto percent = static_cast<long long>(std::llround(share));
    return Text + " " + std::to_string(percent) + " %";
}

void TProgressBar::Draw() {
    uint8_t color = MapColor(1);
    TDrawBuffer b(Size.x);
    // Blanks the full width first, because the text may be shorter than the line.
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, LineText(), color);
    WriteLine(0, 0, Size.x, 1, b);
}

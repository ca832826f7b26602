// The vertical scroll bar of an editor window: its values are 32-bit line numbers, so a text of
// millions of lines scrolls correctly, and a dragged thumb sets the value when it is let go.
#pragma once

#include "tv/scrollbar.h"

class TLongScrollBar : public TScrollBar {
public:
    explicit TLongScrollBar(const TRect& bounds);

    void HandleEvent(TEvent& event) override;
    // Thumb cell: 1 when Max = Min, else ((Value − Min) × (Size − 3) + (Max − Min) div 2) div
    // (Max − Min) + 1, computed in 64 bits; while the thumb is dragged, where it is held.
    int GetPos() const override;
    // The value of thumb cell pos: ((pos − 1) × (Max − Min) + L div 2) div L + Min, L = Size − 3.
    int32_t ValueAtPos(int pos) const override;

private:
    int dragPos_ = 0;  // thumb cell while dragged, 0 otherwise
};

/*
 * Maps a value in a range onto a bar of character cells and turns mouse presses back into values.
 * Every change goes through SetParams, which clamps, redraws and broadcasts to the owner. Drawing
 * and hit testing both take the thumb's cell from GetPos, so what is shown and what is clicked
 * agree.
 */
#include "tv/scrollbar.h"

#include <algorithm>

#include "tv/group.h"

namespace {
constexpr char32_t kVChars[5] = {U'▲', U'▼', U'▒', U'■', U'▓'};
constexpr char32_t kHChars[5] = {U'◄', U'►', U'▒', U'■', U'▓'};
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    EventMask |= evMouseAuto | evMouseMove;
    const char32_t* c = Vertical() ? kVChars : kHChars;
    std::copy(c, c + 5, Chars);
    // A vertical bar moves with its owner's right edge and stretches in height; a horizontal one
    // moves with the bottom edge and stretches in width.
    GrowMode =
        Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette& TScrollBar::GetPalette() const { return Palettes::ScrollBar; }

int TScrollBar::GetSize() const { return std::max(3, Vertical() ? Size.y : Size.x); }

// Scales with rounding to the nearest cell, in 64 bits so that a wide range can't overflow. With
// range 0 to 100 and size 13 there are 10 steps: value 50 gives (500 + 50) / 100 + 1 = 6. An empty
// range puts the thumb at 1.
int TScrollBar::GetPos() const {
    int64_t range = static_cast<int64_t>(Max) - Min;
    if (range <= 0) return 1;
    int64_t cells = GetSize() - 3;
    return static_cast<int>(((static_cast<int64_t>(Value) - Min) * cells + range / 2) / range + 1);
}

// The inverse of GetPos: in the same bar, cell 6 gives (5 * 100 + 5) / 10 = 50. A bar of three
// cells has no room to move the thumb, so it yields Min.
int32_t TScrollBar::ValueAtPos(int pos) const {
    int64_t cells = GetSize() - 3;
    if (cells <= 0) return Min;
    int64_t range = static_cast<int64_t>(Max) - Min;
    int64_t v = Min + ((static_cast<int64_t>(pos) - 1) * range + cells / 2) / cells;
    return static_cast<int32_t>(std::clamp<int64_t>(v, Min, Max));
}

void TScrollBar::Draw() {
    int size = GetSize();
    TDrawBuffer b(size);
    uint8_t cPage = MapColor(1), cArrow = MapColor(2), cThumb = MapColor(3);
    b.MoveChar(0, Chars[0], cArrow, 1);
    if (Max == Min) {
        b.MoveChar(1, Chars[4], cPage, size - 2);
    } else {
        b.MoveChar(1, Chars[2], cPage, size - 2);
        b.MoveChar(GetPos(), Chars[3], cThumb, 1);
    }
    b.MoveChar(size - 1, Chars[1], cArrow, 1);
    if (Vertical()) {
        for (int y = 0; y < Size.y; ++y) WriteCells(0, y, 1, b.Data() + y);
    } else {
        WriteLine(0, 0, Size.x, 1, b);
    }
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

int32_t TScrollBar::ScrollStep(TScrollPart part) {
    switch (part) {
        case TScrollPart::ArrowBack:
            return -ArStep;
        case TScrollPart::ArrowForward:
            return ArStep;
        case TScrollPart::PageBack:
            return -PgStep;
        case TScrollPart::PageForward:
            return PgStep;
        default:
            return 0;
    }
}

void TScrollBar::SetParams(int32_t value, int32_t min, int32_t max, int32_t pgStep,
                           int32_t arStep) {
    if (max < min) max = min;
    value = std::clamp(value, min, max);
    int32_t old = Value;
    if (value != Value || min != Min || max != Max) {
        Value = value;
        Min = min;
        Max = max;
        DrawView();
        // Changing only the range redraws the bar but sends no broadcast.
        if (old != value) ScrollDraw();
    }
    PgStep = pgStep;
    ArStep = arStep;
}

void TScrollBar::SetValue(int32_t value) { SetParams(value, Min, Max, PgStep, ArStep); }
void TScrollBar::SetRange(int32_t min, int32_t max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int32_t pgStep, int32_t arStep) {
    SetParams(Value, Min, Max, pgStep, arStep);
}

TScrollPart TScrollBar::PartAt(TPoint local) const {
    // Positions outside the bar count as arrows here, so HandleEvent checks the extent first.
    int p = Vertical() ? local.y : local.x;
    if (p <= 0) return TScrollPart::ArrowBack;
    if (p >= GetSize() - 1) return TScrollPart::ArrowForward;
    int thumb = GetPos();
    if (p == thumb) return TScrollPart::Thumb;
    return p < thumb ? TScrollPart::PageBack : TScrollPart::PageForward;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evMouseDown) return;
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    TPoint local = MakeLocal(event.Mouse.Where);
    TScrollPart part = PartAt(local);
    if (part == TScrollPart::Thumb) {
        do {
            TPoint m = MakeLocal(event.Mouse.Where);
            // Keeps the thumb between the arrows when the mouse leaves the bar.
            int p = std::clamp(Vertical() ? m.y : m.x, 1, GetSize() - 2);
            SetValue(ValueAtPos(p));
        } while (MouseEvent(event, evMouseMove));
    } else {
        do {
            TPoint m = MakeLocal(event.Mouse.Where);
            // The part is fixed at the press, so paging stops once the thumb reaches the mouse.
            if (GetExtent().Contains(m) && PartAt(m) == part) SetValue(Value + ScrollStep(part));
        } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
}

#include "editor/longscrollbar.h"

#include <algorithm>

#include "tv/group.h"

TLongScrollBar::TLongScrollBar(const TRect& bounds) : TScrollBar(bounds) {}

int TLongScrollBar::GetPos() const {
    if (dragPos_ > 0) return dragPos_;
    const int64_t range = int64_t{Max} - Min;
    if (range <= 0) return 1;
    const int64_t cells = GetSize() - 3;
    return static_cast<int>(((int64_t{Value} - Min) * cells + range / 2) / range + 1);
}

int32_t TLongScrollBar::ValueAtPos(int pos) const {
    const int64_t cells = GetSize() - 3;
    if (cells <= 0) return Value;
    const int64_t range = int64_t{Max} - Min;
    const int64_t v = ((int64_t{pos} - 1) * range + cells / 2) / cells + Min;
    return static_cast<int32_t>(std::clamp<int64_t>(v, Min, Max));
}

// The thumb follows the mouse while it stays within the bar grown by one cell on every side and
// jumps back to the value's place outside; letting go inside sets the value. Clicks on the
// arrows and page areas are the framework bar's.
void TLongScrollBar::HandleEvent(TEvent& event) {
    if (event.What != evMouseDown) {
        TScrollBar::HandleEvent(event);
        return;
    }
    const TPoint start = MakeLocal(event.Mouse.Where);
    const int along = Vertical() ? start.y : start.x;
    if (along <= 0 || along >= GetSize() - 1 || along != GetPos()) {
        TScrollBar::HandleEvent(event);
        return;
    }
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    TRect area = GetExtent();
    area.Grow(1, 1);
    bool inside = true;
    int pos = along;
    do {
        const TPoint m = MakeLocal(event.Mouse.Where);
        inside = event.What != evNothing && area.Contains(m);
        if (inside) pos = std::clamp(Vertical() ? m.y : m.x, 1, GetSize() - 2);
        dragPos_ = inside ? pos : 0;
        DrawView();
    } while (MouseEvent(event, evMouseMove));
    if (event.What == evMouseUp) {
        const TPoint m = MakeLocal(event.Mouse.Where);
        inside = area.Contains(m);
        if (inside) pos = std::clamp(Vertical() ? m.y : m.x, 1, GetSize() - 2);
    }
    dragPos_ = 0;
    if (inside && GetSize() > 3) SetValue(ValueAtPos(pos));
    DrawView();
    ClearEvent(event);
}

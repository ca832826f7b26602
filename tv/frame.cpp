/*
 * Draws the border of a window and turns mouse presses on it into commands or drags. Draw builds
 * each row in one buffer, and HandleEvent tests the mouse against the same columns Draw puts the
 * icons in, so the two must change together. Both need a TWindow as owner; without one the frame
 * is bare lines and mouse presses are left alone. Closing and zooming are posted as commands,
 * while moving and resizing run through the window's DragWindow.
 */
#include "tv/frame.h"

#include <algorithm>

#include "sys/unicode.h"
#include "tv/window.h"

namespace {
// Draw picks by position: top left, horizontal, top right, vertical, bottom left, bottom right.
// Both sets must keep this order.
constexpr char32_t kDouble[] = {U'╔', U'═', U'╗', U'║', U'╚', U'╝'};
constexpr char32_t kSingle[] = {U'┌', U'─', U'┐', U'│', U'└', U'┘'};
constexpr char32_t kCloseIcon = U'■';
constexpr char32_t kZoomIcon = U'↑';
constexpr char32_t kUnzoomIcon = U'↕';
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

const TPalette& TFrame::GetPalette() const { return Palettes::Frame; }

void TFrame::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Draw chooses colours and line style from these two states, so a change in either needs a
    // redraw.
    if (state & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
    auto* w = dynamic_cast<TWindow*>(Owner);
    bool active = GetState(sfActive);
    bool dragging = GetState(sfDragging);
    uint8_t cFrame, cTitle;
    if (!active) {
        cFrame = MapColor(1);
        cTitle = MapColor(2);
    } else if (dragging) {
        cFrame = MapColor(5);
        cTitle = MapColor(5);
    } else {
        cFrame = MapColor(3);
        cTitle = MapColor(4);
    }
    uint8_t cIcon = MapColor(5);
    const char32_t* f = (active && !dragging) ? kDouble : kSingle;
    int width = Size.x;
    TDrawBuffer b(width);

    // Top row.
    b.MoveChar(0, f[1], cFrame, width);
    b.PutChar(0, f[0]);
    b.PutChar(width - 1, f[2]);
    // The last column still free for the top row; each item placed at the right moves it further
    // left.
    int right = width - 2;
    if (w) {
        if (active && (w->Flags & wfZoom) && width >= 8) {
            TPoint min, max;
            w->SizeLimits(min, max);
            // A window already at its largest size shows the icon for going back.
            char32_t icon = (w->Size == max) ? kUnzoomIcon : kZoomIcon;
            b.MoveChar(width - 5, '[', cIcon, 1);
            b.MoveChar(width - 4, icon, cIcon, 1);
            b.MoveChar(width - 3, ']', cIcon, 1);
            right = width - 6;
        }
        // The number has a single cell, so only 1 to 9 are shown.
        if (w->Number > 0 && w->Number < 10 && right >= 6) {
            b.MoveChar(right - 1, static_cast<uint8_t>('0' + w->Number), cFrame, 1);
            right -= 2;
        }
        int left = 1;
        if (active && (w->Flags & wfClose) && width >= 8) {
            b.MoveChar(2, '[', cIcon, 1);
            b.MoveChar(3, kCloseIcon, cIcon, 1);
            b.MoveChar(4, ']', cIcon, 1);
            left = 5;
        }
        // The 2 keeps a blank cell on either side of the title. At width 20 with both icons and no
        // number, left is 5 and right 14, which leaves room for 7 cells.
        int room = right - left - 2;
        if (room > 0) {
            std::string title = w->GetTitle(room);
            if (!title.empty()) {
                title.resize(FitWidth(title, std::max(room, 0)));
                const int cells = TextWidth(title);
                int len = cells + 2;
                // Centred on the whole width first, then pushed clear of the items at both ends.
                // In that example a title of 7 cells has len 9 and x 5, which moves to 6 and ends
                // at column 14.
                int x = (width - len) / 2;
                if (x < left + 1) x = left + 1;
                if (x + len > right + 1) x = right + 1 - len;
                b.MoveChar(x, ' ', cTitle, 1);
                b.MoveStr(x + 1, title, cTitle);
                b.MoveChar(x + 1 + cells, ' ', cTitle, 1);
            }
        }
    }
    WriteLine(0, 0, width, 1, b);

    // Sides.
    b.MoveChar(0, ' ', cFrame, width);
    b.PutChar(0, f[3]);
    b.PutChar(width - 1, f[3]);
    for (int y = 1; y < Size.y - 1; ++y) {
        // Only the two side cells belong to the frame's look; the interior is the window's.
        WriteCells(0, y, 1, b.Data());
        WriteCells(width - 1, y, 1, b.Data() + width - 1);
    }

    // Bottom row.
    b.MoveChar(0, f[1], cFrame, width);
    b.PutChar(0, f[4]);
    b.PutChar(width - 1, f[5]);
    if (active && !dragging && w && (w->Flags & wfGrow) && width >= 4) {
        // The resize corner is drawn in single lines even on the double frame, and covers the two
        // cells HandleEvent accepts for resizing.
        b.MoveChar(width - 2, kSingle[1], cIcon, 1);
        b.MoveChar(width - 1, kSingle[5], cIcon, 1);
    }
    // On a frame one row high this would overwrite the title row.
    if (Size.y > 1) WriteLine(0, Size.y - 1, width, 1, b);
}

bool TFrame::TrackIcon(TEvent& event, int x0, int x1) {
    bool inside = true;
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint m = MakeLocal(event.Mouse.Where);
        inside = m.y == 0 && m.x >= x0 && m.x <= x1;
    }
    // The place of the release decides, not the last move, so sliding off the icon before letting
    // go cancels the click.
    if (event.What == evMouseUp) {
        TPoint m = MakeLocal(event.Mouse.Where);
        inside = m.y == 0 && m.x >= x0 && m.x <= x1;
    }
    return inside;
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    auto* w = dynamic_cast<TWindow*>(Owner);
    if (!w || event.What != evMouseDown) return;
    TPoint m = MakeLocal(event.Mouse.Where);
    bool active = GetState(sfActive);
    if (m.y == 0) {
        // The icons are tested before moving, or a press on them would start a drag.
        if (active && (w->Flags & wfClose) && m.x >= 2 && m.x <= 4) {
            if (TrackIcon(event, 2, 4)) PutEvent(TEvent::Command(cmClose, w));
            ClearEvent(event);
            return;
        }
        if (active && (w->Flags & wfZoom) &&
            ((m.x >= Size.x - 5 && m.x <= Size.x - 3) || event.Mouse.Double)) {
            // A double click anywhere else on the top row zooms too, and at once: TrackIcon is
            // then not called.
            if (event.Mouse.Double || TrackIcon(event, Size.x - 5, Size.x - 3))
                PutEvent(TEvent::Command(cmZoom, w));
            ClearEvent(event);
            return;
        }
        if (w->Flags & wfMove) {
            w->DragWindow(event, dmDragMove);
            ClearEvent(event);
        }
    } else if (active && m.y == Size.y - 1 && m.x >= Size.x - 2 && (w->Flags & wfGrow)) {
        w->DragWindow(event, dmDragGrow);
        ClearEvent(event);
    }
}

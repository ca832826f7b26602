/*
 * Lets the user pick the two halves of a text attribute and shows the result on a sample text. A
 * selector's Choose stores the colour and broadcasts it through the owner; the display merges it
 * into the attribute byte its caller lent it. In the other direction, SetColor broadcasts the
 * whole attribute and each selector takes out its own half. Selectors answer that broadcast
 * without sending one back, which keeps the exchange from going round in circles.
 */
#include "tv/colorselector.h"

#include <cstdint>

#include "tv/group.h"

namespace {
constexpr char32_t kBlock = U'█';
constexpr char32_t kMarker = U'◘';
// Black is drawn on grey so that it can be seen.
constexpr uint8_t kBlackCell = 0x70;
constexpr int kColumns = 4;
constexpr int kCellWidth = 3;

// The number travels in the pointer value itself, so the result must not be dereferenced; FromInfo
// turns it back.
void* AsInfo(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int FromInfo(const void* info) { return static_cast<int>(reinterpret_cast<intptr_t>(info)); }
}  // namespace

TColorSelector::TColorSelector(const TRect& bounds, TColorSel kind) : TView(bounds), SelType(kind) {
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evBroadcast;
    ShowCursor();
    PlaceCursor();
}

void TColorSelector::PlaceCursor() {
    // Puts the cursor on the middle cell of the colour: 6 is in column 2, row 1, so x is 2 * 3 + 1
    // = 7.
    SetCursor((Color % kColumns) * kCellWidth + 1, Color / kColumns);
}

void TColorSelector::Draw() {
    TDrawBuffer b(Size.x);
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', kBlackCell, Size.x);
        for (int x = 0; x < kColumns; ++x) {
            int c = y * kColumns + x;
            if (c >= Colours()) break;
            auto attr = static_cast<uint8_t>(c == 0 ? kBlackCell : c);
            b.MoveChar(x * kCellWidth, kBlock, attr, kCellWidth);
            if (c == Color) {
                b.PutChar(x * kCellWidth + 1, kMarker);
                if (c == 0) b.PutAttribute(x * kCellWidth + 1, kBlackCell);
            }
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    PlaceCursor();
}

void TColorSelector::Choose(int colour) {
    int n = Colours();
    // Wraps at both ends, so the arrow keys need no range checks: with 16 colours -1 becomes 15
    // and 17 becomes 1.
    Color = static_cast<uint8_t>(((colour % n) + n) % n);
    DrawView();
    Message(Owner, evBroadcast,
            SelType == TColorSel::Foreground ? cmColorForegroundChanged : cmColorBackgroundChanged,
            AsInfo(Color));
}

void TColorSelector::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown:
            do {
                TPoint p = MakeLocal(event.Mouse.Where);
                // Without the limit on x, a click at x = 12 would count as the first colour of the
                // next row.
                if (GetExtent().Contains(p) && p.x < kColumns * kCellWidth) {
                    int c = p.y * kColumns + p.x / kCellWidth;
                    // Skipping the current colour avoids a broadcast for each mouse move within
                    // one cell.
                    if (c < Colours() && c != Color) Choose(c);
                }
            } while (MouseEvent(event, evMouseMove));
            ClearEvent(event);
            break;
        case evKeyDown: {
            if (!GetState(sfFocused)) break;
            int c = Color;
            switch (event.KeyDown.KeyCode) {
                case kbLeft:
                    --c;
                    break;
                case kbRight:
                    ++c;
                    break;
                case kbUp:
                    c -= kColumns;
                    break;
                case kbDown:
                    c += kColumns;
                    break;
                default:
                    // Other keys leave here uncleared, so that other views can still use them.
                    return;
            }
            Choose(c);
            ClearEvent(event);
            break;
        }
        case evBroadcast:
            if (event.Message.Command == cmColorSet) {
                int attr = FromInfo(event.Message.InfoPtr);
                // Attribute 0x1E gives foreground 14 and background 1; bit 7 is dropped. The event
                // is not cleared, since the other selector needs it too.
                Color = static_cast<uint8_t>(SelType == TColorSel::Foreground ? attr & 0x0F
                                                                              : (attr >> 4) & 0x07);
                DrawView();
            }
            break;
        default:
            break;
    }
}

TColorDisplay::TColorDisplay(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {
    EventMask |= evBroadcast;
}

void TColorDisplay::Draw() {
    uint8_t attr = color_ ? *color_ : ErrorAttr;
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', attr, Size.x);
    // An empty text would make the step 0 and the loop endless.
    if (!Text.empty())
        for (int x = 0; x < Size.x; x += static_cast<int>(Text.size())) b.MoveStr(x, Text, attr);
    WriteLine(0, 0, Size.x, Size.y, b);
}

// The byte must stay valid while it is set here, as HandleEvent writes to it directly. With
// nullptr nothing is broadcast and the selectors keep their colours.
void TColorDisplay::SetColor(uint8_t* color) {
    color_ = color;
    if (color_) Message(Owner, evBroadcast, cmColorSet, AsInfo(*color_));
    DrawView();
}

void TColorDisplay::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evBroadcast || !color_) return;
    // Replaces one half and keeps the other: colour 4 turns 0x1E into 0x14 as foreground and into
    // 0x4E as background. A new background also clears bit 7.
    int c = FromInfo(event.Message.InfoPtr) & 0x0F;
    if (event.Message.Command == cmColorForegroundChanged) {
        *color_ = static_cast<uint8_t>((*color_ & 0xF0) | c);
        DrawView();
    } else if (event.Message.Command == cmColorBackgroundChanged) {
        *color_ = static_cast<uint8_t>((*color_ & 0x0F) | ((c & 0x07) << 4));
        DrawView();
    }
}

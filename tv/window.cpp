/*
 * Gives a group of views the behaviour of a window: zooming, dragging, closing and selection by
 * number. Events go to the group first, and the window acts only on what is left uncleared.
 * Commands are checked against Flags, may name one window through InfoPtr, and then lead to the
 * drag, zoom or close methods. Zooming and dragging take their size range from the same
 * SizeLimits.
 */
#include "tv/window.h"

#include "tv/frame.h"
#include "tv/program.h"

TWindow::TWindow(const TRect& bounds, std::string title, int number)
    : TGroup(bounds), ZoomRect(GetBounds()), Number(number), Title(std::move(title)) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = static_cast<TFrame*>(Insert(std::make_unique<TFrame>(GetExtent())));
}

std::string TWindow::GetTitle(int) { return Title; }

const TPalette& TWindow::GetPalette() const {
    switch (Palette) {
        case wpCyanWindow:
            return Palettes::CyanWindow;
        case wpGrayWindow:
            return Palettes::GrayWindow;
        default:
            return Palettes::BlueWindow;
    }
}

void TWindow::Close() {
    if (!Valid(cmClose) || !Owner) return;
    TGroup* owner = Owner;
    std::unique_ptr<TView> self = owner->Remove(this);
    // DeferDestroy takes over ownership, so the window is not deleted here while its own event
    // handler may still be running.
    if (TProgram::Application) TProgram::Application->DeferDestroy(std::move(self));
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    // A 40 × 10 window at (5, 3) is saved as (5, 3, 45, 13) before it grows; the next call finds
    // Size equal to max and goes back there.
    if (Size != max) {
        ZoomRect = GetBounds();
        Locate(TRect(0, 0, max.x, max.y));
    } else {
        Locate(ZoomRect);
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = MinWinSize;
}

void TWindow::DragWindow(TEvent& event, uint8_t mode) {
    if (!Owner) return;
    TPoint min, max;
    SizeLimits(min, max);
    DragView(event, static_cast<uint8_t>(DragMode | mode), Owner->GetExtent(), min, max);
}

void TWindow::SetState(uint16_t state, bool enable) {
    TGroup::SetState(state, enable);
    // The qualified call skips this override, so sfActive follows sfSelected without recursion.
    if (state & sfSelected) TGroup::SetState(sfActive, enable);
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What == evCommand) {
        bool mine = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
        switch (event.Message.Command) {
            case cmResize:
                if ((Flags & (wfMove | wfGrow)) && mine) {
                    uint8_t mode = 0;
                    if (Flags & wfMove) mode |= dmDragMove;
                    if (Flags & wfGrow) mode |= dmDragGrow;
                    ClearEvent(event);
                    DragWindow(event, mode);
                    // The drag was given the same event object, so whatever it left there is
                    // cleared too.
                    ClearEvent(event);
                }
                break;
            case cmClose:
                if ((Flags & wfClose) && mine) {
                    ClearEvent(event);
                    // A modal window ends with cmCancel and is not removed from its owner here.
                    if (GetState(sfModal))
                        EndModal(cmCancel);
                    else
                        Close();
                }
                break;
            case cmZoom:
                if ((Flags & wfZoom) && mine) {
                    ClearEvent(event);
                    Zoom();
                }
                break;
            default:
                break;
        }
    } else if (event.What == evKeyDown) {
        if (event.KeyDown.KeyCode == kbTab) {
            FocusNext(true);
            ClearEvent(event);
        } else if (event.KeyDown.KeyCode == kbShiftTab) {
            FocusNext(false);
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum) {
        // InfoPtr carries a number here, not an address; a window numbered 0 cannot be picked this
        // way.
        if (reinterpret_cast<intptr_t>(event.Message.InfoPtr) == Number && Number != 0 &&
            (Options & ofSelectable) && GetState(sfVisible)) {
            Select();
            ClearEvent(event);
        }
    }
}

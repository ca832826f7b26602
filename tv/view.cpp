/*
 * Implements a rectangle in a tree of owners, with coordinates held relative to the owner, so most
 * work is done by climbing the Owner chain. DrawView checks Exposed before it calls Draw, whose
 * output is clipped in WriteCells and handed to the owner; colours are resolved palette by palette
 * on the same climb. Geometry changes go through Locate, which limits the size, applies the bounds
 * and has the owner repaint. The drag loops pull their own events with GetEvent and feed each step
 * through DragBounds into Locate. State bits go through SetState, because it also triggers the
 * redraws and focus messages.
 */
#include "tv/view.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/program.h"

TView::TView(const TRect& bounds) {
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
}

TView::~TView() = default;

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }

TRect TView::GetScreenBounds() const {
    TPoint g = MakeGlobal({0, 0});
    return TRect(g, g + Size);
}

// Applies the bounds as given, with no size check, and draws only this view. Locate adds the
// limits and the owner's redraw of the area left behind.
void TView::ChangeBounds(const TRect& bounds) {
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
    DrawView();
}

// Expects the owner to have its new size already, with delta as new minus old. Each edge moves on
// its own flag: with delta.x = 10, gfGrowHiX alone widens the view by 10, while gfGrowLoX and
// gfGrowHiX together shift it by 10.
void TView::CalcBounds(TRect& bounds, TPoint delta) const {
    bounds = GetBounds();
    auto grow = [&](int& v, int s, int d) {
        if (GrowMode & gfGrowRel) {
            // Scales the edge by new size over old size, rounded to nearest by adding half the
            // divisor. For an owner grown from 80 to 100, s = 100 and d = 20, so an edge at 40
            // becomes (4000 + 40) / 80 = 50. When s equals d the old size was 0, and the edge
            // stays put rather than dividing by zero.
            if (s != d) v = (v * s + ((s - d) >> 1)) / (s - d);
        } else {
            v += d;
        }
    };
    TPoint ownerSize = Owner ? Owner->Size : Size;
    if (GrowMode & gfGrowLoX) grow(bounds.a.x, ownerSize.x, delta.x);
    if (GrowMode & gfGrowHiX) grow(bounds.b.x, ownerSize.x, delta.x);
    if (GrowMode & gfGrowLoY) grow(bounds.a.y, ownerSize.y, delta.y);
    if (GrowMode & gfGrowHiY) grow(bounds.b.y, ownerSize.y, delta.y);
    TPoint min, max;
    // SizeLimits is a non-const virtual, hence the cast; an override called from here should not
    // change the view.
    const_cast<TView*>(this)->SizeLimits(min, max);
    // The upper limit is raised to at least min, since std::clamp is undefined when its low bound
    // exceeds its high one. The left edge stays fixed and the right edge gives way.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

void TView::Locate(TRect bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
    // Unchanged bounds cost no redraw. The test comes after the clamping, so a resize request that
    // the limits cancel out also ends here.
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    // What the view uncovered (its shadow included) must be drawn again by what lies beneath.
    if (Owner && GetState(sfVisible)) Owner->Redraw();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.x, y + Size.y)); }

// By default a view may shrink to nothing and grow to its owner's size. CalcBounds and Locate both
// ask here, so an override governs resizing by either route.
void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (Owner)
        max = Owner->Size;
    else
        max = {0x7FFF, 0x7FFF};
}

// Adds up the origins from this view to the root; MakeLocal subtracts the same chain and is its
// exact inverse.
TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v; v = v->Owner) local = local + v->Origin;
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v; v = v->Owner) global = global - v->Origin;
    return global;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

// Reads event.Mouse, so the event must be a mouse event. Unlike MouseInView, it rejects a hidden
// view.
bool TView::ContainsMouse(const TEvent& event) const {
    return GetState(sfVisible) && MouseInView(event.Mouse.Where);
}

void TView::Draw() {
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView() {
    if (Exposed()) Draw();
}

// Needs every view on the owner chain visible and a TProgram at its root, so a tree not yet
// inserted into the program draws nothing.
bool TView::Exposed() const {
    if (!GetState(sfVisible) || Size.x <= 0 || Size.y <= 0) return false;
    for (const TView* v = this; v; v = v->Owner) {
        if (!v->GetState(sfVisible)) return false;
        if (!v->Owner && !dynamic_cast<const TProgram*>(v)) return false;
    }
    // Stops at the first visible cell; only a fully covered view pays for testing all of them.
    for (int y = 0; y < Size.y; ++y)
        for (int x = 0; x < Size.x; ++x)
            if (CellVisible(x, y)) return true;
    return false;
}

const TPalette& TView::GetPalette() const {
    static const TPalette empty;
    return empty;
}

// Palette entries count from 1, and each result is the index into the next non-empty palette
// further up. With a palette of bytes {5, 9}, index 2 gives 9, which is then looked up in the
// owners' palettes, while index 3 is past the end and gives ErrorAttr. Empty palettes pass the
// index through unchanged.
uint8_t TView::MapColor(uint8_t index) const {
    if (index == 0) return ErrorAttr;
    for (const TView* v = this; v; v = v->Owner) {
        const TPalette& p = v->GetPalette();
        if (!p.empty()) {
            if (index > p.size()) return ErrorAttr;
            index = static_cast<uint8_t>(p[index - 1]);
            // A zero entry has to stop the climb, because the next lookup would read p[-1].
            if (index == 0) return ErrorAttr;
        }
    }
    return index;
}

uint16_t TView::GetColor(uint16_t colorPair) const {
    uint16_t lo = MapColor(colorPair & 0xFF);
    // A zero high number means there is no second colour and yields 0, not the ErrorAttr that
    // MapColor(0) would return. For 0x0201 the low byte is MapColor(1) and the high byte
    // MapColor(2).
    uint16_t hi = (colorPair >> 8) ? MapColor(colorPair >> 8) : 0;
    return static_cast<uint16_t>(lo | (hi << 8));
}

// Clips the span to this view, then passes it on in the owner's coordinates. A view that is hidden
// or has no owner writes nothing.
void TView::WriteCells(int x, int y, int count, const TCell* cells) {
    if (y < 0 || y >= Size.y || count <= 0) return;
    if (x < 0) {
        // Skips the cells left of the view: with x = -3, the pointer advances by 3, count drops by
        // 3 and the span starts at column 0.
        cells -= x;
        count += x;
        x = 0;
    }
    if (x + count > Size.x) count = Size.x - x;
    if (count <= 0 || !Owner || !GetState(sfVisible)) return;
    Owner->WriteChildCells(this, x + Origin.x, y + Origin.y, count, cells, false);
}

// Repeats the same buffer row on h successive lines. The width is cut to what the buffer holds, so
// WriteCells never reads past its end.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    int n = std::min(w, buf.Width());
    for (int row = 0; row < h; ++row) WriteCells(x, y + row, n, buf.Data());
}

void TView::WriteChar(int x, int y, char32_t c, uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer b(count);
    b.MoveChar(0, c, MapColor(color), count);
    WriteCells(x, y, count, b.Data());
}

bool TView::CellVisible(int x, int y) const {
    if (x < 0 || y < 0 || x >= Size.x || y >= Size.y || !GetState(sfVisible)) return false;
    if (!Owner) return dynamic_cast<const TProgram*>(this) != nullptr;
    return Owner->ChildCellVisible(this, x + Origin.x, y + Origin.y);
}

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

void TView::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown) {
        if (!GetState(sfSelected | sfDisabled) && (Options & ofSelectable)) {
            if (!GetState(sfSelected)) {
                Select();
                // Without ofFirstClick, the press that selects the view is used up by the
                // selection; with it, the event stays live for further handling.
                if (!(Options & ofFirstClick)) ClearEvent(event);
            }
        }
    }
}

// Climbs until an owner's override supplies an event. A chain without one ends in evNothing, which
// the drag loops treat as the end of the drag.
void TView::GetEvent(TEvent& event) {
    if (Owner)
        Owner->GetEvent(event);
    else
        event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
    if (Owner) Owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    // Records who handled the event; Message returns this pointer to the sender.
    event.Message.InfoPtr = this;
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    for (;;) {
        GetEvent(event);
        if (event.What == evMouseUp || event.What == evNothing) return false;
        if (event.What & mask) return true;
        if (event.What & (evMouseMove | evMouseAuto)) continue;
        // A key, a command or another press while the button is down: its release got lost
        // (or never comes). The drag ends as a release off the screen, where no view takes it,
        // and the event is handled after it.
        PutEvent(event);
        event = TEvent::MouseAt(evMouseUp, {-1, -1}, 0);
        return false;
    }
}

uint16_t TView::GetHelpCtx() {
    if (GetState(sfDragging)) return hcDragging;
    return HelpCtx;
}

bool TView::Valid(uint16_t /*command*/) { return true; }

// Changes the bits first, since the redraws below read them. The switch compares the whole
// argument, so flags combined in one call are stored but trigger none of the side effects.
void TView::SetState(uint16_t state, bool enable) {
    if (enable)
        State |= state;
    else
        State &= static_cast<uint16_t>(~state);
    if (!Owner) return;
    switch (state) {
        case sfVisible:
            // A shadow darkens what lies beneath, so that has to be drawn again as well.
            if (enable && !GetState(sfShadow))
                DrawView();
            else
                Owner->Redraw();
            if (Options & ofSelectable) Owner->ResetCurrent();
            break;
        case sfShadow:
            Owner->Redraw();
            break;
        case sfFocused:
            Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
        default:
            break;
    }
}

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect)
        MakeFirst();
    else if (Owner)
        Owner->SetCurrent(this, true);
}

bool TView::Focus() {
    bool result = true;
    if (!GetState(sfSelected | sfModal)) {
        if (Owner) {
            // Focus is secured from the outermost owner inwards; if one of them refuses, this view
            // is not selected.
            result = Owner->Focus();
            if (result) {
                // A current view with ofValidate may refuse to give up the focus through
                // Valid(cmReleasedFocus), and then the selection stays as it is.
                if (!Owner->Current || !(Owner->Current->Options & ofValidate) ||
                    Owner->Current->Valid(cmReleasedFocus))
                    Select();
                else
                    return false;
            }
        }
    }
    return result;
}

void TView::Show() {
    if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::MakeFirst() { PutInFrontOf(nullptr); }

// Moves the view in the z-order directly in front of target (nullptr: to the very front).
void TView::PutInFrontOf(TView* target) {
    if (!Owner || target == this) return;
    auto& ch = Owner->children_;
    int from = Owner->IndexOf(this);
    if (from < 0) return;
    ch.erase(ch.begin() + from);
    if (target == nullptr) {
        ch.push_back(this);
    } else {
        // The index is looked up after the erase, which may have shifted it. Moving A in front of
        // B in [A, B, C] leaves [B, C], finds B at 0 and inserts at 1, giving [B, A, C]. A target
        // that is not a sibling sends the view to the front.
        int to = Owner->IndexOf(target);
        if (to < 0) {
            ch.push_back(this);
        } else {
            ch.insert(ch.begin() + to + 1, this);
        }
    }
    if (Options & ofSelectable) {
        Owner->ResetCurrent();
    }
    if (GetState(sfVisible)) Owner->Redraw();
}

// The search starts with the view itself, so a modal view is its own top view.
TView* TView::TopView() {
    for (TView* v = this; v; v = v->Owner)
        if (v->GetState(sfModal)) return v;
    return nullptr;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
    // Forwards the command to the nearest modal view, whose override has to end its loop. The
    // check against this prevents endless recursion when the modal view itself reaches this base
    // method.
    if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

bool TView::CommandEnabled(uint16_t command) {
    // Without an application, every command counts as enabled.
    return !TProgram::Application || TProgram::Application->Commands().Has(command);
}

void TView::EnableCommand(uint16_t command) {
    if (TProgram::Application) TProgram::Application->EnableCommand(command);
}

void TView::DisableCommand(uint16_t command) {
    if (TProgram::Application) TProgram::Application->DisableCommand(command);
}

// The size is settled first because the position limits depend on it.
TRect TView::DragBounds(TPoint p, TPoint s, const TDragLimits& drag) {
    const TRect& limits = drag.Limits;
    s.x = std::clamp(s.x, drag.MinSize.x, std::max(drag.MinSize.x, drag.MaxSize.x));
    s.y = std::clamp(s.y, drag.MinSize.y, std::max(drag.MinSize.y, drag.MaxSize.y));
    // Keeps at least one column inside: with limits 0 to 80 and a width of 20, x may run from -19
    // to 79.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (drag.Mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (drag.Mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    // The high limits come after the low ones and win when the view is larger than the area: a
    // width of 100 in 0 to 80 gives x = -20.
    if (drag.Mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (drag.Mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    return TRect(p, p + s);
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    const TDragLimits drag{mode, limits, minSize, maxSize};
    // While this bit is set, GetHelpCtx reports hcDragging.
    SetState(sfDragging, true);
    if (event.What == evMouseDown)
        DragWithMouse(event, drag);
    else
        DragWithKeys(event, drag);
    SetState(sfDragging, false);
}

// Moves the view with dmDragMove, else resizes it; either way the mouse keeps its distance to
// the origin or to the far corner as it was at the press.
void TView::DragWithMouse(TEvent& event, const TDragLimits& drag) {
    if (drag.Mode & dmDragMove) {
        // The constant offset lets global mouse positions be used directly: origin 10 pressed at
        // 14 gives -4, so a mouse at 20 puts the origin at 16.
        const TPoint grip = Origin - event.Mouse.Where;
        while (MouseEvent(event, evMouseMove))
            Locate(DragBounds(grip + event.Mouse.Where, Size, drag));
    } else {
        const TPoint grip = Size - event.Mouse.Where;
        while (MouseEvent(event, evMouseMove))
            Locate(DragBounds(Origin, grip + event.Mouse.Where, drag));
    }
}

// Enter keeps the place, Esc goes back to where the drag started.
void TView::DragWithKeys(TEvent& event, const TDragLimits& drag) {
    // Taken before the first step, because each key moves the view at once and Esc has to undo
    // them all.
    const TRect saved = GetBounds();
    for (;;) {
        GetEvent(event);
        if (event.What == evNothing) return;
        if (event.What != evKeyDown) continue;
        if (event.KeyDown.KeyCode == kbEnter) return;
        if (event.KeyDown.KeyCode == kbEsc) {
            Locate(saved);
            return;
        }
        TPoint p = Origin;
        TPoint s = Size;
        KeyDragStep(event.KeyDown, drag, p, s);
        Locate(DragBounds(p, s, drag));
    }
}

// Only adjusts p and s; DragBounds applies the limits afterwards. Shift without dmDragGrow leaves
// both untouched, so the key has no effect.
void TView::KeyDragStep(const TKeyDownEvent& key, const TDragLimits& drag, TPoint& p, TPoint& s) {
    const bool shift = (key.ShiftState & kbShift) != 0;
    const bool grow = shift && (drag.Mode & dmDragGrow);
    const bool move = !shift && (drag.Mode & dmDragMove);
    // An arrow resizes with Shift and moves without it; the other keys only move.
    TPoint* arrowTarget = grow ? &s : move ? &p : nullptr;
    switch (key.KeyCode) {
        case kbLeft:
            if (arrowTarget) arrowTarget->x--;
            break;
        case kbRight:
            if (arrowTarget) arrowTarget->x++;
            break;
        case kbUp:
            if (arrowTarget) arrowTarget->y--;
            break;
        case kbDown:
            if (arrowTarget) arrowTarget->y++;
            break;
        case kbCtrlLeft:
            if (move) p.x -= 8;
            break;
        case kbCtrlRight:
            if (move) p.x += 8;
            break;
        case kbHome:
            if (move) p.x = drag.Limits.a.x;
            break;
        case kbEnd:
            if (move) p.x = drag.Limits.b.x - s.x;
            break;
        case kbPgUp:
            if (move) p.y = drag.Limits.a.y;
            break;
        case kbPgDn:
            if (move) p.y = drag.Limits.b.y - s.y;
            break;
        default:
            break;
    }
}

// Calls the receiver's HandleEvent directly, without going through the event queue, so the answer
// is ready on return.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent e;
    e.What = what;
    e.Message.Command = command;
    e.Message.InfoPtr = infoPtr;
    receiver->HandleEvent(e);
    if (e.What == evNothing) return e.Message.InfoPtr;
    return nullptr;
}

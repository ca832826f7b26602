/*
 * Feeds the event loop, routes commands and keeps the screen buffer in step with the terminal.
 * GetEvent takes queued events first, then console input through NextInput, and lets the status
 * line change an event before the caller sees it. When no input is waiting, NextInput runs Idle
 * and flushes the buffer that WriteToScreen has filled. InitViews must run after construction;
 * until then the desktop, menu bar and status line pointers are null, as they stay when an Init
 * function returns nothing.
 */
#include "tv/program.h"

#include <algorithm>
#include <chrono>

#include "tv/desktop.h"
#include "tv/menuview.h"
#include "tv/statusline.h"
#include "tv/window.h"

TProgram* TProgram::Application = nullptr;

namespace {
// The wait before a held button first repeats; the shorter one below applies between later
// repeats.
constexpr int kFirstAutoDelayMs = 400;
constexpr int kAutoRepeatMs = 80;
}  // namespace

TProgram::TProgram(TConsole& console) : TGroup(TRect(0, 0, 0, 0)), console_(console) {
    Application = this;
    TPoint size = console_.GetSize();
    screen_.Resize(size.x, size.y);
    // Size comes from the buffer rather than from the console's answer, so the two agree whatever
    // Resize makes of it.
    Size = {screen_.Width(), screen_.Height()};
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
}

TProgram::~TProgram() {
    // A program constructed later may have registered itself meanwhile; its entry must survive.
    if (Application == this) Application = nullptr;
}

void TProgram::InitViews() {
    TRect r = GetExtent();
    // Insert takes ownership, so the member pointers only refer to views that the group owns.
    if (auto d = InitDeskTop(r)) DeskTop = static_cast<TDeskTop*>(Insert(std::move(d)));
    if (auto s = InitStatusLine(r)) StatusLine = static_cast<TStatusLine*>(Insert(std::move(s)));
    if (auto m = InitMenuBar(r)) MenuBar = static_cast<TMenuBar*>(Insert(std::move(m)));
    if (DeskTop) SetCurrent(DeskTop, true);
}

std::unique_ptr<TDeskTop> TProgram::InitDeskTop(const TRect& r) {
    // Leaves one row free at the top and one at the bottom: on 25 rows the desktop covers rows 1
    // to 23.
    TRect d = r;
    d.a.y++;
    d.b.y--;
    return std::make_unique<TDeskTop>(d);
}

std::unique_ptr<TStatusLine> TProgram::InitStatusLine(const TRect&) { return nullptr; }

std::unique_ptr<TMenuBar> TProgram::InitMenuBar(const TRect&) { return nullptr; }

void TProgram::Run() { Execute(); }

int TProgram::IdleTimeout() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Waits until just past the next full second, so Idle runs about once a second without input.
    // At 345 ms into a second this gives 1000 - 345 + 2 = 657.
    return static_cast<int>(1000 - ms % 1000) + 2;
}

// Takes the next event from the console, following size changes and tracking held buttons
// so that a button held still repeats as evMouseAuto.
bool TProgram::NextInput(TEvent& event) {
    // The first pass only polls, so a burst of input is taken without idling or redrawing in
    // between. Later passes idle, flush and then really wait.
    int timeout = 0;
    for (bool first = true;; first = false) {
        if (!first) {
            Idle();
            // Idle may have posted events; without this check they would lie there until the wait
            // ended.
            if (!pending_.empty()) {
                event = pending_.front();
                pending_.pop_front();
                return true;
            }
            FlushScreen();
            timeout = heldButtons_ ? autoDelayMs_ : IdleTimeout();
        }
        if (aborting_) return false;
        if (console_.InputEnded()) {
            TerminalLost();
            // Set here as well because an override of TerminalLost need not call Abort. The check
            // above then keeps TerminalLost from being called again on later fetches.
            aborting_ = true;
            return false;
        }
        if (console_.GetEvent(event, timeout)) {
            if (event.What == evScreenResize) {
                TPoint s = console_.GetSize();
                SetScreenSize(s.x, s.y);
                // The resize is not handed to the caller. The next pass counts as a later one, so
                // it flushes the redrawn screen before waiting.
                continue;
            }
            if (event.What == evMouseDown) {
                heldButtons_ = event.Mouse.Buttons;
                lastMouse_ = event.Mouse.Where;
                autoDelayMs_ = kFirstAutoDelayMs;
            } else if (event.What == evMouseMove) {
                lastMouse_ = event.Mouse.Where;
            } else if (event.What != evMouseAuto) {
                // A release, or a key or anything else that ends a drag whose release got lost:
                // no more repeats.
                heldButtons_ = 0;
            }
            return true;
        }
        // Only a pass that really waited may repeat the button; an empty first poll does not mean
        // that the delay has passed.
        if (!first && heldButtons_) {
            event = TEvent::MouseAt(evMouseAuto, lastMouse_, heldButtons_);
            autoDelayMs_ = kAutoRepeatMs;
            return true;
        }
    }
}

void TProgram::GetEvent(TEvent& event) {
    // Views given to DeferDestroy die here, when the next event is asked for, so the handler of
    // the previous one could still use them.
    graveyard_.clear();
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else if (!NextInput(event)) {
        event = TEvent{};
        return;
    }
    // The status line sees keys and its own mouse clicks before any modal view does, so its
    // keys work inside dialogs too.
    if (StatusLine) {
        // The event goes by reference, so whatever the status line makes of it is what the caller
        // receives. A click counts only if the status line is the first view found under the
        // pointer.
        if (event.What == evKeyDown ||
            (event.What == evMouseDown &&
             FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == StatusLine))
            StatusLine->HandleEvent(event);
    }
}

// Posted events queue up in order and are delivered before new console input.
void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        char c = GetAltChar(event.KeyDown.KeyCode);
        if (c >= '1' && c <= '9' && DeskTop) {
            // The window number itself travels in the pointer argument, Alt-3 as 3. If nobody
            // answers the broadcast, the key stays alive for the views.
            auto number = static_cast<intptr_t>(c - '0');
            if (Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(number)))
                ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    // The views come first: one that clears cmQuit keeps the program running.
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::Idle() {
    if (StatusLine) StatusLine->Update();
    if (commandSetChanged_) {
        // Reset before the broadcast, so that a command changed by one of its receivers is
        // announced at the next Idle. Several changes between two calls share one broadcast.
        commandSetChanged_ = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

const TPalette& TProgram::GetPalette() const {
    static const TPalette empty;
    return empty;
}

uint16_t TProgram::ExecuteDialogWith(std::unique_ptr<TView> owned, void* data, size_t size) {
    if (!owned || !owned->Valid(cmValid)) return cmCancel;
    // Must come before SetData and GetData, which work on the record with the dialog's own idea of
    // its size. The caller sees this refusal as cmCancel, just like a cancelled dialog.
    if (data && owned->DataSize() > size) return cmCancel;
    if (data) owned->SetData(data);
    TGroup* host = DeskTop ? static_cast<TGroup*>(DeskTop) : this;
    // ExecView inserts it without selecting it, so the window behind keeps its active look.
    uint16_t result = host->ExecView(owned.get());
    if (result != cmCancel && data) owned->GetData(data);
    return result;
}

TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> window) {
    if (!window || !DeskTop || !window->Valid(cmValid)) return nullptr;
    // The desktop is asked before the new window takes over. On refusal the window is destroyed
    // with its unique_ptr, so callers must expect nullptr.
    if (!DeskTop->Valid(cmReleasedFocus)) return nullptr;
    return static_cast<TWindow*>(DeskTop->Insert(std::move(window)));
}

void TProgram::SetScreenSize(int width, int height) {
    // The buffer is resized before the views move, because WriteToScreen clips to it. PlaceViews
    // needs the Size that ChangeBounds sets, so it follows.
    screen_.Resize(width, height);
    console_.Invalidate();
    ChangeBounds(TRect(0, 0, width, height));
    PlaceViews();
    Redraw();
}

// Growing by the change alone cannot undo a size that was clamped while the screen was tiny.
void TProgram::PlaceViews() {
    int w = Size.x, h = Size.y;
    if (MenuBar) MenuBar->Locate(TRect(0, 0, w, 1));
    if (StatusLine) StatusLine->Locate(TRect(0, h - 1, w, h));
    // The lower bound keeps the bottom edge from rising above the top one: with h = 1 the desktop
    // is empty, from row 1 to row 1.
    if (DeskTop) DeskTop->Locate(TRect(0, 1, w, std::max(1, h - 1)));
}

void TProgram::ShowNote(std::string text) {
    if (StatusLine) StatusLine->ShowNote(std::move(text));
}

void TProgram::Suspended(const std::function<void()>& run) {
    console_.Suspend();
    run();
    console_.Resume();
    // The other program may have written over the terminal and its size may have changed
    // meanwhile. SetScreenSize redraws by itself, hence the plain Redraw only for an unchanged
    // size.
    console_.Invalidate();
    TPoint s = console_.GetSize();
    if (s.x != Size.x || s.y != Size.y)
        SetScreenSize(s.x, s.y);
    else
        Redraw();
}

void TProgram::EnableCommand(uint16_t command) {
    // Only a real change raises the flag, so enabling a command again and again causes no
    // broadcasts.
    if (!commands_.Has(command)) {
        commands_.Enable(command);
        commandSetChanged_ = true;
    }
}

void TProgram::DisableCommand(uint16_t command) {
    if (commands_.Has(command)) {
        commands_.Disable(command);
        commandSetChanged_ = true;
    }
}

// A span is what stays visible of a view's row; a wide character cut by its ends (the view's
// edge, a window in front) is drawn as a space, and so is the half of a wide character on the
// screen that the span covers the other half of.
void TProgram::WriteToScreen(int x, int y, int count, const TCell* cells, bool shadowed) {
    if (y < 0 || y >= screen_.Height()) return;
    TCell* row = screen_.Row(y);
    const int width = screen_.Width();
    const int first = std::max(x, 0);
    const int end = std::min(x + count, width);
    if (first >= end) return;
    // Both neighbours are repaired before the loop, which overwrites the tail marker this test
    // reads.
    if (row[first].Char == kWideTail && first > 0) row[first - 1].Char = ' ';
    if (end < width && row[end].Char == kWideTail) row[end].Char = ' ';
    for (int cx = first; cx < end; ++cx) {
        // The index counts from the unclipped x: with x = -2 and count = 5, columns 0 to 2 show
        // cells 2 to 4.
        const TCell& cell = cells[cx - x];
        row[cx] = cell;
        // A tail has lost its head only in the first column of the span, and a wide character its
        // tail only in the last.
        if (cell.Char == kWideTail ? cx == first : cx + 1 == end && CellWidth(cell.Char) == 2)
            row[cx].Char = ' ';
        if (shadowed) row[cx].Attr = ShadowAttr;
    }
}

void TProgram::UpdateCursor() {
    TView* v = this;
    // Follows Current down to the innermost view, whose cursor is the one to show. It is hidden
    // where its cell is not visible.
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->Current) break;
        v = g->Current;
    }
    if (v != this && v->GetState(sfCursorVis | sfFocused) &&
        v->CellVisible(v->Cursor.x, v->Cursor.y)) {
        console_.SetCursor(v->MakeGlobal(v->Cursor), v->GetState(sfCursorIns)
                                                         ? TCursorShape::Block
                                                         : TCursorShape::Underline);
    } else {
        console_.SetCursor({0, 0}, TCursorShape::Hidden);
    }
}

void TProgram::FlushScreen() {
    UpdateCursor();
    console_.Flush(screen_);
    const std::string notice = console_.TakeNotice();
    if (!notice.empty() && StatusLine) {
        StatusLine->ShowNote(notice);
        // The note reached only the buffer, so a second flush is needed to show it now.
        console_.Flush(screen_);
    }
}

TApplication::TApplication(TConsole& console) : TProgram(console) {}

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmTile:
            Tile();
            break;
        case cmCascade:
            Cascade();
            break;
        case cmDosShell:
            DosShell();
            break;
        default:
            // Returns without clearing, so commands not handled here stay available to the caller.
            return;
    }
    ClearEvent(event);
}

TRect TApplication::GetTileRect() { return DeskTop ? DeskTop->GetExtent() : GetExtent(); }

void TApplication::Tile() {
    if (DeskTop) DeskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (DeskTop) DeskTop->Cascade(GetTileRect());
}

// Does nothing by itself, yet HandleEvent still clears cmDosShell after calling it.
void TApplication::DosShell() {}

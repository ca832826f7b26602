#include "tv/history.h"

#include "sys/unicode.h"
#include "tv/frame.h"
#include "tv/group.h"
#include "tv/inputline.h"
#include "tv/program.h"

namespace {
// Arrow, sides.
const TPalette kHistoryPalette = "\x16\x17";
// Inside a dialog: frame passive and active, frame icons, scroll bar page and icons, list text,
// list focus.
const TPalette kHistoryWindowPalette = "\x13\x13\x15\x18\x19\x13\x14";
const TPalette kHistoryViewerPalette = "\x06\x06\x07\x06\x06";
constexpr char32_t kRightHalf = U'▐';
constexpr char32_t kDownArrow = U'↓';
constexpr char32_t kLeftHalf = U'▌';
}  // namespace

THistoryStore* ProgramHistory() {
    return TProgram::Application ? &TProgram::Application->History() : nullptr;
}

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
    THistoryStore* store = ProgramHistory();
    SetRange(store ? store->Count(historyId) : 0);
    if (Range > 0) FocusItem(0);
    if (HScrollBar) {
        int widest = 0;
        for (int i = 0; i < Range; ++i) widest = std::max(widest, TextWidth(GetText(i, 255)));
        HScrollBar->SetRange(1, std::max(1, widest - Size.x + 3));
    }
}

const TPalette& THistoryViewer::GetPalette() const { return kHistoryViewerPalette; }

std::string THistoryViewer::GetText(int item, int) {
    THistoryStore* store = ProgramHistory();
    return store ? store->Entry(HistoryId, item) : std::string();
}

void THistoryViewer::HandleEvent(TEvent& event) {
    // These tests come before TListViewer, which would turn a double click into a
    // cmListItemSelected broadcast and leave the modal list open.
    if ((event.What == evMouseDown && event.Mouse.Double) ||
        (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
               (event.What == evCommand && event.Message.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId)
    : TWindow(bounds, std::string(), wnNoNumber) {
    Flags = wfClose;
    State &= static_cast<uint16_t>(~sfShadow);
    TRect r = GetExtent();
    // The bar is made before the viewer, whose constructor sets the bar's range and steps at once.
    // The window's group owns both, so v and Viewer are plain pointers.
    auto vbar = std::make_unique<TScrollBar>(TRect(r.b.x - 1, 1, r.b.x, r.b.y - 1));
    auto* v = static_cast<TScrollBar*>(Insert(std::move(vbar)));
    r.Grow(-1, -1);
    Viewer = static_cast<THistoryViewer*>(
        Insert(std::make_unique<THistoryViewer>(r, nullptr, v, historyId)));
}

const TPalette& THistoryWindow::GetPalette() const { return kHistoryWindowPalette; }

std::string THistoryWindow::GetSelection() {
    return Viewer && Viewer->Range > 0 ? Viewer->GetText(Viewer->Focused, 255) : std::string();
}

void THistoryWindow::SetState(uint16_t state, bool enable) {
    TWindow::SetState(state, enable);
    // Going modal also switches sfActive on and leaving that state switches it off, through TGroup
    // directly rather than TWindow's version.
    if (state & sfModal) TGroup::SetState(sfActive, enable);
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // A click beside the list closes it, as menus do.
    if (event.What == evMouseDown && !ContainsMouse(event)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
    // Post-processing lets the button see Down after the focused input line has left it unhandled;
    // cmRecordHistory arrives as a broadcast.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette& THistory::GetPalette() const { return kHistoryPalette; }

void THistory::Draw() {
    TDrawBuffer b(Size.x);
    uint8_t arrow = MapColor(1);
    uint8_t sides = MapColor(2);
    b.MoveChar(0, ' ', sides, Size.x);
    b.MoveChar(0, kRightHalf, sides, 1);
    b.MoveChar(1, kDownArrow, arrow, 1);
    b.MoveChar(2, kLeftHalf, sides, 1);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void THistory::RecordHistory(const std::string& text) {
    // A text the history file cannot hold is left out of the list; the text itself is kept.
    if (THistoryStore* store = ProgramHistory()) static_cast<void>(store->Add(HistoryId, text));
}

// The list covers the input line from a row above to six rows below, inside the owner.
void THistory::OpenList() {
    if (!Owner || !Link) return;
    // A link at (10,5)-(30,6) gives a list at (9,4)-(31,12), rows 4 to 11. The last row comes off
    // after the cut to the owner, so a list that reaches the owner's bottom leaves that row free:
    // with an owner 10 rows high, b.y goes from 13 to 10 to 9.
    TRect r = Link->GetBounds();
    r.a.x -= 1;
    r.b.x += 1;
    r.a.y -= 1;
    r.b.y += 7;
    r.Intersect(Owner->GetExtent());
    r.b.y -= 1;
    if (r.Width() < 3 || r.Height() < 3) return;
    auto window = std::make_unique<THistoryWindow>(r, HistoryId);
    uint16_t result = Owner->ExecView(window.get());
    // Enter gives cmOK even in an empty list; the Range test then keeps the line's text from being
    // wiped.
    if (result == cmOK && window->Viewer->Range > 0) {
        Link->SetText(window->GetSelection());
        Link->DrawView();
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!Link) return;
    bool open =
        event.What == evMouseDown ||
        (event.What == evKeyDown && event.KeyDown.KeyCode == kbDown && Link->GetState(sfFocused));
    if (open) {
        // If the link does not get the focus no list opens, but the event is used up all the same.
        if (Link->Focus()) OpenList();
        ClearEvent(event);
    } else if (event.What == evBroadcast && event.Message.Command == cmRecordHistory) {
        RecordHistory(Link->Data);
    }
}

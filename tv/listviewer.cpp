/*
 * Shows a window of items that starts at TopItem and runs down each column before going on to the
 * next. Keys, mouse and scroll bar broadcasts are turned into an item number, and FocusItemNum
 * clamps it and calls FocusItem, which moves Focused, the vertical bar and TopItem together. Draw
 * then asks GetText for the visible items only. SetRange has to be called when the number of items
 * changes, since it brings Focused, TopItem and the bar back into line.
 */
#include "tv/listviewer.h"

#include <algorithm>

#include "sys/unicode.h"
#include "tv/group.h"
#include "tv/tvtexts.h"

namespace {
// Active, inactive, focused, selected, divider.
const TPalette kListViewerPalette = "\x1A\x1A\x1B\x1C\x1D";
constexpr char32_t kDivider = U'│';
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast;
    UpdateSteps();
    // The horizontal bar starts with the range 0 to 0, so the texts stay unshifted until its
    // maximum is raised.
    if (HScrollBar) HScrollBar->SetParams(0, 0, 0, std::max(1, Size.x / NumCols), 1);
}

const TPalette& TListViewer::GetPalette() const { return kListViewerPalette; }

// With several columns an arrow of the bar moves by a whole column: 2 columns of 10 rows give an
// arrow step of 10 and a page step of 20.
void TListViewer::UpdateSteps() {
    if (!VScrollBar) return;
    int pgStep = NumCols == 1 ? std::max(1, Size.y - 1) : ItemsPerPage();
    int arStep = NumCols == 1 ? 1 : std::max(1, Size.y);
    VScrollBar->SetStep(pgStep, arStep);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    UpdateSteps();
}

void TListViewer::Draw() {
    bool active = GetState(sfSelected | sfActive);
    uint8_t normal = MapColor(active ? 1 : 2);
    uint8_t focusedColor = MapColor(3);
    uint8_t selected = MapColor(4);
    uint8_t divider = MapColor(5);
    int indent = HScrollBar ? HScrollBar->Value : 0;
    // The extra cell puts the last column's divider at or beyond the right edge. With Size.x 40
    // and 2 columns a column takes 21 cells, so the dividers fall at 20 and 41.
    int colWidth = Size.x / NumCols + 1;
    TDrawBuffer b(Size.x);
    for (int y = 0; y < Size.y; ++y) {
        for (int col = 0; col < NumCols; ++col) {
            int item = col * Size.y + y + TopItem;
            int x = col * colWidth;
            uint8_t color = normal;
            if (active && item == Focused && Range > 0) {
                color = focusedColor;
                SetCursor(x + 1, y);
            } else if (item < Range && IsSelected(item)) {
                color = selected;
            }
            b.MoveChar(x, ' ', color, colWidth);
            if (item < Range) {
                std::string text = GetText(item, colWidth + indent);
                // The text that fits into the first indent cells is cut off, then the rest is cut
                // to the column less its leading blank and its divider.
                const std::string_view rest = std::string_view(text).substr(FitWidth(text, indent));
                b.MoveStr(x + 1, rest.substr(0, FitWidth(rest, colWidth - 2)), color);
            } else if (y == 0 && col == 0 && Range == 0) {
                b.MoveStr(x + 1, TvText(TTvText::Empty), normal);
            }
            b.MoveChar(x + colWidth - 1, kDivider, divider, 1);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

void TListViewer::FocusItem(int item) {
    // Focused is set before the bar, so a change broadcast carrying the same value finds nothing
    // to do in FocusItemNum and does not come back here.
    Focused = item;
    if (VScrollBar) VScrollBar->SetValue(item);
    int page = ItemsPerPage();
    if (item < TopItem) {
        TopItem = NumCols == 1 ? item : item - item % Size.y;
    } else if (item >= TopItem + page) {
        // One column scrolls just far enough to show the item in the last row. Several columns
        // scroll by whole columns: with 2 columns of 10 rows, item 25 gives 25 - 5 - 20 + 10 = 10,
        // so items 10 to 29 are shown and 25 is in the last column.
        TopItem = NumCols == 1 ? item - Size.y + 1 : item - item % Size.y - page + Size.y;
    }
    TopItem = std::max(0, TopItem);
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    if (Range <= 0) return;
    item = std::clamp(item, 0, Range - 1);
    if (item != Focused) FocusItem(item);
}

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int range) {
    Range = std::max(0, range);
    // Focused is corrected first because TopItem is then limited by it. Shrinking to 4 items with
    // Focused 7 and TopItem 5 sets both to 3; an empty list sets both to 0.
    if (Focused >= Range) Focused = std::max(0, Range - 1);
    if (TopItem > Focused) TopItem = Focused;
    if (VScrollBar) {
        UpdateSteps();
        VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                              VScrollBar->ArStep);
    }
    DrawView();
}

int TListViewer::ItemAt(TPoint p) const {
    int colWidth = Size.x / NumCols + 1;
    int col = colWidth > 0 ? p.x / colWidth : 0;
    if (p.x < 0 || col >= NumCols) return -1;
    // Rows above or below the view count as the first or last row. With 10 rows and columns 21
    // cells wide, the point (25, 3) is in column 1 and gives TopItem + 13.
    return TopItem + col * Size.y + std::clamp(p.y, 0, Size.y - 1);
}

void TListViewer::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive)) DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseWheel:
            if (Range > 0) FocusItemNum(std::clamp(Focused + 3 * event.Mouse.Wheel, 0, Range - 1));
            ClearEvent(event);
            break;
        case evMouseDown:
            TrackMouse(event);
            ClearEvent(event);
            break;
        case evKeyDown:
            if (GetState(sfFocused)) HandleKey(event);
            break;
        case evBroadcast:
            HandleScrollBarBroadcast(event);
            break;
        default:
            break;
    }
}

void TListViewer::TrackMouse(TEvent& event) {
    if (event.Mouse.Double) {
        const int item = ItemAt(MakeLocal(event.Mouse.Where));
        // A double click below the last item selects nothing, whereas a single press there focuses
        // the last item through the clamp.
        if (item >= 0 && item < Range) {
            FocusItemNum(item);
            SelectItem(Focused);
        }
        return;
    }
    // Dragging beyond the top or bottom scrolls; the item under the mouse follows it.
    do {
        const TPoint p = MakeLocal(event.Mouse.Where);
        int item;
        if (p.y < 0 && NumCols == 1)
            item = Focused - 1;
        else if (p.y >= Size.y && NumCols == 1)
            item = Focused + 1;
        else
            item = ItemAt(p);
        // Going up from item 0 gives -1, which is skipped here; numbers past the end are clamped
        // by FocusItemNum.
        if (item >= 0) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TListViewer::HandleKey(TEvent& event) {
    if (Range <= 0) return;
    if (event.KeyDown.KeyCode == ' ') {
        SelectItem(Focused);
        ClearEvent(event);
        return;
    }
    // A movement key is used up even if the focus is already at the end of the list; keys without
    // a target stay in the event for other views.
    if (const std::optional<int> item = KeyTarget(event.KeyDown.KeyCode)) {
        FocusItemNum(*item);
        ClearEvent(event);
    }
}

std::optional<int> TListViewer::KeyTarget(uint16_t keyCode) const {
    // One column pages by a screen less one row, so that a row of the old page stays in sight;
    // columns page by all they show.
    const int page = NumCols == 1 ? std::max(1, Size.y - 1) : ItemsPerPage();
    switch (keyCode) {
        case kbUp:
            return Focused - 1;
        case kbDown:
            return Focused + 1;
        case kbRight:
            if (NumCols == 1) return std::nullopt;
            // The same row of the next column, as items run down the columns.
            return Focused + Size.y;
        case kbLeft:
            if (NumCols == 1) return std::nullopt;
            return Focused - Size.y;
        case kbPgUp:
            return Focused - page;
        case kbPgDn:
            return Focused + page;
        case kbHome:
            // Home and End stay within the page in sight; Ctrl+PgUp and Ctrl+PgDn go to the ends
            // of the list.
            return TopItem;
        case kbEnd:
            return TopItem + ItemsPerPage() - 1;
        case kbCtrlPgUp:
            return 0;
        case kbCtrlPgDn:
            return Range - 1;
        default:
            return std::nullopt;
    }
}

void TListViewer::HandleScrollBarBroadcast(TEvent& event) {
    if ((Options & ofSelectable) && event.Message.Command == cmScrollBarClicked &&
        event.Message.InfoPtr &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        // A click on one of its own bars selects the list, so that the keys go to it afterwards.
        Select();
    } else if (event.Message.Command == cmScrollBarChanged) {
        if (VScrollBar && event.Message.InfoPtr == VScrollBar)
            FocusItemNum(VScrollBar->Value);
        else if (HScrollBar && event.Message.InfoPtr == HScrollBar)
            DrawView();
    }
}

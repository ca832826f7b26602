/*
 * Draws a list of marked items in columns and turns keys and clicks into changes of a 16-bit
 * value. HandleEvent finds the item meant, through FindSel for the mouse and Step for the arrows,
 * moves Sel to it and leaves the value to the virtual Press and MovedTo. DrawBox asks Mark which
 * items carry the sign, so one drawing routine and one input path serve both derived kinds. Sel is
 * the cursor and Value the data, and the two can differ.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cstring>

#include "tv/group.h"
#include "tv/label.h"

namespace {
// Normal, selected, normal shortcut, selected shortcut, disabled item.
const TPalette kClusterPalette = "\x10\x11\x12\x12\x1F";
constexpr char32_t kBullet = U'•';
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
    // The pre- and post-process options let a shortcut letter arrive while another view has the
    // focus.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    State |= sfCursorVis;
}

const TPalette& TCluster::GetPalette() const { return kClusterPalette; }

void TCluster::GetData(void* rec) { std::memcpy(rec, &Value, sizeof Value); }

void TCluster::SetData(const void* rec) {
    std::memcpy(&Value, rec, sizeof Value);
    DrawView();
}

// Moves the cursor to the chosen item as well. A value past the last item leaves Sel alone, and no
// item is marked. The second redraw is needed because the base class drew before Sel changed.
void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    if (Value < Strings.size()) Sel = Value;
    DrawView();
}

bool TCluster::ButtonState(int item) const {
    if (item < 0 || item >= Count()) return false;
    // The mask has 32 bits, so later items count as enabled; testing this first also avoids an
    // undefined shift.
    return item >= 32 || (EnableMask >> item) & 1;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
    if (enable)
        EnableMask |= mask;
    else
        EnableMask &= ~mask;
    bool any = false;
    for (int i = 0; i < Count(); ++i) any = any || ButtonState(i);
    if (any)
        Options |= ofSelectable;
    else
        Options &= static_cast<uint16_t>(~ofSelectable);
    if (!ButtonState(Sel)) {
        // Step gives back Sel when it finds nothing, hence the second check. Value stays as it is,
        // even if its item was just disabled.
        int next = Step(1);
        if (ButtonState(next)) Sel = next;
    }
    DrawView();
}

int TCluster::Column(int item) const {
    if (Size.y <= 0 || item < Size.y) return 0;
    // A column takes its widest text plus 6 cells: 5 for the icon and 1 as a gap. Starting at -6
    // puts the first column at 0. With 2 rows and texts 4, 7 and 3 wide, item 2 starts at 0 + 7 +
    // 6 = 13.
    int col = -6;
    int width = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % Size.y == 0) {
            col += width + 6;
            width = 0;
        }
        if (i < Count()) width = std::max(width, CStrLen(Strings[static_cast<size_t>(i)]));
    }
    return col;
}

int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p) || Size.y <= 0) return -1;
    int i = 0;
    while (i + Size.y < Count() && p.x >= Column(i + Size.y)) i += Size.y;
    // The last column may be short: with 3 items in 2 rows, its lower row gives 3, which is no
    // item.
    int s = i + p.y;
    return s < Count() ? s : -1;
}

void TCluster::DrawBox(const char* icon, char32_t marker) {
    // The low byte colours the text and the high byte the shortcut; the disabled pair repeats one
    // entry, so greyed items show no highlighted letter.
    uint16_t cNorm = GetColor(0x0301);
    uint16_t cSel = GetColor(0x0402);
    uint16_t cDis = GetColor(0x0505);
    TDrawBuffer b(Size.x);
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', static_cast<uint8_t>(cNorm), Size.x);
        for (int item = y; item < Count(); item += Size.y) {
            int col = Column(item);
            if (col >= Size.x) break;
            uint16_t color = cNorm;
            if (!ButtonState(item))
                color = cDis;
            else if (item == Sel && GetState(sfFocused))
                color = cSel;
            b.MoveChar(col, ' ', static_cast<uint8_t>(color), 5);
            b.MoveStr(col, icon, static_cast<uint8_t>(color));
            if (Mark(item)) b.PutChar(col + 2, marker);
            b.MoveCStr(col + 5, Strings[static_cast<size_t>(item)], color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    SetCursor(Column(Sel) + 2, Row(Sel));
}

int TCluster::Step(int step) const {
    int n = Count();
    if (n == 0) return Sel;
    int s = Sel;
    for (int k = 0; k < n; ++k) {
        // The double modulo keeps negative steps in range: from 0 by -1 among 5 items gives 4. A
        // column step can land in another row: from 3 by 3 gives 1.
        s = ((s + step) % n + n) % n;
        if (ButtonState(s)) return s;
    }
    return Sel;
}

void TCluster::MoveSel(int item) {
    if (item == Sel || !ButtonState(item)) return;
    Sel = item;
    MovedTo(Sel);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) return;
    if (event.What == evMouseDown) {
        int item = FindSel(MakeLocal(event.Mouse.Where));
        if (item >= 0 && ButtonState(item)) {
            Sel = item;
            DrawView();
        }
        while (MouseEvent(event, evMouseMove)) {
        }
        // Releasing the button on another item, or outside, cancels the press, though Sel stays on
        // the item first clicked.
        if (event.What == evMouseUp) item = FindSel(MakeLocal(event.Mouse.Where));
        if (item >= 0 && item == Sel && ButtonState(item)) {
            Press(Sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;
    // Space and the arrows count only in the focused phase, so the other passes leave them to the
    // view that has the focus.
    if (GetState(sfFocused) && Owner && Owner->Phase == TPhase::Focused) {
        int target = -1;
        int rows = std::max(1, Size.y);
        switch (event.KeyDown.KeyCode) {
            case kbUp:
                target = Step(-1);
                break;
            case kbDown:
                target = Step(1);
                break;
            case kbLeft:
                target = Count() > rows ? Step(-rows) : Step(-1);
                break;
            case kbRight:
                target = Count() > rows ? Step(rows) : Step(1);
                break;
            case ' ':
                if (ButtonState(Sel)) Press(Sel);
                DrawView();
                ClearEvent(event);
                return;
            default:
                break;
        }
        if (target >= 0) {
            MoveSel(target);
            ClearEvent(event);
            return;
        }
    }
    for (int i = 0; i < Count(); ++i) {
        const char32_t c = HotKey(Strings[static_cast<size_t>(i)]);
        if (IsHotKey(event, c, this, GetState(sfFocused))) {
            if (ButtonState(i) && Focus()) {
                Sel = i;
                MovedTo(Sel);
                Press(Sel);
                DrawView();
            }
            // The key is used up even when the item is disabled or the focus could not be taken.
            ClearEvent(event);
            return;
        }
    }
}

void TCluster::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state == sfSelected || state == sfFocused) DrawView();
}

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }

// Value has one bit for each of the first 16 items; later ones are never marked, and Press ignores
// them.
bool TCheckBoxes::Mark(int item) const { return item < 16 && ((Value >> item) & 1); }

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < 16) Value ^= static_cast<uint16_t>(1u << item);
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", kBullet); }

bool TRadioButtons::Mark(int item) const { return item == Value; }

void TRadioButtons::Press(int item) {
    if (item >= 0) Value = static_cast<uint16_t>(item);
}

// Moving with the arrows chooses at once, without Space.
void TRadioButtons::MovedTo(int item) { Press(item); }

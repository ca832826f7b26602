/*
 * Keeps a background behind the windows, switches between them and lays them out. The background
 * is inserted first, and the code relies on the children being listed from back to front:
 * switching and both layouts depend on that order.
 */
#include "tv/desktop.h"

#include <cmath>

#include "tv/background.h"

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    auto bg = std::make_unique<TBackground>(GetExtent(), DefaultBkgrnd);
    Background = static_cast<TBackground*>(Insert(std::move(bg)));
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmNext:
            if (Valid(cmReleasedFocus)) {
                // The first match in this order is the rear-most visible window that can be
                // selected.
                for (TView* v : Children()) {
                    if (v != Current && v->GetState(sfVisible) && (v->Options & ofSelectable)) {
                        v->Select();
                        break;
                    }
                }
            }
            break;
        case cmPrev:
            // Sends the current window behind the others, leaving just the background further
            // back.
            if (Current && Valid(cmReleasedFocus)) Current->PutInFrontOf(Background);
            break;
        default:
            return;
    }
    ClearEvent(event);
}

std::vector<TView*> TDeskTop::Tileable() const {
    std::vector<TView*> list;
    for (TView* v : Children())
        if ((v->Options & ofTileable) && v->GetState(sfVisible)) list.push_back(v);
    return list;
}

void TDeskTop::Tile(const TRect& r) {
    std::vector<TView*> list = Tileable();
    int n = static_cast<int>(list.size());
    if (n == 0) return;
    // The last extra columns take one window more: five windows give 3 columns, base 1 and extra
    // 2, so the columns hold 1, 2 and 2.
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int base = n / cols;
    int extra = n % cols;
    int w = r.Width(), h = r.Height();
    // The front-most window takes the first place, top left.
    int k = 0;
    for (int c = 0; c < cols; ++c) {
        int rows = base + (c >= cols - extra ? 1 : 0);
        // Neighbours compute their common edge by the same formula, so rounding leaves no gap: a
        // width of 80 in 3 columns splits at 26 and 53.
        for (int row = 0; row < rows && k < n; ++row, ++k) {
            TView* v = list[n - 1 - k];
            TRect t(r.a.x + w * c / cols, r.a.y + h * row / rows, r.a.x + w * (c + 1) / cols,
                    r.a.y + h * (row + 1) / rows);
            v->Locate(t);
        }
    }
    Redraw();
}

void TDeskTop::Cascade(const TRect& r) {
    std::vector<TView*> list = Tileable();
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        // The offset stops two cells short of the smaller side: in 80 by 23 it stays at 21 from
        // window 21 on.
        int step = std::min(i, std::max(0, std::min(r.Width(), r.Height()) - 2));
        TRect t(r.a.x + step, r.a.y + step, r.b.x, r.b.y);
        list[i]->Locate(t);
    }
    Redraw();
}

// Showing the text: the mail colouring of each line, the refresh of changed rows, scrolling.
#include <algorithm>
#include <vector>

#include "editor/indicator.h"
#include "editor/mailcolors.h"
#include "editor/texteditor.h"
#include "sys/unicode.h"
#include "tv/scrollbar.h"

namespace {

// How far drawing looks beyond the visible columns for the other end of an emphasis; emphasis
// never crosses a space, so this only matters on lines without spaces.
constexpr uint32_t kMaxEmphasisReach = 65536;

// Saturates instead of wrapping, so 3,000,000,000 becomes 2,147,483,647 and not a negative number.
int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

const TPalette& TTextEditor::GetPalette() const {
    static const TPalette palette = "\x06\x07\x09\x0A\x0B\x0C\x0D";
    return palette;
}

// Looks at the row only; a cursor scrolled off to the left or right still counts as visible.
bool TTextEditor::CursorVisible() const {
    return curPos_.Y >= delta_.Y && int64_t{curPos_.Y} < int64_t{delta_.Y} + Size.y;
}

void TTextEditor::Draw() {
    if (Size.x <= 0 || Size.y <= 0) return;
    drawPtr_ = LinePtrOf(delta_.Y);
    // LinePtrOf caps its line in the same way. drawPtr_ and drawLine_ have to name the same line,
    // because later line lookups start from this pair.
    drawLine_ = std::min(delta_.Y, limit_.Y - 1);
    // Rows past the last line come out as blanks in the normal colour.
    DrawLines(0, Size.y, drawPtr_);
}

void TTextEditor::DoUpdate() {
    if (!updatePending_ && DrawRect.Empty()) return;
    // A cursor outside the view is parked one cell beyond its edge: in an 80-column view with
    // delta_.X 10, column 200 gives 190 and is cut to 80.
    SetCursor(ToInt32(std::clamp<int64_t>(int64_t{curPos_.X} - delta_.X, -1, Size.x)),
              ToInt32(std::clamp<int64_t>(int64_t{curPos_.Y} - delta_.Y, -1, Size.y)));
    SyncCursorShape();
    if (HScrollBar)
        HScrollBar->SetParams(delta_.X, 0, limit_.X - Size.x, std::max(1, Size.x / 2), 1);
    if (VScrollBar)
        VScrollBar->SetParams(ToInt32(delta_.Y), 0, ToInt32(int64_t{limit_.Y} - Size.y),
                              std::max(1, Size.y - 1), 1);
    if (Indicator) Indicator->SetValue(curPos_, modified_);
    if (GetState(sfActive)) UpdateCommands();
    updatePending_ = false;
    TRect r = DrawRect;
    DrawRect = TRect();
    r.Intersect(GetExtent());
    if (r.Empty()) return;
    const uint32_t first = delta_.Y + static_cast<uint32_t>(r.a.y);
    if (first < limit_.Y) {
        drawPtr_ = LinePtrOf(first);
        drawLine_ = first;
        DrawLines(r.a.y, r.Height(), drawPtr_);
    } else {
        // LinePtrOf would cap such a row at the last line and DrawLines would show that line
        // again, so rows wholly past the end are blanked here.
        TDrawBuffer blank(Size.x);
        blank.MoveChar(0, ' ', MapColor(ecNormal), Size.x);
        WriteLine(0, r.a.y, Size.x, r.Height(), blank);
    }
}

// Paints up to count full-width rows from view row y on, reusing one buffer. For each line it
// finds the clusters in view, colours their bytes, then puts them out one by one.
void TTextEditor::DrawLines(int y, int count, uint32_t linePtr) {
    const int width = Size.x;
    if (width <= 0) return;
    uint8_t attr[8];
    for (uint8_t c = ecNormal; c <= ecUnderline; ++c) attr[c] = MapColor(c);
    attr[0] = attr[ecNormal];
    const bool emphasis = !(attr[ecBold] == attr[ecNormal] && attr[ecUnderline] == attr[ecNormal]);
    const bool selection = HasSelection();

    TDrawBuffer buf(width);
    std::vector<uint8_t> text, colors;
    uint32_t p = LineStart(linePtr);
    for (int row = 0; row < count && y < Size.y; ++row, ++y) {
        uint8_t fill = ecNormal;
        const uint32_t e = LineEnd(linePtr);
        const uint32_t len = p < e ? e - p : 0;
        int shown = 0;
        if (len > 0) {
            // The widest line is learnt as lines are drawn. The byte length is taken, so a
            // character of several bytes counts with all of them.
            limit_.X = std::max(limit_.X, ToInt32(len));
            uint8_t head[8];
            const size_t headLen = std::min<uint32_t>(len, 8);
            for (size_t k = 0; k < headLen; ++k) head[k] = Buffer.At(p + static_cast<uint32_t>(k));
            const TEditorColor lineColor =
                p < mailHeader_.End ? ecHeader : LineColor(head, headLen);

            uint32_t from = 0, to = 0;  // selected cells from … to − 1 of the line
            if (selection && selStart_ <= e && selEnd_ > p) {
                from = selStart_ > p ? selStart_ - p : 0;
                // from and to are byte offsets from p. With p 100, e 120 and a selection from 110
                // to 130 they are 10 and 20, and the rest of the row is filled as selected because
                // the line break belongs to the selection. A selection ending at 120 leaves the
                // fill alone.
                if (e >= selEnd_) {
                    to = selEnd_ - p;
                } else {
                    to = len;
                    fill = ecSelected;
                }
            }

            const int64_t vx0 = std::max(0, delta_.X);
            const int64_t vx1 = vx0 + width;
            // The first cluster reaching into the view, and the column it starts at.
            uint32_t first = p;
            // Widths differ, so columns are added up from the line's start. With vx0 10, a wide
            // character at column 9 stops the walk, since 9 + 2 is more than 10; x stays 9 and
            // cell starts at -1 below.
            int64_t x = 0;
            while (first < e) {
                uint32_t next = first;
                const int w = CellsAt(first, next);
                if (x + w > vx0) break;
                x += w;
                first = next;
            }
            if (first < e) {
                // The clusters up to the view's right edge.
                uint32_t last = first;
                for (int64_t lx = x; last < e && lx < vx1;) {
                    uint32_t next = last;
                    lx += CellsAt(last, next);
                    last = next;
                }
                // An emphasis may begin or end off screen, so the piece to colour is widened to
                // the nearest spaces: with lo 50 and a space at offset 44, lo becomes 45.
                uint32_t lo = first - p, hi = last - p;
                const bool marks = emphasis && lineColor != ecHeader;
                if (marks && lo > 0) {
                    const uint32_t floor = lo > kMaxEmphasisReach ? lo - kMaxEmphasisReach : 0;
                    const int64_t space = ScanChar(' ', p + lo - 1, p + floor);
                    lo = space < 0 ? floor : static_cast<uint32_t>(space) + 1 - p;
                }
                if (marks && hi < len) {
                    const uint32_t ceil = static_cast<uint32_t>(
                        std::min<uint64_t>(len, uint64_t{hi} + kMaxEmphasisReach));
                    const int64_t space = ScanChar(' ', p + hi, p + ceil - 1);
                    hi = space < 0 ? ceil : static_cast<uint32_t>(space) - p;
                }
                text.resize(hi - lo);
                Buffer.CopyOut(p + lo, hi - lo, reinterpret_cast<char*>(text.data()));
                // text and colors both begin at offset lo of the line, hence the col - lo in the
                // lookups below.
                colors.assign(hi - lo, lineColor);
                if (marks) MarkEmphasis(text.data(), text.size(), colors.data());
                // Escapes stand out from the text around them.
                const uint8_t escapeColor = lineColor == ecHeader ? ecMultiQuote : ecHeader;
                const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
                int cell = static_cast<int>(x - vx0);
                // A wide character cut by the left edge shows its visible part as a space.
                if (cell < 0) {
                    uint32_t next = first;
                    static_cast<void>(CellsAt(first, next));
                    const uint32_t col = first - p;
                    const uint8_t color =
                        (col >= from && col < to) ? uint8_t{ecSelected} : colors[col - lo];
                    buf.MoveChar(0, ' ', attr[color], -cell);
                    cell = -cell;
                    first = next;
                }
                for (uint32_t q = first; q < last && cell < width;) {
                    uint32_t next = q;
                    const int w = CellsAt(q, next);
                    const uint32_t col = q - p;
                    const std::string_view cluster = all.substr(col - lo, next - q);
                    char32_t c = 0;
                    ReadTextChar(cluster, c);
                    // Selection wins over the escape colour, and that over the line and emphasis
                    // colours.
                    uint8_t color = colors[col - lo];
                    if (col >= from && col < to)
                        color = ecSelected;
                    else if (IsByteEscape(c))
                        color = escapeColor;
                    if (cell + w > width) {
                        // Cut by the right edge: a space in its place.
                        buf.MoveChar(cell, ' ', attr[color], width - cell);
                        cell = width;
                    } else {
                        cell += buf.PutCluster(cell, cluster, attr[color]);
                    }
                    q = next;
                }
                shown = std::min(cell, width);
            }
        } else if (selStart_ <= e && selEnd_ > p) {
            // An empty line has no cells of its own, so its selected break colours the whole row:
            // with p and e both 50, a selection from 50 to 51 is enough.
            fill = ecSelected;
        }
        buf.MoveChar(shown, ' ', attr[fill], width - shown);
        WriteLine(0, y, width, 1, buf);
        linePtr = NextLine(linePtr);
        // After the last line this stays at the end of the text, where len is 0 and the row comes
        // out blank. Going back to LineStart here would repeat a last line that has no break.
        p = linePtr;
    }
}

// With center set the cursor's line goes to the middle row, otherwise the view moves as little as
// needed. limit_.X grows first because ScrollTo caps the column offset by it.
void TTextEditor::TrackCursor(bool center) {
    // The cursor's line is at least as long as its column, drawn yet or not.
    limit_.X = std::max(limit_.X, ToInt32(int64_t{curPos_.X} + 1));
    const int64_t x = curPos_.X, y = curPos_.Y;
    if (center) {
        ScrollTo(x - Size.x + 1, y - Size.y / 2);
    } else {
        // With 80 columns and delta_.X 0, a cursor at column 100 gives max(21, 0): the view starts
        // at 21 and the cursor takes the last column. Back at column 5 it gives max(-74, 5), so
        // the view starts at 5.
        ScrollTo(std::max<int64_t>(x - Size.x + 1, std::min<int64_t>(delta_.X, x)),
                 std::max<int64_t>(y - Size.y + 1, std::min<int64_t>(delta_.Y, y)));
    }
}

void TTextEditor::ScrollTo(int64_t x, int64_t y) {
    // The max with 0 has to be the outer one: text smaller than the view makes the upper bound
    // negative.
    x = std::max<int64_t>(0, std::min<int64_t>(x, int64_t{limit_.X} - Size.x));
    y = std::max<int64_t>(0, std::min<int64_t>(y, int64_t{limit_.Y} - Size.y));
    if (x == delta_.X && y == delta_.Y) return;
    const int64_t dx = x - delta_.X, dy = y - delta_.Y;
    delta_.X = static_cast<int32_t>(x);
    delta_.Y = static_cast<uint32_t>(y);
    if (dx != 0) ScrollHorz(dx);
    if (dy != 0) ScrollVert(dy);
    Update();
}

// Every scroll redraws the whole view: the framework's clipping then keeps whatever covers
// part of the editor intact, which moving screen cells directly could not.
void TTextEditor::ScrollVert(int64_t d) {
    if (d != 0) DrawWholeView();
}

// Only tests d for zero; the caller has already moved delta_.
void TTextEditor::ScrollHorz(int64_t d) {
    if (d != 0) DrawWholeView();
}

void TTextEditor::ChangeBounds(const TRect& bounds) {
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
    delta_.X =
        ToInt32(std::max<int64_t>(0, std::min<int64_t>(delta_.X, int64_t{limit_.X} - Size.x)));
    // A taller view may reach past the end of the text: with 100 lines and delta_.Y 80, growing
    // from 20 to 40 rows brings the top back to 60.
    delta_.Y = static_cast<uint32_t>(
        std::max<int64_t>(0, std::min<int64_t>(delta_.Y, int64_t{limit_.Y} - Size.y)));
    DrawWholeView();
    Update();
}

void TTextEditor::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & sfActive) {
        for (TView* v : {static_cast<TView*>(HScrollBar), static_cast<TView*>(VScrollBar),
                         static_cast<TView*>(Indicator)}) {
            if (!v) continue;
            if (enable)
                v->Show();
            else
                v->Hide();
        }
        UpdateCommands();
    }
    if ((state & sfExposed) && enable) Unlock();
}

// Reading the text: characters, line and word steps, line counting.
#include <algorithm>
#include <cstdlib>

#include "editor/charsteps.h"
#include "editor/texteditor.h"
#include "sys/unicode.h"

namespace {
// Turns byte positions into columns and line numbers and back without changing the text. Columns
// are cluster widths added up from a line's start; lines are counted from the nearest place whose
// number is known, such as the cursor or the last drawn line. The results hold only while those
// places and limit_.Y match the text.
constexpr uint8_t CR = 0x0D;

uint64_t Distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }
}  // namespace

uint32_t TTextEditor::LineMove(uint32_t p, int64_t count) const {
    uint32_t i = std::min(p, BufLen());
    p = LineStart(i);
    const int32_t column = CharPos(p, i);
    const uint64_t steps = count < 0 ? static_cast<uint64_t>(-count) : static_cast<uint64_t>(count);
    for (uint64_t k = 0; k < steps; ++k) {
        i = p;
        p = count < 0 ? PrevLine(p) : NextLine(p);
        // At the first or after the last line nothing moves any more.
        if (p == i) break;
    }
    // When the last step moved nothing, p equals i and the line's start is returned instead of the
    // old column.
    if (p != i) p = CharPtr(p, column);
    return p;
}

int TTextEditor::CellsAt(uint32_t p, uint32_t& next) const {
    const uint8_t b = Buffer.At(p);
    // An ASCII byte with no byte of 0x80 or above behind it can have no combining mark, so it
    // takes one cell without a cluster lookup.
    if (b < 0x80 && (p + 1 == BufLen() || Buffer.At(p + 1) < 0x80)) {
        next = p + 1;
        return 1;
    }
    next = NextChar(p);
    return ClusterWidth(GetText(p, next));
}

int32_t TTextEditor::CharPos(uint32_t linePos, uint32_t p) const {
    if (linePos >= p) return 0;
    p = std::min(p, BufLen());
    int64_t x = 0;
    // q can be both arguments because CellsAt takes the position by value.
    for (uint32_t q = linePos; q < p && x < INT32_MAX;) x += CellsAt(q, q);
    return static_cast<int32_t>(std::min<int64_t>(x, INT32_MAX));
}

uint32_t TTextEditor::CharPtr(uint32_t p, int64_t column) const {
    p = std::min(p, BufLen());
    int64_t x = 0;
    while (p < BufLen() && x < column && Buffer.At(p) != CR) {
        uint32_t next = p;
        const int w = CellsAt(p, next);
        // A wide character that column would cut is not passed.
        if (x + w > column) break;
        x += w;
        p = next;
    }
    return p;
}

uint32_t TTextEditor::LineNumberOf(uint32_t p) const {
    p = std::min(p, BufLen());
    struct TAnchor {
        uint32_t Pos;
        uint32_t Line;
    };
    const TAnchor anchors[] = {
        {0, 0}, {curPtr_, curPos_.Y}, {drawPtr_, drawLine_}, {BufLen(), limit_.Y - 1}};
    const TAnchor* best = &anchors[0];
    for (const TAnchor& a : anchors)
        if (Distance(a.Pos, p) < Distance(best->Pos, p)) best = &a;
    if (p >= best->Pos) return best->Line + CountLines(best->Pos, p - best->Pos);
    return best->Line - CountLines(p, best->Pos - p);
}

uint32_t TTextEditor::LinePtrOf(uint32_t line) const {
    line = std::min(line, limit_.Y - 1);
    uint32_t atLine = 0, at = 0;
    auto consider = [&](uint32_t anchorLine, auto startOf) {
        if (Distance(anchorLine, line) < Distance(atLine, line)) {
            atLine = anchorLine;
            at = startOf();
        }
    };
    consider(drawLine_, [&] { return drawPtr_; });
    consider(curPos_.Y, [&] { return LineStart(curPtr_); });
    consider(limit_.Y - 1, [&] { return LineStart(BufLen()); });
    for (; atLine < line; ++atLine) at = NextLine(at);
    for (; atLine > line; --atLine) at = PrevLine(at);
    return at;
}

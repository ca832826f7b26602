#include "editor/indicator.h"

#include <algorithm>
#include <string>

namespace {
constexpr char32_t kFrameDouble = U'═';
constexpr char32_t kFrameSingle = U'─';
constexpr char32_t kModifiedMark = U'☼';
}  // namespace

TPositionIndicator::TPositionIndicator(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoY | gfGrowHiY;
}

const TPalette& TPositionIndicator::GetPalette() const {
    static const TPalette palette = "\x02\x03";
    return palette;
}

// " line:col " with its ':' on the eighth cell. Numbers too long for that move the text left
// as far as needed to stay inside the indicator, and lose the blanks around them last.
void TPositionIndicator::Draw() {
    const bool dragging = GetState(sfDragging);
    const uint8_t color = MapColor(dragging ? 2 : 1);
    TDrawBuffer b(Size.x);
    b.MoveChar(0, dragging ? kFrameSingle : kFrameDouble, color, Size.x);
    std::string s = " " + std::to_string(uint64_t{Location.Y} + 1) + ":" +
                    std::to_string(int64_t{Location.X} + 1) + " ";
    if (static_cast<int>(s.size()) > Size.x) s = s.substr(1, s.size() - 2);
    const int colon = static_cast<int>(s.find(':')) + 1;
    int start = 8 - colon;
    start = std::max(0, std::min(start, Size.x - static_cast<int>(s.size())));
    b.MoveStr(start, s, color);
    if (Modified) b.PutChar(0, kModifiedMark);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TPositionIndicator::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state == sfDragging) DrawView();
}

void TPositionIndicator::SetValue(TTextPoint location, bool modified) {
    if (Location == location && Modified == modified) return;
    Location = location;
    Modified = modified;
    DrawView();
}

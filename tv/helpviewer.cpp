#include "tv/helpviewer.h"

#include <algorithm>

#include "sys/cp437.h"
#include "tv/group.h"

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, const THelpFile& file,
                         uint16_t context)
    : TView(bounds), file_(file), vScrollBar_(vScrollBar) {
    Options |= ofSelectable | ofFirstClick;
    // Without this the scroll bar's change broadcasts would not reach HandleEvent.
    EventMask |= evBroadcast;
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Calls Show directly, not SwitchToTopic, so the history starts empty.
    Show(context);
}

const TPalette& THelpViewer::GetPalette() const { return Palettes::HelpViewer; }

void THelpViewer::Show(uint16_t context) {
    // Keeps the context asked for even when GetTopic answers with the fallback text.
    context_ = context;
    topic_ = file_.GetTopic(context);
    // Top line and selection belong to the old topic and are reset before Layout, which passes
    // topLine_ on to the scroll bar.
    topLine_ = 0;
    selected_ = topic_.CrossRefs.empty() ? -1 : 0;
    Layout();
    DrawView();
}

void THelpViewer::SwitchToTopic(uint16_t context) {
    // A full history loses its oldest entry to make room.
    if (history_.size() == kHistorySize) history_.pop_front();
    history_.push_back(context_);
    Show(context);
}

// Going back is itself a jump, so the topic left goes onto the history. After a jump from A to B,
// the first call shows A and leaves B in the history, and a second call shows B again.
void THelpViewer::PreviousTopic() {
    if (history_.empty()) return;
    uint16_t back = history_.back();
    history_.pop_back();
    SwitchToTopic(back);
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    int oldWidth = Size.x;
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
    // Line breaks depend on the width alone; a new height changes only how far the text can
    // scroll.
    if (Size.x != oldWidth) {
        Layout();
    } else {
        UpdateScrollBar();
    }
    DrawView();
}

void THelpViewer::Layout() {
    lines_.clear();
    // At least 1, even for an empty view, because WrapParagraph advances by the width when it cuts
    // a word.
    int width = std::max(1, Size.x);
    for (size_t p = 0; p < topic_.Paragraphs.size(); ++p) {
        const THelpParagraph& para = topic_.Paragraphs[p];
        if (para.Wrap && !para.Text.empty())
            WrapParagraph(static_cast<int>(p), width);
        else
            lines_.push_back(
                {static_cast<uint16_t>(p), 0, static_cast<uint16_t>(para.Text.size())});
    }
    // Where each reference stands: the pieces of it on every line of its paragraph. References
    // are in text order, so one walk along the lines meets each of them in turn.
    const std::vector<THelpCrossRef>& refs = topic_.CrossRefs;
    // One entry for each line, possibly empty, since Draw and RefAt index it by line number.
    pieces_.assign(lines_.size(), {});
    size_t next = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const TLine& line = lines_[l];
        int lineEnd = line.Start + line.Length;
        // Drops references that end at or before this line; they cannot matter to later lines. One
        // that runs on past the line's end stays, so the next line meets it again.
        while (next < refs.size() && (refs[next].Paragraph < line.Paragraph ||
                                      (refs[next].Paragraph == line.Paragraph &&
                                       refs[next].Offset + refs[next].Length <= line.Start)))
            ++next;
        for (size_t r = next;
             r < refs.size() && refs[r].Paragraph == line.Paragraph && refs[r].Offset < lineEnd;
             ++r) {
            // Clips the reference to the line. At width 10, offset 25 with length 12 on a line
            // covering 20 to 29 gives column 5, length 5; if the next line starts at 31, the rest
            // is column 0, length 6.
            int from = std::max<int>(refs[r].Offset, line.Start);
            int to = std::min<int>(refs[r].Offset + refs[r].Length, lineEnd);
            if (from < to)
                pieces_[l].push_back({static_cast<int>(r), from - line.Start, to - from});
        }
    }
    UpdateScrollBar();
}

// Breaks at spaces; a space inside a reference that fits on a line is no place to break, and a
// word longer than the line is cut.
void THelpViewer::WrapParagraph(int paragraph, int width) {
    const std::string& text = topic_.Paragraphs[static_cast<size_t>(paragraph)].Text;
    // The paragraph's references, a run of the topic's, which are in text order.
    const std::vector<THelpCrossRef>& refs = topic_.CrossRefs;
    auto first = std::partition_point(
        refs.begin(), refs.end(), [&](const THelpCrossRef& r) { return r.Paragraph < paragraph; });
    auto last = std::partition_point(
        first, refs.end(), [&](const THelpCrossRef& r) { return r.Paragraph == paragraph; });
    // References do not overlap, so only the last one starting before pos can contain it. A space
    // that is the reference's first character does not count as inside. A reference wider than the
    // line may be broken at its spaces.
    auto insideRef = [&](size_t pos) {
        auto after = std::partition_point(first, last,
                                          [&](const THelpCrossRef& r) { return r.Offset < pos; });
        if (after == first) return false;
        const THelpCrossRef& r = *(after - 1);
        return pos < size_t{r.Offset} + r.Length && r.Length <= width;
    };
    size_t pos = 0;
    size_t w = static_cast<size_t>(width);
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        // Reached when only spaces are left; a wrapped paragraph of nothing but spaces adds no
        // line.
        if (pos >= text.size()) break;
        size_t end = text.size();
        size_t next = end;
        if (end - pos > w) {
            // The cut at full width stands if the search below finds no usable space.
            end = pos + w;
            next = end;
            // Starts one past the last column, so a space just behind a full line counts. "Press
            // Enter now" breaks at width 10 into "Press" and "Enter now", but at width 11 the
            // first line is "Press Enter". Since text[pos] is no space and b stays above pos,
            // every line has text and the loop moves on.
            for (size_t b = pos + w; b > pos; --b) {
                if (text[b] == ' ' && !insideRef(b)) {
                    end = b;
                    next = b + 1;
                    break;
                }
            }
        }
        lines_.push_back({static_cast<uint16_t>(paragraph), static_cast<uint16_t>(pos),
                          static_cast<uint16_t>(end - pos)});
        pos = next;
    }
}

std::string THelpViewer::LineText(int i) const {
    if (i < 0 || i >= LineCount()) return {};
    const TLine& line = lines_[static_cast<size_t>(i)];
    return topic_.Paragraphs[line.Paragraph].Text.substr(line.Start, line.Length);
}

void THelpViewer::UpdateScrollBar() {
    int maxTop = std::max(0, LineCount() - Size.y);
    // A layout with fewer lines or a taller view can leave the top line too far down: 30 lines in
    // 10 rows allow 20 at most, so 25 becomes 20.
    topLine_ = std::clamp(topLine_, 0, maxTop);
    if (vScrollBar_) vScrollBar_->SetParams(topLine_, 0, maxTop, std::max(1, Size.y - 1), 1);
}

void THelpViewer::ScrollTo(int line) {
    int maxTop = std::max(0, LineCount() - Size.y);
    // Callers may pass values out of range, such as topLine_ - 1 at the top or LineCount() for the
    // End key.
    line = std::clamp(line, 0, maxTop);
    if (line == topLine_) return;
    // Set before the bar, so that a change broadcast from it finds the values equal and causes no
    // second drawing.
    topLine_ = line;
    if (vScrollBar_) vScrollBar_->SetValue(topLine_);
    DrawView();
}

void THelpViewer::Draw() {
    uint8_t normal = MapColor(1);
    uint8_t keyword = MapColor(2);
    uint8_t selected = MapColor(3);
    TDrawBuffer b(Size.x);
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', normal, Size.x);
        int l = topLine_ + y;
        if (l < LineCount()) {
            // Topics keep the help file's code page 437; every code is one cell.
            b.MoveStr(0,
                      Cp437GlyphsToUtf8(
                          std::string_view(LineText(l)).substr(0, static_cast<size_t>(Size.x))),
                      normal);
            for (const TRefPiece& p : pieces_[static_cast<size_t>(l)]) {
                uint8_t color = p.Ref == selected_ ? selected : keyword;
                int n = std::min(p.Length, Size.x - p.Column);
                if (n > 0) b.MoveChar(p.Column, 0, color, n);
            }
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

int THelpViewer::RefLine(int ref) const {
    for (size_t l = 0; l < pieces_.size(); ++l)
        for (const TRefPiece& p : pieces_[l])
            if (p.Ref == ref) return static_cast<int>(l);
    // A reference that covers only spaces dropped at a line break has no piece; the first line
    // stands in for it.
    return 0;
}

void THelpViewer::Select(int ref) {
    if (topic_.CrossRefs.empty()) return;
    int n = static_cast<int>(topic_.CrossRefs.size());
    // Wraps round at both ends. With 3 references, 3 becomes 0, and -1 becomes (-1 + 3) % 3 = 2;
    // the added n is needed because % keeps the sign in C++.
    selected_ = ((ref % n) + n) % n;
    int line = RefLine(selected_);
    if (line < topLine_)
        ScrollTo(line);
    else if (line >= topLine_ + Size.y)
        ScrollTo(line - Size.y + 1);
    // Needed even without scrolling, as the selection colour has moved.
    DrawView();
}

int THelpViewer::RefAt(TPoint local) const {
    int l = topLine_ + local.y;
    if (local.y < 0 || local.y >= Size.y || l >= LineCount()) return -1;
    for (const TRefPiece& p : pieces_[static_cast<size_t>(l)])
        if (local.x >= p.Column && local.x < p.Column + p.Length) return p.Ref;
    return -1;
}

void THelpViewer::Follow(int ref) {
    // Enter in a topic without references arrives here with -1.
    if (ref < 0 || ref >= static_cast<int>(topic_.CrossRefs.size())) return;
    // The target is passed by value, as the jump replaces the topic that holds it.
    SwitchToTopic(topic_.CrossRefs[static_cast<size_t>(ref)].Target);
}

void THelpViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            // Pressed and released on the same reference: follow it.
            int ref = RefAt(MakeLocal(event.Mouse.Where));
            if (ref >= 0) Select(ref);
            // Follows the mouse until the button is released; each call overwrites event, which is
            // why ref was worked out beforehand.
            while (MouseEvent(event, evMouseMove)) {
            }
            if (ref >= 0 && event.What == evMouseUp && RefAt(MakeLocal(event.Mouse.Where)) == ref)
                Follow(ref);
            ClearEvent(event);
            break;
        }
        case evKeyDown:
            switch (event.KeyDown.KeyCode) {
                case kbTab:
                    Select(selected_ + 1);
                    break;
                case kbShiftTab:
                    Select(selected_ - 1);
                    break;
                case kbEnter:
                    Follow(selected_);
                    break;
                case kbUp:
                    ScrollTo(topLine_ - 1);
                    break;
                case kbDown:
                    ScrollTo(topLine_ + 1);
                    break;
                case kbPgUp:
                    ScrollTo(topLine_ - std::max(1, Size.y - 1));
                    break;
                case kbPgDn:
                    ScrollTo(topLine_ + std::max(1, Size.y - 1));
                    break;
                case kbHome:
                case kbCtrlPgUp:
                    ScrollTo(0);
                    break;
                case kbEnd:
                case kbCtrlPgDn:
                    ScrollTo(LineCount());
                    break;
                default:
                    // Leaves the event uncleared, so the owner can still act on keys not used
                    // here.
                    return;
            }
            ClearEvent(event);
            break;
        case evBroadcast:
            if (event.Message.Command == cmScrollBarChanged && vScrollBar_ &&
                event.Message.InfoPtr == vScrollBar_ && vScrollBar_->Value != topLine_) {
                // Taken straight from the bar, with no ScrollTo, because the bar already has the
                // value. The broadcast stays uncleared for other listeners.
                topLine_ = vScrollBar_->Value;
                DrawView();
            }
            break;
        default:
            break;
    }
}

#include "tv/inputline.h"

#include <algorithm>

#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/program.h"
#include "tv/shortstr.h"

namespace {
// Passive and active text, selection, arrows.
const TPalette kInputLinePalette = "\x13\x13\x14\x15";
constexpr char32_t kLeftArrow = U'◄';
constexpr char32_t kRightArrow = U'►';
constexpr uint16_t kbCtrlY = 0x0019;

// The character a key types into the line, 0 for none.
char32_t TypedInto(const TKeyDownEvent& key) {
    if (key.Char != 0) return key.Char;
    const uint8_t c = key.CharCode();
    if (c >= 0x20 || (c != 0 && key.ScanCode() == kbGlyphScan)) return Cp437ToUnicode(c);
    return 0;
}

// The longest start of text that fits in maxBytes without cutting a character.
std::string_view FitBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    while (end < text.size()) {
        const size_t len = ClusterLength(text.substr(end));
        if (end + len > maxBytes) break;
        end += len;
    }
    return text.substr(0, end);
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, 255)), validator_(std::move(validator)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() = default;

const TPalette& TInputLine::GetPalette() const { return kInputLinePalette; }

void TInputLine::GetData(void* rec) { WriteShortStr(rec, static_cast<size_t>(MaxLen), Data); }

void TInputLine::SetData(const void* rec) {
    SetText(ReadShortStr(rec, static_cast<size_t>(MaxLen)));
}

void TInputLine::SetText(std::string_view text) {
    Data.assign(FitBytes(text, static_cast<size_t>(MaxLen)));
    SelectAll(true);
}

int TInputLine::NextPos(int pos) const {
    if (pos >= Length()) return Length();
    return pos +
           static_cast<int>(ClusterLength(std::string_view(Data).substr(static_cast<size_t>(pos))));
}

int TInputLine::PrevPos(int pos) const {
    int p = 0;
    for (int next = NextPos(0); next < pos; next = NextPos(next)) p = next;
    return pos <= 0 ? 0 : p;
}

int TInputLine::Cells(int from, int to) const {
    if (to <= from) return 0;
    return TextWidth(
        std::string_view(Data).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

int TInputLine::PosAtCell(int cell) const {
    int p = FirstPos, x = 0;
    while (p < Length()) {
        const int next = NextPos(p);
        x += Cells(p, next);
        if (x > cell) break;
        p = next;
    }
    return p;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    if (delta > 0) return Cells(FirstPos, Length()) > Size.x - 2;
    return false;
}

void TInputLine::ScrollToCursor() {
    int visible = std::max(1, Size.x - 2);
    if (CurPos < FirstPos) FirstPos = CurPos;
    while (FirstPos < CurPos && Cells(FirstPos, CurPos) > visible) FirstPos = NextPos(FirstPos);
    // No empty room after a text that got shorter.
    while (FirstPos > 0 && Cells(PrevPos(FirstPos), Length()) <= visible)
        FirstPos = PrevPos(FirstPos);
}

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    SelEnd = enable ? Length() : 0;
    CurPos = SelEnd;
    // The anchor at 0 lets Shift+Left shrink a full selection from its end. Without enable the
    // cursor goes back to the start.
    anchor_ = 0;
    FirstPos = 0;
    ScrollToCursor();
    DrawView();
}

void TInputLine::Draw() {
    bool focused = GetState(sfFocused);
    uint8_t color = MapColor(focused ? 2 : 1);
    int visible = Size.x - 2;
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', color, Size.x);
    if (FirstPos < Length() && visible > 0) {
        // Only what fits whole: a wide character cut by the right end would show as half.
        int x = 0;
        for (int p = FirstPos; p < Length();) {
            const int next = NextPos(p);
            const int w = Cells(p, next);
            if (x + w > visible) break;
            b.PutCluster(1 + x,
                         std::string_view(Data).substr(static_cast<size_t>(p),
                                                       static_cast<size_t>(next - p)),
                         color);
            x += w;
            p = next;
        }
    }
    if (CanScroll(1)) b.MoveChar(Size.x - 1, kRightArrow, MapColor(4), 1);
    if (focused) {
        if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, MapColor(4), 1);
        int l = Cells(FirstPos, std::max(SelStart, FirstPos));
        int r = std::min(Cells(FirstPos, SelEnd), visible);
        if (l < r) b.MoveChar(l + 1, 0, MapColor(3), r - l);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(Cells(FirstPos, CurPos) + 1, 0);
}

void TInputLine::MoveCursor(int pos, bool extend) {
    pos = std::clamp(pos, 0, Length());
    if (extend) {
        // The anchor is taken before CurPos moves and stays while a selection exists. From 4,
        // Shift+Right twice selects 4 to 6; three times Shift+Left then brings it down to nothing,
        // and a fourth starts a new one from 4.
        if (SelStart == SelEnd) anchor_ = CurPos;
        SelStart = std::min(anchor_, pos);
        SelEnd = std::max(anchor_, pos);
    } else {
        SelStart = SelEnd = pos;
    }
    CurPos = pos;
}

bool TInputLine::Change(std::string text, int curPos) {
    if (validator_ && !validator_->IsValidInput(text, false)) return false;
    if (static_cast<int>(text.size()) > MaxLen)
        text.resize(FitBytes(text, static_cast<size_t>(MaxLen)).size());
    Data = std::move(text);
    CurPos = std::clamp(curPos, 0, Length());
    SelStart = SelEnd = CurPos;
    return true;
}

bool TInputLine::HandleKey(const TKeyDownEvent& key) {
    bool extend = (key.ShiftState & kbShift) != 0;
    auto isSpace = [&](int i) { return Data[static_cast<size_t>(i)] == ' '; };
    bool hasSelection = SelStart < SelEnd;
    std::string text = Data;
    switch (key.KeyCode) {
        case kbLeft:
            MoveCursor(PrevPos(CurPos), extend);
            break;
        case kbRight:
            MoveCursor(NextPos(CurPos), extend);
            break;
        case kbHome:
            MoveCursor(0, extend);
            break;
        case kbEnd:
            MoveCursor(Length(), extend);
            break;
        case kbCtrlLeft: {
            int p = CurPos;
            while (p > 0 && isSpace(p - 1)) --p;
            while (p > 0 && !isSpace(p - 1)) --p;
            MoveCursor(p, extend);
            break;
        }
        case kbCtrlRight: {
            int p = CurPos;
            while (p < Length() && !isSpace(p)) ++p;
            while (p < Length() && isSpace(p)) ++p;
            MoveCursor(p, extend);
            break;
        }
        case kbBack:
        case kbDel:
            if (hasSelection) {
                text.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
                Change(std::move(text), SelStart);
            } else if (key.KeyCode == kbBack && CurPos > 0) {
                const int from = PrevPos(CurPos);
                text.erase(static_cast<size_t>(from), static_cast<size_t>(CurPos - from));
                Change(std::move(text), from);
            } else if (key.KeyCode == kbDel && CurPos < Length()) {
                text.erase(static_cast<size_t>(CurPos),
                           static_cast<size_t>(NextPos(CurPos) - CurPos));
                Change(std::move(text), CurPos);
            }
            break;
        case kbIns:
            SetState(sfCursorIns, !GetState(sfCursorIns));
            break;
        case kbCtrlY:
            Change(std::string(), 0);
            break;
        default: {
            const char32_t ch = TypedInto(key);
            if (ch == 0) return false;
            std::string typed;
            AppendTextChar(typed, ch);
            const int n = static_cast<int>(typed.size());
            int cur = CurPos;
            if (hasSelection) {
                text.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
                cur = SelStart;
            } else if (GetState(sfCursorIns) && cur < static_cast<int>(text.size())) {
                text.erase(static_cast<size_t>(cur), static_cast<size_t>(NextPos(cur) - cur));
            }
            // A character goes in whole or not at all.
            if (static_cast<int>(text.size()) + n <= MaxLen) {
                text.insert(static_cast<size_t>(cur), typed);
                Change(std::move(text), cur + n);
            }
            break;
        }
    }
    return true;
}

void TInputLine::TrackMouse(TEvent& event) {
    auto posAt = [&](const TEvent& e) {
        return PosAtCell(std::max(0, MakeLocal(e.Mouse.Where).x - 1));
    };
    int x = MakeLocal(event.Mouse.Where).x;
    int delta = (x <= 0 && CanScroll(-1)) ? -1 : (x >= Size.x - 1 && CanScroll(1)) ? 1 : 0;
    if (delta != 0) {
        // Holding the button on an arrow keeps scrolling.
        do {
            if (CanScroll(delta)) {
                FirstPos = delta < 0 ? PrevPos(FirstPos) : NextPos(FirstPos);
                CurPos = std::clamp(CurPos, FirstPos, PosAtCell(std::max(1, Size.x - 2)));
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
        return;
    }
    if (event.Mouse.Double) {
        SelectAll(true);
        return;
    }
    anchor_ = posAt(event);
    CurPos = anchor_;
    SelStart = SelEnd = CurPos;
    DrawView();
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        CurPos = posAt(event);
        SelStart = std::min(anchor_, CurPos);
        SelEnd = std::max(anchor_, CurPos);
        ScrollToCursor();
        DrawView();
    }
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.What == evKeyDown && GetState(sfFocused)) {
        // A key that HandleKey does not know stays in the event for other views; THistory gets its
        // Down this way.
        if (HandleKey(event.KeyDown)) {
            ScrollToCursor();
            DrawView();
            ClearEvent(event);
        }
    }
}

void TInputLine::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Gaining the selection marks the whole text and losing it returns the cursor to 0. The tests
    // compare the whole value, so a call that combines flags matches none of them.
    if (state == sfSelected || (state == sfActive && GetState(sfSelected)))
        SelectAll(enable);
    else if (state == sfFocused)
        DrawView();
}

bool TInputLine::Valid(uint16_t command) {
    if (!validator_) return true;
    // cmValid asks about the validator's own Status and not about the text, so the field is not
    // selected when that fails.
    if (command == cmValid) return validator_->Status == vsOk;
    if (command == cmCancel) return true;
    if (validator_->Valid(Data)) return true;
    Select();
    return false;
}

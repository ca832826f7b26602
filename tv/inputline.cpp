/*
 * Edits one line of text held in Data, with CurPos, the selection and FirstPos as character
 * offsets into it. Key presses go from HandleEvent to HandleKey, which moves the cursor or builds
 * a changed copy that Change puts to the validator before Data is touched. Mouse presses go to
 * TrackMouse, which runs its own loop until the button is released. Code that moves the cursor
 * must call ScrollToCursor before drawing, because Draw places text, selection and cursor relative
 * to FirstPos.
 */
#include "tv/inputline.h"

#include <algorithm>

#include "tv/program.h"
#include "tv/shortstr.h"
#include "tv/tvtexts.h"
#include "tv/typedtext.h"

namespace {
// Passive and active text, selection, arrows.
const TPalette kInputLinePalette = "\x13\x13\x14\x15";
constexpr uint8_t kLeftArrow = 0x11;   // ◄
constexpr uint8_t kRightArrow = 0x10;  // ►
constexpr uint16_t kbCtrlY = 0x0019;

// Codes below 0x20 are mostly control keys such as Ctrl+Y, so they count as text only when the
// scan code is kbGlyphScan. Code 0 is never text.
bool IsTyped(const TKeyDownEvent& key) {
    uint8_t c = key.CharCode();
    return c >= 0x20 || (c != 0 && key.ScanCode() == kbGlyphScan);
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, 255)), validator_(std::move(validator)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() = default;

const TPalette& TInputLine::GetPalette() const { return kInputLinePalette; }

void TInputLine::SetValidator(std::unique_ptr<TValidator> validator) {
    validator_ = std::move(validator);
}

void TInputLine::GetData(void* rec) { WriteShortStr(rec, static_cast<size_t>(MaxLen), Data); }

void TInputLine::SetData(const void* rec) {
    SetText(ReadShortStr(rec, static_cast<size_t>(MaxLen)));
}

// The validator is not asked here, so a text set by the program can be one that typing could not
// produce.
void TInputLine::SetText(std::string_view text) {
    Data.assign(text.substr(0, static_cast<size_t>(MaxLen)));
    SelectAll(true);
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    // The two end columns are kept for the arrows. With Size.x 12 and 15 characters, FirstPos 4
    // leaves 11 > 10 and can scroll; FirstPos 5 leaves 10 and cannot.
    if (delta > 0) return Length() - FirstPos > Size.x - 2;
    return false;
}

void TInputLine::ScrollToCursor() {
    int visible = std::max(1, Size.x - 2);
    if (CurPos < FirstPos) FirstPos = CurPos;
    // The cursor may stand one column behind the visible text. With 10 visible columns and CurPos
    // 15, FirstPos becomes 5 and Draw puts the cursor in column 11, the last of 12.
    if (CurPos - FirstPos > visible) FirstPos = CurPos - visible;
    // No empty room after a text that got shorter.
    FirstPos = std::clamp(FirstPos, 0, std::max(0, Length() - visible));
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
    if (FirstPos < Length() && visible > 0)
        b.MoveStr(1,
                  std::string_view(Data).substr(static_cast<size_t>(FirstPos),
                                                static_cast<size_t>(visible)),
                  color);
    if (CanScroll(1)) b.MoveChar(Size.x - 1, kRightArrow, MapColor(4), 1);
    if (focused) {
        if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, MapColor(4), 1);
        // The selection is cut to the visible part: FirstPos 5 with selection 3 to 9 gives l = 0
        // and r = 4, columns 1 to 4. Character 0 changes the colour and leaves the text.
        int l = std::max(SelStart - FirstPos, 0);
        int r = std::min(SelEnd - FirstPos, visible);
        if (l < r) b.MoveChar(l + 1, 0, MapColor(3), r - l);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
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
    // The validator sees the whole new text; if it refuses, text, cursor and selection stay as
    // they were. The length limit is applied after its call.
    if (validator_ && !validator_->IsValidInput(text, false)) return false;
    if (static_cast<int>(text.size()) > MaxLen) text.resize(static_cast<size_t>(MaxLen));
    Data = std::move(text);
    CurPos = std::clamp(curPos, 0, Length());
    SelStart = SelEnd = CurPos;
    return true;
}

bool TInputLine::HandleKey(const TKeyDownEvent& key) {
    bool extend = (key.ShiftState & kbShift) != 0;
    auto isSpace = [&](int i) { return Data[static_cast<size_t>(i)] == ' '; };
    bool hasSelection = SelStart < SelEnd;
    // Edits are made on this copy, so one that is refused or does not fit leaves Data alone. The
    // key still counts as handled.
    std::string text = Data;
    switch (key.KeyCode) {
        case kbLeft:
            MoveCursor(CurPos - 1, extend);
            break;
        case kbRight:
            MoveCursor(CurPos + 1, extend);
            break;
        case kbHome:
            MoveCursor(0, extend);
            break;
        case kbEnd:
            MoveCursor(Length(), extend);
            break;
        case kbCtrlLeft: {
            // Skips spaces first, then the word before them: in "ab cd" the cursor goes from 5 to
            // 3, and from 3 to 0.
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
                text.erase(static_cast<size_t>(CurPos - 1), 1);
                Change(std::move(text), CurPos - 1);
            } else if (key.KeyCode == kbDel && CurPos < Length()) {
                text.erase(static_cast<size_t>(CurPos), 1);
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
            if (!IsTyped(key)) return false;
            const TTypedText typed = TypedText(key, false);
            if (typed.Replaced && !replacementNoted_ && TProgram::Application) {
                // The note appears once in the life of this input line.
                replacementNoted_ = true;
                TProgram::Application->ShowNote(TvText(TTvText::CharsReplaced));
            }
            const int n = static_cast<int>(typed.Bytes.size());
            int cur = CurPos;
            if (hasSelection) {
                text.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
                cur = SelStart;
            } else if (GetState(sfCursorIns) && cur < static_cast<int>(text.size())) {
                // In overwrite mode the character at the cursor gives way; at the end of the text
                // there is none and the text grows.
                text.erase(static_cast<size_t>(cur), 1);
            }
            // A replacement goes in whole or not at all, like a character into a full field.
            if (static_cast<int>(text.size()) + n <= MaxLen) {
                text.insert(static_cast<size_t>(cur), typed.Bytes);
                Change(std::move(text), cur + n);
            }
            break;
        }
    }
    return true;
}

void TInputLine::TrackMouse(TEvent& event) {
    auto posAt = [&](const TEvent& e) {
        return std::clamp(FirstPos + MakeLocal(e.Mouse.Where).x - 1, 0, Length());
    };
    int x = MakeLocal(event.Mouse.Where).x;
    int delta = (x <= 0 && CanScroll(-1)) ? -1 : (x >= Size.x - 1 && CanScroll(1)) ? 1 : 0;
    if (delta != 0) {
        // Holding the button on an arrow keeps scrolling.
        do {
            if (CanScroll(delta)) {
                FirstPos += delta;
                // The cursor is pulled along into the visible part, or the next ScrollToCursor
                // would undo the scrolling.
                CurPos = std::clamp(CurPos, FirstPos, FirstPos + std::max(1, Size.x - 2));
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
        // Dragging past an edge scrolls: at width 12 and FirstPos 0, mouse column 12 gives
        // position 11, so FirstPos becomes 1. evMouseAuto repeats this while the mouse rests.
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

// Keys and the mouse: key tables, typing with wrap, the Tab key, mouse selection.
#include <algorithm>

#include "editor/keytables.h"
#include "editor/search.h"
#include "editor/texteditor.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/scrollbar.h"
#include "tv/tvtexts.h"

namespace {

bool ShiftHeld(const TEvent& event) {
    if (event.What & evMouse) return (event.Mouse.ShiftState & kbShift) != 0;
    return (event.KeyDown.ShiftState & kbShift) != 0;
}

}  // namespace

bool TTextEditor::IsTypedKey(uint16_t keyCode) {
    const uint8_t scan = keyCode >> 8, ch = keyCode & 0xFF;
    return (scan == 0 && ch >= 0x20 && ch != 0x7F) || scan == kbGlyphScan;
}

void TTextEditor::ConvertEvent(TEvent& event) {
    if (event.What != evKeyDown) return;
    uint16_t key = event.KeyDown.KeyCode;
    if (key >> 8 == kbGlyphScan) {
        keyState_ = 0;
        return;
    }
    // Shift with a key of the numeric keypad's cursor block moves instead of typing a digit.
    const uint8_t scan = key >> 8;
    if ((event.KeyDown.ShiftState & kbShift) && scan >= 0x47 && scan <= 0x51) {
        key &= 0xFF00;
        event.KeyDown.KeyCode = key;
    }
    if (keyState_ != 0) {
        uint8_t ch = key & 0xFF;
        if (ch >= 0x01 && ch <= 0x1A) ch += 0x40;
        if (ch >= 'a' && ch <= 'z') ch -= 0x20;
        key = static_cast<uint16_t>((key & 0xFF00) | ch);
    }
    const uint16_t table = keyState_ < std::size(EditorKeyTables) ? keyState_ : 0;
    const uint16_t result = ScanKeyTable(EditorKeyTables[table], key);
    keyState_ = 0;
    if (result == 0) return;
    if ((result & 0xFF00) == kbPrefixTable) {
        keyState_ = result & 0xFF;
        ClearEvent(event);
    } else {
        event.What = evCommand;
        event.Message.Command = result;
        event.Message.InfoPtr = nullptr;
    }
}

void TTextEditor::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evKeyDown && (event.KeyDown.ShiftState & kbPasted) && InsertPasted(event))
        return;
    ConvertEvent(event);
    if (event.What == evNothing) return;
    TUndoGroup group(*this, UndoHook(event));
    const bool centerCursor = !CursorVisible();
    const uint8_t selectMode = (selecting_ || ShiftHeld(event)) ? smExtend : 0;

    switch (event.What) {
        case evMouseWheel:
            // The view moves, the cursor stays where it is.
            ScrollTo(delta_.X, int64_t{delta_.Y} + kWheelLines * event.Mouse.Wheel);
            ClearEvent(event);
            break;
        case evMouseDown:
            if (event.Mouse.Buttons & mbRightButton) return;
            HandleMouse(event, selectMode);
            ClearEvent(event);
            break;
        case evKeyDown:
            if ((event.KeyDown.KeyCode & 0xFF) == 0x09 &&
                event.KeyDown.KeyCode >> 8 != kbGlyphScan) {
                TabKey();
                ClearEvent(event);
            } else if (IsTypedKey(event.KeyDown.KeyCode)) {
                TypeChar(TypedBytes(event.KeyDown), centerCursor);
                ClearEvent(event);
            }
            break;
        case evCommand:
            // Searching runs dialogs and scrolls by itself, so it must not wait behind a Lock.
            if (ExecuteSearchCommand(*this, event.Message.Command)) {
                ClearEvent(event);
                break;
            }
            Lock();
            if (ExecuteCommand(event.Message.Command, selectMode)) {
                TrackCursor(centerCursor);
                ClearEvent(event);
            }
            Unlock();
            break;
        case evBroadcast:
            if (event.Message.Command != cmScrollBarChanged || !event.Message.InfoPtr) break;
            if (event.Message.InfoPtr == HScrollBar) {
                const int32_t value = HScrollBar->Value;
                if (value != delta_.X) {
                    const int64_t d = int64_t{value} - delta_.X;
                    delta_.X = std::max(0, value);
                    ScrollHorz(d);
                    Update();
                }
                ClearEvent(event);
            } else if (event.Message.InfoPtr == VScrollBar) {
                const int64_t value = std::max(0, VScrollBar->Value);
                if (value != delta_.Y) {
                    const int64_t d = value - delta_.Y;
                    delta_.Y = static_cast<uint32_t>(value);
                    ScrollVert(d);
                    Update();
                }
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

std::string TTextEditor::TypedBytes(const TKeyDownEvent& key) {
    char32_t c = key.Char;
    if (c == 0) {
        // A key without a Unicode value carries its code page 437 code; a control code typed
        // with its glyph stays a control code.
        const uint8_t code = key.CharCode();
        c = code < 0x80 ? code : Cp437ToUnicode(code);
    }
    std::string bytes;
    AppendTextChar(bytes, c);
    return bytes;
}

void TTextEditor::TypeChar(std::string_view text, bool centerCursor) {
    Lock();
    if (overwrite_ && curPtr_ < BufLen() && Buffer.At(curPtr_) != 0x0D) {
        // The character under the cursor goes, with its marks; a line break stays.
        DeleteRange(curPtr_, NextChar(curPtr_));
    }
    const bool space = text == " ";
    if (rightMargin_ > 0 && curPos_.X >= rightMargin_) {
        // The word being typed moves to a new line if it is shorter than 25 characters and
        // something other than indentation stays before it; otherwise the line breaks here.
        constexpr uint32_t kLongWord = 25;
        const uint32_t lineStart = LineStart(curPtr_);
        uint32_t p = curPtr_;
        while (p > lineStart && curPtr_ - p < kLongWord && BufChar(p - 1) != ' ' &&
               BufChar(p - 1) != '-')
            --p;
        uint32_t content = lineStart;
        while (content < p && BufChar(content) == ' ') ++content;
        const uint32_t len = curPtr_ - p;
        if (p > lineStart && content < p && len < kLongWord && !space) {
            SetCurPtr(p, 0);
            NewLine();
            SetCurPtr(curPtr_ + len, 0);
            InsertTextAtCursor(text, false);
        } else {
            NewLine();
            if (!space) InsertTextAtCursor(text, false);
        }
    } else {
        InsertTextAtCursor(text, false);
    }
    TrackCursor(centerCursor);
    Unlock();
}

void TTextEditor::TabKey() {
    if (tabSize_ == 0) return;
    // Taken as an unsigned 16-bit difference: a tab width beyond the margin never stops early.
    const auto limit = static_cast<uint16_t>(rightMargin_ - tabSize_);
    int64_t x = curPos_.X;
    if (x >= limit) return;
    do {
        ++x;
    } while (x < limit && x % tabSize_ != 0);
    Lock();
    InsertTextAtCursor(std::string(static_cast<size_t>(x - curPos_.X), ' '), false);
    TrackCursor(false);
    Unlock();
}

void TTextEditor::HandleMouse(TEvent& event, uint8_t selectMode) {
    if (event.Mouse.Double) selectMode |= smDouble;
    do {
        Lock();
        if (event.What == evMouseAuto) {
            const TPoint m = MakeLocal(event.Mouse.Where);
            int64_t x = delta_.X, y = delta_.Y;
            if (m.x < 0) --x;
            if (m.x >= Size.x) ++x;
            if (m.y < 0) --y;
            if (m.y >= Size.y) ++y;
            ScrollTo(x, y);
        }
        SetCurPtr(GetMousePtr(event.Mouse.Where), selectMode);
        selectMode |= smExtend;
        Unlock();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

uint32_t TTextEditor::GetMousePtr(TPoint where) {
    TPoint m = MakeLocal(where);
    m.x = std::clamp(m.x, 0, std::max(0, Size.x - 1));
    m.y = std::clamp(m.y, 0, std::max(0, Size.y - 1));
    const uint32_t line = static_cast<uint32_t>(
        std::min<int64_t>(int64_t{delta_.Y} + m.y, std::max<int64_t>(0, int64_t{limit_.Y} - 1)));
    const uint32_t linePtr = LinePtrOf(line);
    if (int64_t{delta_.Y} + m.y > line) return BufLen();
    return CharPtr(linePtr, int64_t{m.x} + delta_.X);
}

// Text pasted into the terminal goes in as it is: line breaks without indentation, tabs as tab
// characters, no automatic wrap. Other keys that arrive marked are handled as keys.
bool TTextEditor::InsertPasted(TEvent& event) {
    const uint16_t key = event.KeyDown.KeyCode;
    const uint8_t ch = key & 0xFF;
    std::string text;
    if (key == kbEnter || (key >> 8 == 0 && (ch == 0x0D || ch == 0x0A)))
        text = "\r\n";
    else if (key == kbTab || (key >> 8 == 0 && ch == 0x09))
        text = "\t";
    else if (IsTypedKey(key))
        text = TypedBytes(event.KeyDown);
    else
        return false;
    keyState_ = 0;
    TUndoGroup group(*this, TEditKind::Typing);
    Lock();
    if (InsertText(text, false)) TrackCursor(false);
    Unlock();
    ClearEvent(event);
    return true;
}

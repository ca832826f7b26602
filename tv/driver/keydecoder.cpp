#include "tv/driver/keydecoder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <utility>

#include "sys/cp437.h"
#include "sys/unicode.h"

namespace {

constexpr char kEsc = 0x1B;
// Longer escape sequences are no key of any terminal; they are dropped so a stray ESC [ cannot
// hold the input back for ever.
constexpr size_t kMaxSequence = 64;
constexpr int kMaxParams = 4;

// clang-format off
enum class TKey { None, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
                  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };
// clang-format on

// xterm's modifier parameter is 1 + a bit mask of Shift 1, Alt 2, Ctrl 4 (Meta 8 is ignored).
uint16_t ModifierState(int param) {
    const int mask = param > 1 ? param - 1 : 0;
    uint16_t state = 0;
    if (mask & 1) state |= kbShift;
    if (mask & 2) state |= kbAltShift;
    if (mask & 4) state |= kbCtrlShift;
    return state;
}

// The PC key code of a key with modifiers: function keys have a code of their own for Shift,
// Ctrl and Alt, cursor keys one for Ctrl; otherwise the plain code carries the modifiers in
// ShiftState (Shift+arrows select in the editor).
uint16_t KeyCodeOf(TKey key, uint16_t state) {
    const bool shift = state & kbShift;
    const bool ctrl = state & kbCtrlShift;
    const bool alt = state & kbAltShift;
    if (key >= TKey::F1 && key <= TKey::F10) {
        const auto n = static_cast<uint16_t>(static_cast<int>(key) - static_cast<int>(TKey::F1));
        const uint16_t base = ctrl ? kbCtrlF1 : alt ? kbAltF1 : shift ? kbShiftF1 : kbF1;
        return static_cast<uint16_t>(base + (n << 8));
    }
    switch (key) {
        case TKey::F11:
            return ctrl ? kbCtrlF11 : alt ? kbAltF11 : shift ? kbShiftF11 : kbF11;
        case TKey::F12:
            return ctrl ? kbCtrlF12 : alt ? kbAltF12 : shift ? kbShiftF12 : kbF12;
        case TKey::Up:
            return ctrl ? kbCtrlUp : kbUp;
        case TKey::Down:
            return ctrl ? kbCtrlDown : kbDown;
        case TKey::Left:
            return ctrl ? kbCtrlLeft : kbLeft;
        case TKey::Right:
            return ctrl ? kbCtrlRight : kbRight;
        case TKey::Home:
            return ctrl ? kbCtrlHome : kbHome;
        case TKey::End:
            return ctrl ? kbCtrlEnd : kbEnd;
        case TKey::PgUp:
            return ctrl ? kbCtrlPgUp : kbPgUp;
        case TKey::PgDn:
            return ctrl ? kbCtrlPgDn : kbPgDn;
        case TKey::Ins:
            return ctrl ? kbCtrlIns : shift ? kbShiftIns : kbIns;
        case TKey::Del:
            return ctrl ? kbCtrlDel : shift ? kbShiftDel : kbDel;
        default:
            return kbNoKey;
    }
}

// The key of a letter final byte: xterm's cursor keys and F1-F4.
TKey LetterKey(char final) {
    switch (final) {
        case 'A':
            return TKey::Up;
        case 'B':
            return TKey::Down;
        case 'C':
            return TKey::Right;
        case 'D':
            return TKey::Left;
        case 'H':
            return TKey::Home;
        case 'F':
            return TKey::End;
        case 'P':
            return TKey::F1;
        case 'Q':
            return TKey::F2;
        case 'R':
            return TKey::F3;
        case 'S':
            return TKey::F4;
        default:
            return TKey::None;
    }
}

// The key of ESC [ n ~; rxvt sends Shift+F3 … Shift+F10 as keys of their own (25~ … 34~).
TKey TildeKey(int n, uint16_t& state) {
    switch (n) {
        case 1:
        case 7:
            return TKey::Home;
        case 2:
            return TKey::Ins;
        case 3:
            return TKey::Del;
        case 4:
        case 8:
            return TKey::End;
        case 5:
            return TKey::PgUp;
        case 6:
            return TKey::PgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return static_cast<TKey>(static_cast<int>(TKey::F1) + n - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return static_cast<TKey>(static_cast<int>(TKey::F6) + n - 17);
        case 23:
            return TKey::F11;
        case 24:
            return TKey::F12;
        case 25:
        case 26:
            state |= kbShift;
            return static_cast<TKey>(static_cast<int>(TKey::F3) + n - 25);
        case 28:
        case 29:
            state |= kbShift;
            return static_cast<TKey>(static_cast<int>(TKey::F5) + n - 28);
        case 31:
        case 32:
        case 33:
        case 34:
            state |= kbShift;
            return static_cast<TKey>(static_cast<int>(TKey::F7) + n - 31);
        default:
            return TKey::None;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// st sends its editing keys as ECMA-48 editing functions while its keypad is not in
// application mode: Del ESC [ P, Ctrl+Del ESC [ M (see the X10 report), Shift+Del ESC [ 2 K,
// Ins ESC [ 4 h, Ctrl+Ins ESC [ L, Shift+Ins ESC [ 4 l, Shift+Home ESC [ 2 J, Shift+End ESC [ K,
// Ctrl+End ESC [ J. param is 0 when the sequence has none.
uint16_t StEditingKey(char final, int param) {
    switch (final) {
        case 'P':
            return param == 0 ? kbDel : kbNoKey;
        case 'K':
            return param == 0 ? kbEnd : param == 2 ? kbShiftDel : kbNoKey;
        case 'h':
            return param == 4 ? kbIns : kbNoKey;
        case 'l':
            return param == 4 ? kbShiftIns : kbNoKey;
        case 'L':
            return param == 0 ? kbCtrlIns : kbNoKey;
        case 'J':
            return param == 0 ? kbCtrlEnd : param == 2 ? kbHome : kbNoKey;
        default:
            return kbNoKey;
    }
}

// The modifiers that go with an StEditingKey result: Shift for the Home and End it sends shifted.
uint16_t StEditingState(uint16_t key) {
    switch (key) {
        case kbHome:
        case kbEnd:
        case kbShiftDel:
        case kbShiftIns:
            return kbShift;
        case kbCtrlIns:
        case kbCtrlEnd:
            return kbCtrlShift;
        default:
            return 0;
    }
}

// Splits "n;n;n" into numbers (an empty field is 0). False for anything else, such as the
// colon sub-parameters no key of ours uses.
bool SplitParams(std::string_view p, std::array<int, kMaxParams>& nums, int& count) {
    nums.fill(0);
    count = p.empty() ? 0 : 1;
    for (char c : p) {
        if (c == ';') {
            if (count == kMaxParams) return false;
            ++count;
        } else if (IsDigit(c)) {
            int& n = nums[count - 1];
            if (n < 100000) n = n * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

uint16_t MouseState(int b) {
    uint16_t state = 0;
    if (b & 4) state |= kbShift;
    if (b & 8) state |= kbAltShift;
    if (b & 16) state |= kbCtrlShift;
    return state;
}

// A mouse report: b as the terminal encodes it (low bits the button, 32 motion, 64 wheel),
// x and y counted from 1. Only the vertical wheel gives an event; its release means nothing.
bool MouseEvent(int b, int x, int y, bool release, TEvent& event) {
    if (b & 128) return false;
    if (b & 64) {
        if (release || (b & 32) || (b & 3) > 1) return false;
        event = TEvent::MouseAt(evMouseWheel, {x > 1 ? x - 1 : 0, y > 1 ? y - 1 : 0}, 0);
        event.Mouse.Wheel = (b & 3) == 0 ? -1 : 1;
        event.Mouse.ShiftState = MouseState(b);
        return true;
    }
    static constexpr uint8_t kButtons[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const uint8_t button = kButtons[b & 3];
    uint16_t what;
    if (release) {
        what = evMouseUp;
    } else if (b & 32) {
        what = evMouseMove;
    } else if (button == 0) {
        return false;
    } else {
        what = evMouseDown;
    }
    event = TEvent::MouseAt(what, {x > 1 ? x - 1 : 0, y > 1 ? y - 1 : 0},
                            what == evMouseUp ? 0 : button);
    event.Mouse.ShiftState = MouseState(b);
    return true;
}

}  // namespace

TKeyDecoder::TKeyDecoder(std::function<int64_t()> clockMs) : clockMs_(std::move(clockMs)) {
    if (!clockMs_) {
        clockMs_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

void TKeyDecoder::Feed(const char* bytes, size_t n) {
    if (start_ > 0 && start_ == pending_.size()) {
        pending_.clear();
        start_ = 0;
    }
    pending_.append(bytes, n);
    lastFeedMs_ = clockMs_();
}

bool TKeyDecoder::NextInTime(TEvent& event, int64_t escWaitMs) {
    if (Next(event, true)) return true;
    return PartialWaitLeftMs(escWaitMs) == 0 && Next(event, false);
}

int64_t TKeyDecoder::PartialWaitLeftMs(int64_t escWaitMs) const {
    if (!HasPartial()) return -1;
    return std::max<int64_t>(0, lastFeedMs_ + escWaitMs - clockMs_());
}

bool TKeyDecoder::Next(TEvent& event, bool moreMayFollow) {
    while (start_ < pending_.size()) {
        const TParsed r = Parse(std::string_view(pending_).substr(start_), !moreMayFollow);
        if (r.Status == TStatus::Incomplete) return false;
        start_ += r.Length;
        if (start_ >= 4096) {
            pending_.erase(0, start_);
            start_ = 0;
        }
        if (r.Status == TStatus::Decoded) {
            if (r.Event.What == evNothing) {
                pasting_ = r.Event.Message.Command == kPasteStart;
                continue;
            }
            event = r.Event;
            if (event.What == evMouseDown) MarkDoubleClick(event);
            if (pasting_ && event.What == evKeyDown) event.KeyDown.ShiftState |= kbPasted;
            return true;
        }
    }
    return false;
}

bool TKeyDecoder::HasPartial() const {
    std::string_view rest = std::string_view(pending_).substr(start_);
    while (!rest.empty()) {
        const TParsed r = Parse(rest, false);
        if (r.Status != TStatus::Swallowed) return r.Status == TStatus::Incomplete;
        rest.remove_prefix(r.Length);
    }
    return false;
}

void TKeyDecoder::Reset() {
    pending_.clear();
    pasting_ = false;
    start_ = 0;
    lastButton_ = 0;
    lastWasDouble_ = false;
}

// Every result but Incomplete consumes at least one byte, so decoding always moves on.
TKeyDecoder::TParsed TKeyDecoder::Parse(std::string_view in, bool final) {
    const auto b = static_cast<uint8_t>(in[0]);
    if (b == kEsc) return ParseEscape(in, final);
    if (b >= 0x80) return ParseUtf8(in, final);
    TParsed r;
    r.Length = 1;
    r.Status = TStatus::Decoded;
    switch (b) {
        case 0x0D:
        case 0x0A:
            r.Event = TEvent::Key(kbEnter);
            break;
        case 0x09:
            r.Event = TEvent::Key(kbTab);
            break;
        case 0x08:
        case 0x7F:
            r.Event = TEvent::Key(kbBack);
            break;
        // Ctrl+Space: no key of the program, and a zero key code reads as "no key".
        case 0x00:
            r.Status = TStatus::Swallowed;
            break;
        default:
            if (b < 0x20) {
                r.Event = TEvent::Key(b, kbCtrlShift);
            } else {
                r.Event = TEvent::Typed(b, b);
            }
            break;
    }
    return r;
}

TKeyDecoder::TParsed TKeyDecoder::ParseEscape(std::string_view in, bool final) {
    if (in.size() < 2) {
        if (!final) return {TStatus::Incomplete, 0, {}};
        return LoneEsc();
    }
    const auto c = static_cast<uint8_t>(in[1]);
    if (c == '[') return ParseCsi(in, final, 0);
    if (c == 'O') return ParseSs3(in, final, 0);
    if (c == kEsc) return ParseDoubleEscape(in, final);
    // The Linux console's Shift+Tab.
    if (c == '\t') return {TStatus::Decoded, 2, TEvent::Key(kbShiftTab, kbShift)};
    // Alt+Backspace: the terminal's Backspace (DEL or BS) behind the Esc that stands for Alt.
    if (c == 0x7F || c == 0x08) return {TStatus::Decoded, 2, TEvent::Key(kbAltBack, kbAltShift)};
    if (c < 0x80) {
        const uint16_t code = c >= 0x20 && c < 0x7F ? GetAltCode(static_cast<char>(c)) : 0;
        if (code != 0) return {TStatus::Decoded, 2, TEvent::Key(code, kbAltShift)};
    }
    // Esc and a key that has no Alt form here (Enter, a comma, an umlaut tmux joined to the Esc
    // typed just before it) were two keys: the Esc now, the key next.
    return LoneEsc();
}

// ESC ESC [ … and ESC ESC O …: rxvt's Alt with a function or cursor key. Anything else after the
// first Esc is a key of its own.
TKeyDecoder::TParsed TKeyDecoder::ParseDoubleEscape(std::string_view in, bool final) {
    if (in.size() < 3) {
        if (!final) return {TStatus::Incomplete, 0, {}};
        return LoneEsc();
    }
    if (in[2] != '[' && in[2] != 'O') return LoneEsc();
    const std::string_view rest = in.substr(1);
    const TParsed inner =
        in[2] == '[' ? ParseCsi(rest, final, kbAltShift) : ParseSs3(rest, final, kbAltShift);
    if (inner.Status == TStatus::Incomplete) return inner;
    // Only a key of the key tables takes the Alt; the bare ESC O fallback is two bytes long.
    if (inner.Status == TStatus::Decoded && inner.Event.What == evKeyDown && inner.Length > 2 &&
        (inner.Event.KeyDown.ShiftState & kbAltShift)) {
        return {TStatus::Decoded, inner.Length + 1, inner.Event};
    }
    return LoneEsc();
}

// ESC O x: F1-F4 and cursor keys of xterm's application mode, rxvt's Ctrl+arrows (lower case)
// and the keypad in application mode. An ESC O that nothing follows is Alt+Shift+O.
TKeyDecoder::TParsed TKeyDecoder::ParseSs3(std::string_view in, bool final, uint16_t extraState) {
    const TParsed altO{TStatus::Decoded, 2, TEvent::Key(GetAltCode('O'), kbAltShift)};
    size_t i = 2;
    while (i < in.size() && i < 16 && (IsDigit(in[i]) || in[i] == ';')) ++i;
    if (i == in.size()) {
        if (!final) return {TStatus::Incomplete, 0, {}};
        return i == 2 ? altO : LoneEsc();
    }
    const char f = in[i];
    if (f < 0x40 || f > 0x7E) return i == 2 ? altO : LoneEsc();
    TParsed r{TStatus::Swallowed, i + 1, {}};
    std::array<int, kMaxParams> nums{};
    int count = 0;
    if (!SplitParams(in.substr(2, i - 2), nums, count)) return r;
    // Some terminals put the modifier alone (ESC O 2 P), xterm after a 1 (ESC O 1;2 P).
    uint16_t state = ModifierState(count > 0 ? nums[count - 1] : 1) | extraState;
    TKey key = LetterKey(f);
    if (key == TKey::None && f >= 'a' && f <= 'd') {
        key = LetterKey(static_cast<char>(f - 'a' + 'A'));
        state |= kbCtrlShift;
    }
    if (key != TKey::None) {
        r.Status = TStatus::Decoded;
        r.Event = TEvent::Key(KeyCodeOf(key, state), state);
        return r;
    }
    if (f == 'M') {
        r.Status = TStatus::Decoded;
        r.Event = TEvent::Key(kbEnter);
    } else if (f >= 'j' && f <= 'y') {
        const auto ch = static_cast<uint8_t>("*+,-./0123456789"[f - 'j']);
        r.Status = TStatus::Decoded;
        r.Event = TEvent::Typed(ch, ch);
    }
    return r;
}

// ESC [ … final: xterm, rxvt, st, Linux console and tmux keys, and mouse reports. A complete
// sequence no key of ours has is consumed whole, up to its final byte, so it never turns into
// typed text; one cut short delivers its bytes.
TKeyDecoder::TParsed TKeyDecoder::ParseCsi(std::string_view in, bool final, uint16_t extraState) {
    const auto incomplete = [&]() -> TParsed {
        if (!final) return {TStatus::Incomplete, 0, {}};
        return LoneEsc();
    };
    if (in.size() < 3) return incomplete();
    if (in[2] == '[') return ParseLinuxFunctionKey(in, final, extraState);
    if (in[2] == 'M') return ParseX10Mouse(in, final);

    size_t i = 2;
    bool intermediates = false;
    char f = 0;
    for (; i < in.size() && i < kMaxSequence; ++i) {
        const auto c = static_cast<uint8_t>(in[i]);
        // rxvt ends Shift+key with '$', which is otherwise an intermediate byte.
        if (c == '$' && !intermediates && i > 2 && IsDigit(in[i - 1])) {
            f = '$';
            break;
        }
        if (c >= 0x20 && c <= 0x3F) {
            if (c <= 0x2F) intermediates = true;
            continue;
        }
        if (c >= 0x40 && c <= 0x7E) {
            f = static_cast<char>(c);
            break;
        }
        // A control or non-ASCII byte cuts the sequence short: it was typed, not sent.
        return LoneEsc();
    }
    if (f == 0) {
        if (i >= kMaxSequence) return LoneEsc();
        return incomplete();
    }
    TParsed r{TStatus::Swallowed, i + 1, {}};
    if (intermediates) return r;
    std::string_view params = in.substr(2, i - 2);

    const bool sgrMouse = !params.empty() && params[0] == '<';
    if (sgrMouse) params.remove_prefix(1);
    std::array<int, kMaxParams> nums{};
    int count = 0;
    if (!SplitParams(params, nums, count)) return r;

    if (sgrMouse) {
        if ((f == 'M' || f == 'm') && count == 3 &&
            MouseEvent(nums[0], nums[1], nums[2], f == 'm', r.Event)) {
            r.Status = TStatus::Decoded;
        }
        return r;
    }
    const TParsed key =
        CsiKey(f, std::span<const int>(nums.data(), static_cast<size_t>(count)), extraState);
    return {key.Status, r.Length, key.Event};
}

// Linux console: ESC [ [ A … E are F1 … F5.
TKeyDecoder::TParsed TKeyDecoder::ParseLinuxFunctionKey(std::string_view in, bool final,
                                                        uint16_t extraState) {
    if (in.size() < 4) {
        if (!final) return {TStatus::Incomplete, 0, {}};
        return LoneEsc();
    }
    const char c = in[3];
    if (c < 'A' || c > 'E') return LoneEsc();
    const auto key = static_cast<TKey>(static_cast<int>(TKey::F1) + (c - 'A'));
    return {TStatus::Decoded, 4, TEvent::Key(KeyCodeOf(key, extraState), extraState)};
}

// X10 mouse report: ESC [ M and three bytes, each value + 32. Without the three bytes in time, or
// with a control byte among them, it is st's Ctrl+Del.
TKeyDecoder::TParsed TKeyDecoder::ParseX10Mouse(std::string_view in, bool final) {
    if (in.size() < 6 && !final) return {TStatus::Incomplete, 0, {}};
    bool report = in.size() >= 6;
    for (size_t k = 3; report && k < 6; ++k) report = static_cast<uint8_t>(in[k]) >= 0x20;
    if (!report) return {TStatus::Decoded, 3, TEvent::Key(kbCtrlDel, kbCtrlShift)};
    const int b = static_cast<uint8_t>(in[3]) - 32;
    const int x = static_cast<uint8_t>(in[4]) - 32;
    const int y = static_cast<uint8_t>(in[5]) - 32;
    TParsed r{TStatus::Swallowed, 6, {}};
    if (MouseEvent(b, x, y, (b & 3) == 3 && !(b & 32), r.Event)) r.Status = TStatus::Decoded;
    return r;
}

TKeyDecoder::TParsed TKeyDecoder::CsiKey(char f, std::span<const int> params, uint16_t extraState) {
    const size_t count = params.size();
    // A missing parameter is 0, a missing modifier 1 (none).
    const int first = count > 0 ? params[0] : 0;
    const uint16_t modifiers = ModifierState(count > 1 ? params[1] : 1);
    TParsed r;

    // st's editing keys while its keypad is not in application mode.
    if (count == 0 || (count == 1 && (first == 2 || first == 4))) {
        const uint16_t k = StEditingKey(f, first);
        if (k != kbNoKey) {
            const uint16_t state = StEditingState(k) | extraState;
            return {TStatus::Decoded, 0, TEvent::Key(k, state)};
        }
    }

    TKey key = TKey::None;
    uint16_t state = 0;
    switch (f) {
        case '~':
            // The brackets a terminal puts around pasted text.
            if (first == 200 || first == 201) {
                r.Status = TStatus::Decoded;
                r.Event.What = evNothing;
                r.Event.Message.Command = first == 200 ? kPasteStart : kPasteEnd;
                return r;
            }
            [[fallthrough]];
        case '^':
        case '$':
        case '@':
            state = modifiers;
            if (f == '^' || f == '@') state |= kbCtrlShift;
            if (f == '$' || f == '@') state |= kbShift;
            key = TildeKey(first, state);
            break;
        case 'a':
        case 'b':
        case 'c':
        case 'd':
            key = LetterKey(static_cast<char>(f - 'a' + 'A'));
            state = kbShift;
            break;
        case 'Z':
            return {TStatus::Decoded, 0, TEvent::Key(kbShiftTab, kbShift)};
        default:
            key = LetterKey(f);
            state = modifiers;
            break;
    }
    state |= extraState;
    if (key != TKey::None) {
        r.Status = TStatus::Decoded;
        r.Event = TEvent::Key(KeyCodeOf(key, state), state);
    }
    return r;
}

// A character without a code page 437 code keeps its Unicode value for the view that takes it;
// bytes that are no UTF-8 character, and the invisible C1 controls, arrive as U+FFFD.
TKeyDecoder::TParsed TKeyDecoder::ParseUtf8(std::string_view in, bool final) {
    char32_t cp = 0;
    int len = DecodeUtf8(in, cp);
    if (len == 0) {
        if (!final) return {TStatus::Incomplete, 0, {}};
        len = static_cast<int>(in.size());
        cp = kReplacementChar;
    } else if (len < 0) {
        len = 1;
        cp = kReplacementChar;
    }
    if (cp >= 0x80 && cp < 0xA0) cp = kReplacementChar;
    TParsed r{TStatus::Decoded, static_cast<size_t>(len), {}};
    const int code = UnicodeToCp437(cp);
    if (code < 0) {
        r.Event = TEvent::Typed(static_cast<uint16_t>(kbGlyphScan << 8), cp);
    } else if (code < 0x20 || code == 0x7F) {
        r.Event = TEvent::Typed(static_cast<uint16_t>((kbGlyphScan << 8) | code), cp);
    } else {
        r.Event = TEvent::Typed(static_cast<uint16_t>(code), cp);
    }
    return r;
}

// A press of the same button on the same cell soon after the last one is a double click; the
// press after a double click starts a new pair.
void TKeyDecoder::MarkDoubleClick(TEvent& event) {
    const int64_t now = clockMs_();
    const bool isDouble = !lastWasDouble_ && lastButton_ == event.Mouse.Buttons &&
                          lastWhere_ == event.Mouse.Where && now - lastPressMs_ <= kDoubleClickMs;
    event.Mouse.Double = isDouble;
    lastWasDouble_ = isDouble;
    lastButton_ = event.Mouse.Buttons;
    lastWhere_ = event.Mouse.Where;
    lastPressMs_ = now;
}

// The key decoder against any bytes a terminal (or a line noise) could send. Properties:
// - nothing crashes, and after the wait for more bytes runs out nothing stays buffered;
// - how the bytes are split between reads changes nothing while the wait has not run out;
// - a letter typed after the wait arrives as the one key it is: no sequence swallows what follows;
// - input without Esc and NUL loses nothing: every character, valid or not, gives one key, and
//   a character carries the Unicode value it was sent as.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/driver/keydecoder.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool SameEvent(const TEvent& a, const TEvent& b) {
    if (a.What != b.What) return false;
    if (a.What == evKeyDown) {
        return a.KeyDown.KeyCode == b.KeyDown.KeyCode &&
               a.KeyDown.ShiftState == b.KeyDown.ShiftState && a.KeyDown.Char == b.KeyDown.Char;
    }
    return a.Mouse.Where == b.Mouse.Where && a.Mouse.Buttons == b.Mouse.Buttons &&
           a.Mouse.ShiftState == b.Mouse.ShiftState;
}

void CheckEvent(const TEvent& ev) {
    if (ev.What == evKeyDown) {
        Check(ev.KeyDown.KeyCode != kbNoKey);
    } else {
        Check(ev.What & evMouse);
        Check(ev.Mouse.Where.x >= 0 && ev.Mouse.Where.y >= 0);
    }
}

// Feeds the pieces, taking events as a terminal loop does while more may follow, then resolves
// the rest as after the wait.
std::vector<TEvent> Decode(const std::vector<std::string_view>& pieces) {
    TKeyDecoder decoder([] { return int64_t{0}; });
    std::vector<TEvent> events;
    TEvent ev;
    for (std::string_view piece : pieces) {
        decoder.Feed(piece);
        while (decoder.Next(ev, true)) events.push_back(ev);
    }
    while (decoder.Next(ev, false)) events.push_back(ev);
    Check(!decoder.HasPartial());
    for (const TEvent& e : events) CheckEvent(e);
    decoder.Feed("z");
    Check(decoder.Next(ev, true) && ev.What == evKeyDown && ev.KeyDown.KeyCode == 'z');
    Check(!decoder.Next(ev, false));
    return events;
}

// The characters of bytes as the decoder must see them: one per UTF-8 character, U+FFFD for
// each byte that starts none, and for a character cut off at the end.
std::u32string Characters(std::string_view bytes) {
    std::u32string out;
    while (!bytes.empty()) {
        char32_t cp = 0;
        int len = DecodeUtf8(bytes, cp);
        if (len == 0) {
            out.push_back(0xFFFD);
            break;
        }
        if (len < 0) {
            len = 1;
            cp = 0xFFFD;
        }
        out.push_back(cp);
        bytes.remove_prefix(static_cast<size_t>(len));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the input is split between reads.
    const uint8_t splitSeed = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::vector<TEvent> whole = Decode({input});

    std::vector<std::string_view> pieces;
    size_t at = 0, step = 1 + splitSeed % 7;
    while (at < input.size()) {
        const size_t n = std::min(step, input.size() - at);
        pieces.push_back(input.substr(at, n));
        at += n;
        step = 1 + (step * 5 + splitSeed) % 7;
    }
    const std::vector<TEvent> split = Decode(pieces);
    Check(whole.size() == split.size());
    for (size_t i = 0; i < whole.size() && i < split.size(); ++i)
        Check(SameEvent(whole[i], split[i]));

    if (input.find('\x1b') == std::string_view::npos &&
        input.find('\0') == std::string_view::npos) {
        const std::u32string chars = Characters(input);
        Check(whole.size() == chars.size());
        for (size_t i = 0; i < whole.size() && i < chars.size(); ++i) {
            Check(whole[i].What == evKeyDown);
            const char32_t c = chars[i];
            // Control characters are keys that type nothing.
            if (c >= 0x20 && c != 0x7F)
                Check(whole[i].KeyDown.Char == c || (c >= 0x80 && c < 0xA0));
        }
    }
    return 0;
}

// Turns the bytes a terminal sends for keys and the mouse into the program's events. Knows no
// terminal library, so tests drive it with byte strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "tv/event.h"

class TKeyDecoder {
public:
    // clockMs gives the time in milliseconds for double clicks; empty means steady_clock.
    explicit TKeyDecoder(std::function<int64_t()> clockMs = {});

    void Feed(const char* bytes, size_t n);
    void Feed(std::string_view bytes) { Feed(bytes.data(), bytes.size()); }

    // Decodes the next event from the buffered bytes. A sequence that is still incomplete stays
    // buffered while moreMayFollow is true; with false (the wait for its rest ran out) it is
    // resolved to what a person could have typed: a lone Esc becomes kbEsc, Esc O Alt+O, any
    // other unfinished sequence Esc followed by its bytes as typed keys, half a UTF-8 character
    // U+FFFD. Only complete sequences that name no key of the program give no event.
    // Returns false when no event is ready.
    bool Next(TEvent& event, bool moreMayFollow);

    // Whether buffered bytes wait for their rest, so the caller should wait briefly before
    // calling Next with moreMayFollow false.
    bool HasPartial() const;

    // Next, with an incomplete sequence resolved once escWaitMs have passed since bytes last
    // arrived. The time is taken from the clock, not from a wait, so a loop that polls without
    // ever waiting still gets a lone Esc as soon as a terminal's short pause has passed.
    bool NextInTime(TEvent& event, int64_t escWaitMs);
    // Milliseconds left until NextInTime resolves the buffered incomplete sequence; -1 without one.
    int64_t PartialWaitLeftMs(int64_t escWaitMs) const;

    // Forgets buffered bytes and the last click (after the terminal was given away).
    void Reset();

    // Two presses of one button on one cell within this time make a double click.
    static constexpr int64_t kDoubleClickMs = 400;

private:
    enum class TStatus { Incomplete, Swallowed, Decoded };
    struct TParsed {
        TStatus Status = TStatus::Swallowed;
        size_t Length = 0;
        TEvent Event;
    };

    // The Esc key alone; what followed it is decoded next.
    static TParsed LoneEsc() { return {TStatus::Decoded, 1, TEvent::Key(kbEsc)}; }
    static TParsed Parse(std::string_view in, bool final);
    static TParsed ParseEscape(std::string_view in, bool final);
    static TParsed ParseDoubleEscape(std::string_view in, bool final);
    // extraState is added to the modifiers of a function or cursor key (an Esc in front of the
    // sequence is its Alt key).
    static TParsed ParseCsi(std::string_view in, bool final, uint16_t extraState);
    static TParsed ParseLinuxFunctionKey(std::string_view in, bool final, uint16_t extraState);
    static TParsed ParseX10Mouse(std::string_view in, bool final);
    // The key of a complete ESC [ params final sequence (no mouse report): Decoded with the
    // event, or Swallowed when it names no key of ours. Length is left to the caller.
    static TParsed CsiKey(char final, std::span<const int> params, uint16_t extraState);
    static TParsed ParseSs3(std::string_view in, bool final, uint16_t extraState);
    static TParsed ParseUtf8(std::string_view in, bool final);
    void MarkDoubleClick(TEvent& event);

    // Markers of the paste brackets, carried in an evNothing result.
    static constexpr uint16_t kPasteStart = 1;
    static constexpr uint16_t kPasteEnd = 2;
    bool pasting_ = false;
    std::function<int64_t()> clockMs_;
    std::string pending_;
    int64_t lastFeedMs_ = 0;
    size_t start_ = 0;  // bytes before it are decoded; erased in batches
    uint8_t lastButton_ = 0;
    TPoint lastWhere_;
    int64_t lastPressMs_ = 0;
    bool lastWasDouble_ = false;
};

// Turns the bytes a terminal sends for keys and the mouse into the program's events. Knows no
// terminal library, so tests drive it with byte strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tv/event.h"

// Scan code of a typed character whose code page 437 code is a control code (§ is 0x15, ¶ 0x14,
// the arrows and card suits 0x01-0x1F): with scan code 0 it would read as a Ctrl key.
constexpr uint8_t kbGlyphScan = 0xFE;

class TKeyDecoder {
public:
    // clockMs gives the time in milliseconds for double clicks; empty means steady_clock.
    explicit TKeyDecoder(std::function<int64_t()> clockMs = {});

    void Feed(const char* bytes, size_t n);
    void Feed(std::string_view bytes) { Feed(bytes.data(), bytes.size()); }

    // Decodes the next event from the buffered bytes. A sequence that is still incomplete stays
    // buffered while moreMayFollow is true; with false (the wait for its rest ran out) it is
    // resolved: a lone Esc becomes kbEsc, Esc O becomes Alt+O, anything else is dropped.
    // Returns false when no event is ready.
    bool Next(TEvent& event, bool moreMayFollow);

    // Whether buffered bytes wait for their rest, so the caller should wait briefly before
    // calling Next with moreMayFollow false.
    bool HasPartial() const;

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

    static TParsed Parse(std::string_view in, bool final);
    static TParsed ParseEscape(std::string_view in, bool final);
    static TParsed ParseCsi(std::string_view in, bool final);
    static TParsed ParseSs3(std::string_view in, bool final);
    static TParsed ParseUtf8(std::string_view in, bool final);
    void MarkDoubleClick(TEvent& event);

    // Markers of the paste brackets, carried in an evNothing result.
    static constexpr uint16_t kPasteStart = 1;
    static constexpr uint16_t kPasteEnd = 2;
    bool pasting_ = false;
    std::function<int64_t()> clockMs_;
    std::string pending_;
    size_t start_ = 0;  // bytes before it are decoded; erased in batches
    uint8_t lastButton_ = 0;
    TPoint lastWhere_;
    int64_t lastPressMs_ = 0;
    bool lastWasDouble_ = false;
};

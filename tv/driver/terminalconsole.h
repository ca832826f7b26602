// The real terminal, driven through ncursesw for output and read byte by byte for input.
#pragma once

#include <memory>
#include <string>

#include "tv/driver/console.h"
#include "tv/driver/keydecoder.h"

class TTerminalConsole : public TConsole {
public:
    // Takes over the terminal on standard input and output. The caller must have called
    // setlocale(LC_ALL, "") before; without a UTF-8 locale the screen shows ASCII stand-ins.
    // Returns nullptr and a German message in error when there is no usable terminal.
    static std::unique_ptr<TTerminalConsole> Create(std::string& error);
    ~TTerminalConsole() override;

    TTerminalConsole(const TTerminalConsole&) = delete;
    TTerminalConsole& operator=(const TTerminalConsole&) = delete;

    TPoint GetSize() override;
    void Flush(const TScreenBuffer& screen) override;
    void SetCursor(TPoint where, TCursorShape shape) override;
    // Waits at most timeoutMs (negative: without limit). After an Esc or a part of a sequence it
    // waits up to kEscWaitMs for the rest, even past the timeout, so an Esc is never lost; a zero
    // timeout never waits, and a later call resolves the sequence once kEscWaitMs have passed.
    // When the terminal is gone (end of input), returns cmQuit as a command.
    bool GetEvent(TEvent& event, int timeoutMs) override;
    void Suspend() override;
    void Resume() override;
    void Invalidate() override;
    bool InputEnded() override;
    int EndingSignal() const override;

    static constexpr int kEscWaitMs = 25;

private:
    struct TCurses;
    explicit TTerminalConsole(std::unique_ptr<TCurses> curses);

    void ApplyCursor();
    bool TakeResize(TEvent& event);
    bool ReadInput(int waitMs);

    std::unique_ptr<TCurses> curses_;
    TKeyDecoder decoder_;
    TScreenBuffer shown_;
    bool shownValid_ = false;
    TPoint cursor_;
    TCursorShape shape_ = TCursorShape::Hidden;
    int shownCursorMode_ = -1;
    bool suspended_ = false;
    bool inputEnded_ = false;
};

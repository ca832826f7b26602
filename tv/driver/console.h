// Where the framework meets a screen and an input device: a real terminal or memory for tests.
#pragma once

#include <memory>
#include <string>

#include "tv/driver/screenbuffer.h"
#include "tv/event.h"

enum class TCursorShape { Hidden, Underline, Block };

class TConsole {
public:
    virtual ~TConsole() = default;

    // Current size of the screen in cells.
    virtual TPoint GetSize() = 0;
    // Shows the cells of the buffer; only what changed since the last call needs to be sent.
    virtual void Flush(const TScreenBuffer& screen) = 0;
    virtual void SetCursor(TPoint where, TCursorShape shape) = 0;
    // Waits at most timeoutMs (negative: without limit) for the next input event. Returns false
    // when the time ran out. A change of the screen size arrives as evScreenResize.
    virtual bool GetEvent(TEvent& event, int timeoutMs) = 0;
    // Gives the terminal back to other programs (shell, tools) and takes it again.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Forces the next Flush to send every cell (after Resume or a garbled screen).
    virtual void Invalidate() {}
    // No more input will come: the terminal is gone or the program was told to end.
    virtual bool InputEnded() { return false; }
    // The signal that ended the input (SIGHUP for a terminal that went away without one); 0 while
    // input goes on.
    virtual int EndingSignal() const { return 0; }
    // Something the user should be told once about the terminal (it cannot show every
    // character of the text); empty when there is nothing, and after it was taken.
    virtual std::string TakeNotice() { return {}; }
};

// A screen and input queue in memory. Tests run the application on it in a thread of its own,
// push events, wait until the program idles and read the cells it last showed.
#pragma once

#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>

#include "tv/driver/console.h"

class TMemoryConsole : public TConsole {
public:
    TMemoryConsole(int width = 80, int height = 25);

    TPoint GetSize() override;
    void Flush(const TScreenBuffer& screen) override;
    void SetCursor(TPoint where, TCursorShape shape) override;
    // Returns queued events. With an empty queue a zero timeout returns at once; any other
    // waits for the next Push (so no clock tick changes the screen under a test) unless
    // non-blocking is set.
    bool GetEvent(TEvent& event, int timeoutMs) override;
    void Suspend() override;
    void Resume() override;
    bool InputEnded() override;
    std::string TakeNotice() override;

    // --- the test's side ---
    void Push(const TEvent& event);
    // Queues events at once, so the program sees them all queued, as after a fast typist.
    void Push(std::initializer_list<TEvent> events);
    // Changes the size and queues the resize event, as a terminal does.
    void ResizeScreen(int width, int height);
    // Waits until the program has taken every queued event and waits for more, or has ended.
    void WaitIdle();
    // Waits until the program has ended.
    void WaitFinished();
    // The program will take no more events: its loops end.
    void MarkFinished();
    // As a terminal that hangs up: no more input, and the program is told so.
    void HangUp();
    void SetNonBlocking(bool on);
    // The next TakeNotice gives this text once, as a terminal that cannot show a character.
    void SetNotice(std::string text);

    TScreenBuffer Screen();  // copy of what was last flushed
    TPoint CursorPos();
    TCursorShape CursorShape();
    int SuspendCount();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TEvent> queue_;
    TScreenBuffer shown_;
    TPoint size_;
    TPoint cursor_;
    TCursorShape shape_ = TCursorShape::Hidden;
    bool waiting_ = false;
    bool finished_ = false;
    bool nonBlocking_ = false;
    bool hungUp_ = false;
    std::string notice_;
    int suspendCount_ = 0;
};

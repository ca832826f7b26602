/*
 * Stands in for a terminal between two threads: one takes events and flushes screens, the other
 * pushes events and inspects the result. One mutex guards the shared state, and one condition
 * variable carries news both ways: new events or a hang-up to GetEvent, idleness or the end to
 * WaitIdle and WaitFinished. As these wait for different conditions, changes are announced with
 * notify_all.
 */
#include "tv/driver/memoryconsole.h"

#include <utility>

TMemoryConsole::TMemoryConsole(int width, int height)
    : shown_(width, height), size_{width, height} {}

TPoint TMemoryConsole::GetSize() {
    std::lock_guard lock(mutex_);
    return size_;
}

void TMemoryConsole::Flush(const TScreenBuffer& screen) {
    std::lock_guard lock(mutex_);
    shown_ = screen;
}

void TMemoryConsole::SetCursor(TPoint where, TCursorShape shape) {
    std::lock_guard lock(mutex_);
    cursor_ = where;
    shape_ = shape;
}

bool TMemoryConsole::GetEvent(TEvent& event, int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) {
        if (nonBlocking_ || timeoutMs == 0) return false;
        waiting_ = true;
        // Wakes WaitIdle, which can go on once the wait below releases the mutex.
        changed_.notify_all();
        // A hang-up ends the wait too, but events still queued are delivered before GetEvent
        // returns false.
        changed_.wait(lock, [this] { return !queue_.empty() || hungUp_; });
        waiting_ = false;
        if (queue_.empty()) return false;
    }
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void TMemoryConsole::Suspend() {
    std::lock_guard lock(mutex_);
    ++suspendCount_;
}

void TMemoryConsole::Resume() {}

bool TMemoryConsole::InputEnded() {
    std::lock_guard lock(mutex_);
    // Stays false after a hang-up until the last queued event is taken, so none is lost.
    return hungUp_ && queue_.empty();
}

void TMemoryConsole::HangUp() {
    std::lock_guard lock(mutex_);
    hungUp_ = true;
    changed_.notify_all();
}

void TMemoryConsole::Push(const TEvent& event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(event);
    changed_.notify_all();
}

void TMemoryConsole::Push(std::initializer_list<TEvent> events) {
    std::lock_guard lock(mutex_);
    // One lock covers the whole list, so GetEvent cannot run between two of its events.
    queue_.insert(queue_.end(), events);
    changed_.notify_all();
}

void TMemoryConsole::ResizeScreen(int width, int height) {
    std::lock_guard lock(mutex_);
    // Size and event change under one lock, so whoever receives the event already gets the new
    // size from GetSize. The shown cells stay as they are until the next Flush.
    size_ = {width, height};
    TEvent e;
    e.What = evScreenResize;
    queue_.push_back(e);
    changed_.notify_all();
}

void TMemoryConsole::WaitIdle() {
    std::unique_lock lock(mutex_);
    // waiting_ alone is not enough: after a Push it stays true until the waiting thread wakes, and
    // the queue shows that work is still due.
    changed_.wait(lock, [this] { return finished_ || (waiting_ && queue_.empty()); });
}

void TMemoryConsole::WaitFinished() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_; });
}

void TMemoryConsole::MarkFinished() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void TMemoryConsole::SetNonBlocking(bool on) {
    std::lock_guard lock(mutex_);
    nonBlocking_ = on;
}

TScreenBuffer TMemoryConsole::Screen() {
    std::lock_guard lock(mutex_);
    return shown_;
}

TPoint TMemoryConsole::CursorPos() {
    std::lock_guard lock(mutex_);
    return cursor_;
}

TCursorShape TMemoryConsole::CursorShape() {
    std::lock_guard lock(mutex_);
    return shape_;
}

int TMemoryConsole::SuspendCount() {
    std::lock_guard lock(mutex_);
    return suspendCount_;
}

std::string TMemoryConsole::TakeNotice() {
    std::lock_guard lock(mutex_);
    // Leaves an empty string behind, so a second call returns nothing until SetNotice is called
    // again.
    return std::exchange(notice_, {});
}

void TMemoryConsole::SetNotice(std::string text) {
    std::lock_guard lock(mutex_);
    notice_ = std::move(text);
}

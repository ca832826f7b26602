// A child process that the program watches without ever waiting for it blindly: its end can be
// polled, waited for in short steps, and forced (SIGTERM, then SIGKILL after a grace period).
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct TChildSetup {
    // The child's standard input, output and error; -1 keeps the program's own.
    int Input = -1;
    int Output = -1;
    int Error = -1;
    // A process group of its own: ending it reaches every process of a pipeline or script, and
    // the terminal's Ctrl+C does not.
    bool OwnGroup = false;
    // With OwnGroup: the group becomes the terminal's foreground group while the child runs
    // (it may read the keyboard, and Ctrl+C reaches it alone); the program takes the terminal
    // back when the child has ended.
    bool TakeTerminal = false;
    // Variables set in the child's environment only.
    std::vector<std::pair<std::string, std::string>> Environment;
};

// How a child ended.
struct TChildEnd {
    bool Ended = false;
    int ExitCode = -1;  // when it exited
    int Signal = 0;     // when a signal ended it
    // The old convention: the exit code, 128 + n after signal n, -1 while it runs.
    int Status() const;
};

class TChildProcess {
public:
    TChildProcess() = default;
    // A child still running is ended (SIGKILL) and reaped: no zombie, no orphan left behind.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Starts argv[0] (a path) with argv. 0 or an errno value.
    [[nodiscard]] int Start(const std::vector<std::string>& argv, const TChildSetup& setup);
    bool Running() const { return pid_ > 0 && !end_.Ended; }
    // Whether it has ended, without waiting.
    bool Poll();
    // Waits at most ms for its end; a signal to the program cuts the wait short. Also returns
    // early when fd (not -1) becomes ready for events (POLLIN, POLLOUT…). Returns Poll().
    bool Wait(int ms, int fd = -1, short events = 0);
    // Sends signal (to its group when it has one), waits up to graceMs, then SIGKILL and reaps.
    void End(int signal, int graceMs);
    const TChildEnd& Result() const { return end_; }

private:
    void GiveTerminalBack();

    pid_t pid_ = -1;
    bool terminalTaken_ = false;
    int endFd_ = -1;  // readable when the child has ended (pidfd), -1 where the system has none
    bool ownGroup_ = false;
    TChildEnd end_;
};

// Keeps the last bytes a child writes to a pipe (its standard error) and gives their last lines.
class TOutputTail {
public:
    explicit TOutputTail(size_t keep = 4096) : keep_(keep) {}
    void Add(const char* data, size_t n);
    // Reads what the pipe fd holds now (non-blocking); false at its end or on an error.
    bool ReadFrom(int fd, int copyTo = -1);
    // At most count lines from the end, without empty ones and control characters.
    std::vector<std::string> LastLines(size_t count) const;

private:
    size_t keep_;
    std::string bytes_;
    bool cut_ = false;  // bytes before the kept ones were dropped
};

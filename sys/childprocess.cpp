#include "sys/childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

int TChildEnd::Status() const {
    if (!Ended) return -1;
    return Signal != 0 ? 128 + Signal : ExitCode;
}

TChildProcess::~TChildProcess() {
    if (Running()) End(SIGKILL, 1000);
    if (endFd_ >= 0) ::close(endFd_);
}

int TChildProcess::Start(const std::vector<std::string>& argv, const TChildSetup& setup) {
    if (argv.empty() || pid_ > 0) return EINVAL;
    // Everything the child needs is made before fork: between fork and exec only
    // async-signal-safe calls.
    std::vector<const char*> args;
    for (const std::string& a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    std::vector<std::string> set;
    for (const auto& [name, value] : setup.Environment) set.push_back(name + "=" + value);
    std::vector<const char*> env;
    for (char** e = environ; e && *e; ++e) {
        const bool replaced =
            std::any_of(setup.Environment.begin(), setup.Environment.end(), [&](const auto& v) {
                return std::strncmp(*e, v.first.c_str(), v.first.size()) == 0 &&
                       (*e)[v.first.size()] == '=';
            });
        if (!replaced) env.push_back(*e);
    }
    for (const std::string& s : set) env.push_back(s.c_str());
    env.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) return errno;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    if (pid == 0) {
        if (setup.OwnGroup) ::setpgid(0, 0);
        if (setup.OwnGroup && setup.TakeTerminal) {
            // From the background a change of the foreground group would stop the process.
            ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
            ::tcsetpgrp(STDIN_FILENO, ::getpid());
        }
        if (setup.Input >= 0) ::dup2(setup.Input, STDIN_FILENO);
        if (setup.Output >= 0) ::dup2(setup.Output, STDOUT_FILENO);
        if (setup.Error >= 0) ::dup2(setup.Error, STDERR_FILENO);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        // Ignored by the program only while the child runs (the interrupt keys), or for its own
        // writes to pipes: the child gets them as usual.
        for (int s : {SIGINT, SIGQUIT, SIGPIPE}) ::sigaction(s, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(args[0], const_cast<char* const*>(args.data()),
                 const_cast<char* const*>(env.data()));
        ::_exit(127);
    }
    // Also in the parent, so that ending the group cannot miss a child that has not yet run.
    if (setup.OwnGroup) ::setpgid(pid, pid);
    if (setup.OwnGroup && setup.TakeTerminal) {
        ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
        terminalTaken_ = ::tcsetpgrp(STDIN_FILENO, pid) == 0;
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    pid_ = pid;
    ownGroup_ = setup.OwnGroup;
    end_ = TChildEnd{};
#ifdef SYS_pidfd_open
    endFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
    return 0;
}

bool TChildProcess::Poll() {
    if (pid_ <= 0) return true;
    if (end_.Ended) return true;
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(pid_, &status, WNOHANG | WUNTRACED)) < 0 && errno == EINTR) {
    }
    if (done == pid_ && WIFSTOPPED(status)) {
        // Ctrl+Z or a signal stopped it; the program has no job control to take it up later,
        // so it goes on.
        ::kill(ownGroup_ ? -pid_ : pid_, SIGCONT);
        return false;
    }
    if (done == 0) return false;
    end_.Ended = true;
    GiveTerminalBack();
    if (done == pid_) {
        if (WIFEXITED(status)) end_.ExitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) end_.Signal = WTERMSIG(status);
    }
    if (endFd_ >= 0) ::close(endFd_);
    endFd_ = -1;
    return true;
}

bool TChildProcess::Wait(int ms, int fd, short events) {
    if (Poll()) return true;
    pollfd fds[2];
    nfds_t n = 0;
    if (endFd_ >= 0) fds[n++] = {endFd_, POLLIN, 0};
    if (fd >= 0) fds[n++] = {fd, events, 0};
    // Without a descriptor for the child's end, its end is looked for in short steps.
    const int step = endFd_ >= 0 ? ms : std::min(ms, 10);
    ::poll(fds, n, std::max(step, 0));
    return Poll();
}

void TChildProcess::GiveTerminalBack() {
    if (!terminalTaken_) return;
    terminalTaken_ = false;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void TChildProcess::End(int signal, int graceMs) {
    if (!Running()) return;
    const pid_t target = ownGroup_ ? -pid_ : pid_;
    ::kill(target, signal);
    using Clock = std::chrono::steady_clock;
    auto waitUntil = [this](Clock::time_point deadline) {
        while (!Poll()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            Wait(static_cast<int>(left.count()));
        }
        return true;
    };
    if (signal != SIGKILL && waitUntil(Clock::now() + std::chrono::milliseconds(graceMs))) {
        // The shell has gone; what it started in its group goes with it.
        if (ownGroup_) ::kill(target, SIGKILL);
        return;
    }
    ::kill(target, SIGKILL);
    // A process that SIGKILL does not end at once hangs in the kernel: it is left behind rather
    // than waited for without limit.
    waitUntil(Clock::now() + std::chrono::seconds(2));
    GiveTerminalBack();
}

void TOutputTail::Add(const char* data, size_t n) {
    bytes_.append(data, n);
    if (bytes_.size() > keep_) {
        bytes_.erase(0, bytes_.size() - keep_);
        cut_ = true;
    }
}

bool TOutputTail::ReadFrom(int fd, int copyTo) {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            Add(buffer, static_cast<size_t>(n));
            for (ssize_t done = 0; copyTo >= 0 && done < n;) {
                const ssize_t w = ::write(copyTo, buffer + done, static_cast<size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                done += w;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

std::vector<std::string> TOutputTail::LastLines(size_t count) const {
    std::vector<std::string> lines;
    std::string line;
    bool first = true;
    auto finish = [&] {
        // The first line of a tail that was cut is only the end of a line.
        if (!(first && cut_) && !line.empty()) lines.push_back(line);
        first = false;
        line.clear();
    };
    for (char c : bytes_) {
        if (c == '\n') {
            finish();
        } else if (c == '\t') {
            line.push_back(' ');
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            line.push_back(c);
        }
    }
    finish();
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
        lines.pop_back();
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<long>(count));
    return lines;
}

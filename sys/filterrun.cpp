#include "sys/filterrun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kStepMs = 50;
constexpr int kCancelGraceMs = 500;

// The pipes of the filter, the program's ends non-blocking.
struct TPipes {
    int In[2] = {-1, -1};
    int Out[2] = {-1, -1};
    int Err[2] = {-1, -1};
    ~TPipes() {
        for (int* p : {In, Out, Err})
            for (int i = 0; i < 2; ++i)
                if (p[i] >= 0) ::close(p[i]);
    }
    int Make() {
        for (int* p : {In, Out, Err})
            if (::pipe2(p, O_CLOEXEC) != 0) return errno;
        for (int fd : {In[1], Out[0], Err[0]})
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        return 0;
    }
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// Reads what fd holds now into out; false at its end or on an error.
bool ReadAll(int fd, std::string& out) {
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

// A filter that stops reading raises SIGPIPE, which would end the program: held back while the
// filter is fed, and one that came is taken off again.
class TNoPipeSignal {
public:
    TNoPipeSignal() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set_, &old_);
    }
    ~TNoPipeSignal() {
        if (!sigismember(&old_, SIGPIPE)) {
            timespec none{};
            while (sigtimedwait(&set_, nullptr, &none) > 0 || errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    TNoPipeSignal(const TNoPipeSignal&) = delete;
    TNoPipeSignal& operator=(const TNoPipeSignal&) = delete;

private:
    sigset_t set_, old_;
};

}  // namespace

TFilterResult RunFilter(const std::string& command, std::string_view input,
                        const std::function<bool(uint64_t, uint64_t)>& progress) {
    TFilterResult result;
    TPipes pipes;
    if ((result.StartError = pipes.Make()) != 0) return result;
    TChildSetup setup;
    setup.Input = pipes.In[0];
    setup.Output = pipes.Out[1];
    setup.Error = pipes.Err[1];
    setup.OwnGroup = true;
    TChildProcess child;
    if ((result.StartError = child.Start({"/bin/sh", "-c", command}, setup)) != 0) return result;
    TPipes::Close(pipes.In[0]);
    TPipes::Close(pipes.Out[1]);
    TPipes::Close(pipes.Err[1]);
    if (input.empty()) TPipes::Close(pipes.In[1]);

    TNoPipeSignal noPipeSignal;
    TOutputTail errors;
    const uint64_t total = input.size();
    std::string_view rest = input;
    while (pipes.Out[0] >= 0 || pipes.Err[0] >= 0 || !child.Poll()) {
        if (progress && !progress(total - rest.size(), total)) {
            child.End(SIGTERM, kCancelGraceMs);
            result.Cancelled = true;
            break;
        }
        pollfd fds[3];
        nfds_t n = 0;
        if (pipes.In[1] >= 0) fds[n++] = {pipes.In[1], POLLOUT, 0};
        if (pipes.Out[0] >= 0) fds[n++] = {pipes.Out[0], POLLIN, 0};
        if (pipes.Err[0] >= 0) fds[n++] = {pipes.Err[0], POLLIN, 0};
        if (n == 0) {
            child.Wait(kStepMs);
            continue;
        }
        ::poll(fds, n, kStepMs);
        while (pipes.In[1] >= 0 && !rest.empty()) {
            const ssize_t w = ::write(pipes.In[1], rest.data(), rest.size());
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && errno == EAGAIN) break;
            // A filter may stop reading early (head): what it wrote still counts.
            if (w < 0) rest = {};
            if (w > 0) rest.remove_prefix(static_cast<size_t>(w));
        }
        if (pipes.In[1] >= 0 && rest.empty()) TPipes::Close(pipes.In[1]);
        if (pipes.Out[0] >= 0 && !ReadAll(pipes.Out[0], result.Output)) TPipes::Close(pipes.Out[0]);
        if (pipes.Err[0] >= 0 && !errors.ReadFrom(pipes.Err[0])) TPipes::Close(pipes.Err[0]);
        // Something the filter started may hold its output open after it ended: what came is
        // taken, and nothing more is waited for.
        if (child.Poll()) {
            if (pipes.Out[0] >= 0) static_cast<void>(ReadAll(pipes.Out[0], result.Output));
            if (pipes.Err[0] >= 0) static_cast<void>(errors.ReadFrom(pipes.Err[0]));
            break;
        }
    }
    result.End = child.Result();
    result.ErrorLines = errors.LastLines(6);
    return result;
}

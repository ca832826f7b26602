#include "sys/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "sys/process.h"

namespace {
constexpr int kCancelGraceMs = 500;
}  // namespace

TPrinterTarget PrinterTarget(int port) {
    const char* named = std::getenv(port == 0 ? "TAVIO_LPT1" : "TAVIO_LPT2");
    std::string_view value = named ? named : "";
    if (!value.empty()) {
        // "|lpr -h" gives the command "lpr -h"; a value without the bar is a file name. An empty
        // variable counts as unset.
        if (value.front() == '|') return {true, std::string(value.substr(1)), false};
        return {false, std::string(value), true};
    }
    if (port == 0 && ProgramInstalled("lpr")) return {true, "lpr", false};
    return {false, port == 0 ? "/dev/lp0" : "/dev/lp1", false};
}

TPrinterJob::~TPrinterJob() {
    if (fd_ >= 0) ::close(fd_);
    if (errorFd_ >= 0) ::close(errorFd_);
    // A command still running is ended by the child's own destructor.
}

int TPrinterJob::Open(const TPrinterTarget& target) {
    if (fd_ >= 0 || child_.Running()) return EBUSY;
    error_ = 0;
    command_ = target.Command;
    if (!target.Command) {
        // Without O_NONBLOCK a named pipe without a reader, or a printer that is off, could
        // hold the program here; it stays on, so that no write waits either.
        int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        if (target.MayCreate) flags |= O_CREAT;
        fd_ = ::open(target.Name.c_str(), flags, 0666);
        return fd_ < 0 ? errno : 0;
    }
    int input[2], errors[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return errno;
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(input[0]);
        ::close(input[1]);
        return err;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    TChildSetup setup;
    setup.Input = input[0];
    setup.Output = devNull;
    setup.Error = errors[1];
    setup.OwnGroup = true;
    const int err = devNull < 0 ? errno : child_.Start({"/bin/sh", "-c", target.Name}, setup);
    ::close(input[0]);
    ::close(errors[1]);
    if (devNull >= 0) ::close(devNull);
    if (err != 0) {
        ::close(input[1]);
        ::close(errors[0]);
        return err;
    }
    fd_ = input[1];
    errorFd_ = errors[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(errorFd_, F_SETFL, ::fcntl(errorFd_, F_GETFL) | O_NONBLOCK);
    return 0;
}

void TPrinterJob::ReadErrors() {
    if (errorFd_ >= 0 && !errors_.ReadFrom(errorFd_)) {
        ::close(errorFd_);
        errorFd_ = -1;
    }
}

int TPrinterJob::Write(std::string_view& rest, int waitMs) {
    if (fd_ < 0) return EBADF;
    ReadErrors();
    // A command that stops reading raises SIGPIPE, which would end the program: it is held back
    // for this thread and taken off again, so that the write fails with EPIPE instead.
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    int err = 0;
    bool waited = false;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n >= 0) {
            rest.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN || waited) {
            err = errno == EAGAIN ? 0 : errno;
            break;
        }
        // Full: wait once for room (or for the command's end, or its error output).
        waited = true;
        if (command_) {
            pollfd fds[2] = {{fd_, POLLOUT, 0}, {errorFd_, POLLIN, 0}};
            ::poll(fds, errorFd_ >= 0 ? 2 : 1, waitMs);
            ReadErrors();
        } else {
            pollfd out{fd_, POLLOUT, 0};
            ::poll(&out, 1, waitMs);
        }
    }
    if (err == EPIPE && !sigismember(&old, SIGPIPE)) {
        timespec none{};
        while (sigtimedwait(&pipeSet, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return err;
}

bool TPrinterJob::Finish(int waitMs) {
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && errno != EINTR && !command_) error_ = errno;
        fd_ = -1;
    }
    if (!command_) return true;
    ReadErrors();
    if (!child_.Wait(waitMs, errorFd_, POLLIN)) {
        ReadErrors();
        return false;
    }
    // What it wrote last, before it ended.
    if (errorFd_ >= 0) {
        static_cast<void>(errors_.ReadFrom(errorFd_));
        ::close(errorFd_);
        errorFd_ = -1;
    }
    return true;
}

void TPrinterJob::Cancel() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    child_.End(SIGTERM, kCancelGraceMs);
    ReadErrors();
}

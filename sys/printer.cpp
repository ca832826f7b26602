/*
 * Chooses where a port's output goes and carries a job there through one descriptor: a device or
 * file opened directly, or the write end of a pipe to a shell child. Open sets the descriptor and,
 * for a command, the child; Write feeds the descriptor; Close closes it before waiting, because
 * the command sees the end of its input only then. Open and the destructor also run Close, so one
 * object can serve several jobs in turn.
 */
#include "sys/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "sys/process.h"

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

TPrinterJob::~TPrinterJob() { static_cast<void>(Close()); }

int TPrinterJob::Open(const TPrinterTarget& target) {
    static_cast<void>(Close());
    exitStatus_ = -1;
    if (!target.Command) {
        // Without O_NONBLOCK a named pipe without a reader, or a printer that is off, could
        // hold the program here.
        int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        if (target.MayCreate) flags |= O_CREAT;
        fd_ = ::open(target.Name.c_str(), flags, 0666);
        if (fd_ < 0) return errno;
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return 0;
    }
    int pipeFds[2];
    // O_CLOEXEC matters here: a command that inherited the write end would hold its own input open
    // and never see it end. The copies dup2 makes do not carry the flag, so they survive exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return errno;
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        // Saved first, as the closes below may change errno.
        int err = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return err;
    }
    const char* argv[] = {"/bin/sh", "-c", target.Name.c_str(), nullptr};
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::dup2(pipeFds[0], STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        // An ignored SIGPIPE and blocked signals would survive exec, so the command gets the
        // default action and an empty mask.
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int err = pid < 0 ? errno : 0;
    ::close(pipeFds[0]);
    ::close(devNull);
    if (err != 0) {
        ::close(pipeFds[1]);
        return err;
    }
    child_ = pid;
    fd_ = pipeFds[1];
    return 0;
}

int TPrinterJob::Write(std::string_view data) {
    if (fd_ < 0) return EBADF;
    // A command that stops reading raises SIGPIPE, which would end the program: it is held back
    // for this thread and taken off again, so that the write fails with EPIPE instead.
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    int err = 0;
    while (!data.empty()) {
        ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    // If the caller already had SIGPIPE blocked, a pending one may be the caller's and is left
    // alone. Otherwise it is taken with a zero timeout, before the old mask would deliver it.
    if (err == EPIPE && !sigismember(&old, SIGPIPE)) {
        timespec none{};
        while (sigtimedwait(&pipeSet, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return err;
}

int TPrinterJob::Close() {
    int err = 0;
    // On Linux the descriptor is gone even after EINTR, so close is not repeated: the number may
    // already belong to another file.
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) err = errno;
    fd_ = -1;
    if (child_ > 0) {
        int status = 0;
        pid_t done;
        while ((done = ::waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
        }
        child_ = -1;
        if (done < 0) return errno;
        // A command ended by signal 15 gives 143. An error from close above takes precedence over
        // ECHILD.
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (exitStatus_ != 0 && err == 0) err = ECHILD;
    }
    return err;
}

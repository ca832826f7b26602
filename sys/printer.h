// The printer ports: where LPT1 and LPT2 lead on this system, and a print job that sends bytes
// there without ever blocking the program.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "sys/childprocess.h"

struct TPrinterTarget {
    // Command: Name is a shell command that takes the text on its standard input; otherwise
    // Name is a file or device opened for writing.
    bool Command = false;
    std::string Name;
    // A file named by the user may be created; a device must already be there.
    bool MayCreate = false;
};

// Port 0 is LPT1, port 1 LPT2: the file or "|command" in TAVIO_LPT1 / TAVIO_LPT2; else, for
// LPT1, "|lpr" when lpr is installed; else the device /dev/lp0 / /dev/lp1.
[[nodiscard]] TPrinterTarget PrinterTarget(int port);

// One print job. A device or file is opened without waiting (a printer that is off fails at
// once) and appended to, so that nothing already in a file is lost. A command runs through
// /bin/sh -c in a process group of its own with the bytes on its standard input, its output
// thrown away (nothing it writes reaches the screen) and the end of its standard error kept.
// Every call waits at most the time it is given, so the caller can show progress and take Esc.
class TPrinterJob {
public:
    TPrinterJob() = default;
    ~TPrinterJob();
    TPrinterJob(const TPrinterJob&) = delete;
    TPrinterJob& operator=(const TPrinterJob&) = delete;

    // 0 or an errno value.
    [[nodiscard]] int Open(const TPrinterTarget& target);
    // Writes from the front of rest what the printer takes within waitMs and removes it from
    // rest. 0, or an errno value (EPIPE when a command stopped reading).
    [[nodiscard]] int Write(std::string_view& rest, int waitMs);
    // Ends the input (closes the device) and waits at most waitMs for a command to end. True
    // when the job is over: Error and, for a command, Ended tell how it went.
    [[nodiscard]] bool Finish(int waitMs);
    // Ends a command at once: SIGTERM to its group, SIGKILL after a short grace.
    void Cancel();

    // The error of closing a device, 0 when it went well.
    int Error() const { return error_; }
    // How the command ended.
    const TChildEnd& Ended() const { return child_.Result(); }
    // The last lines the command wrote to its standard error.
    std::vector<std::string> ErrorLines() const { return errors_.LastLines(4); }

private:
    void ReadErrors();

    int fd_ = -1;
    int errorFd_ = -1;
    int error_ = 0;
    bool command_ = false;
    TChildProcess child_;
    TOutputTail errors_;
};

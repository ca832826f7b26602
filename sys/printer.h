// The printer ports: where LPT1 and LPT2 lead on this system, and a print job that sends bytes
// there.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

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
// /bin/sh -c with the bytes on its standard input and its output thrown away, so that nothing
// it writes reaches the screen.
class TPrinterJob {
public:
    TPrinterJob() = default;
    ~TPrinterJob();
    TPrinterJob(const TPrinterJob&) = delete;
    TPrinterJob& operator=(const TPrinterJob&) = delete;

    // 0 or an errno value.
    [[nodiscard]] int Open(const TPrinterTarget& target);
    // All of data, or an errno value (EPIPE when a command stopped reading).
    [[nodiscard]] int Write(std::string_view data);
    // Closes the device, or ends the command's input and waits for it. 0, an errno value, or
    // for a command that failed ECHILD with ExitStatus telling how.
    [[nodiscard]] int Close();
    // The command's exit status (128 + n after signal n; -1 before it ended).
    int ExitStatus() const { return exitStatus_; }

private:
    int fd_ = -1;
    pid_t child_ = -1;
    int exitStatus_ = -1;
};

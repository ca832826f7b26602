#include "mailtools/printing.h"

#include "sys/textfile.h"

std::string PrinterDeviceBytes(std::string_view text) {
    const TTextFormat device{.LfOnly = false, .Utf8 = false};
    std::string out = "\r\n";
    out += EncodeText(text, device, true);
    out += "\r\n";
    return out;
}

std::string PrinterCommandBytes(std::string_view text) {
    const TTextFormat command{.LfOnly = true, .Utf8 = true};
    std::string out = EncodeText(text, SaveFormat(command, text));
    if (out.empty() || out.back() != '\n') out.push_back('\n');
    return out;
}

namespace {

TPrintResult PrintToDevice(std::string_view text, const TPrinterTarget& target,
                           const std::function<bool()>& retry) {
    // A file named for the port is a text file like any other; only a device is a printer.
    const bool device = target.Name.rfind("/dev/", 0) == 0;
    const std::string bytes = device ? PrinterDeviceBytes(text) : PrinterCommandBytes(text);
    std::string_view rest(bytes);
    TPrinterJob job;
    // The first byte tells whether the printer is there.
    while (job.Open(target) != 0 || job.Write(rest.substr(0, 1)) != 0) {
        static_cast<void>(job.Close());
        if (!retry()) return TPrintResult::Cancelled;
    }
    rest.remove_prefix(1);
    const int written = job.Write(rest);
    const int closed = job.Close();
    return written == 0 && closed == 0 ? TPrintResult::Printed : TPrintResult::Incomplete;
}

// A command has taken the text only when it ends well; one that failed has, as a rule, printed
// nothing, so it is tried again whole.
TPrintResult PrintToCommand(std::string_view text, const TPrinterTarget& target,
                            const std::function<bool()>& retry) {
    const std::string bytes = PrinterCommandBytes(text);
    while (true) {
        TPrinterJob job;
        if (job.Open(target) == 0) {
            // A command that reads only part of its input may still end well: its exit status
            // decides.
            static_cast<void>(job.Write(bytes));
            if (job.Close() == 0) return TPrintResult::Printed;
        }
        if (!retry()) return TPrintResult::Cancelled;
    }
}

}  // namespace

TPrintResult PrintText(std::string_view text, const TPrinterTarget& target,
                       const std::function<bool()>& retry) {
    return target.Command ? PrintToCommand(text, target, retry)
                          : PrintToDevice(text, target, retry);
}

#include "mailtools/printing.h"

#include "sys/textfile.h"

std::string PrinterDeviceBytes(std::string_view text) {
    const TTextFormat device{.LfOnly = false, .Utf8 = false};
    std::string out = "\r\n";
    out += EncodeText(text, device, true);
    out += "\r\n";
    return out;
}

std::string PrinterCommandBytes(std::string_view text, bool) {
    const TTextFormat command{.LfOnly = true, .Utf8 = true};
    std::string out = EncodeText(text, SaveFormat(command, text));
    if (out.empty() || out.back() != '\n') out.push_back('\n');
    return out;
}

namespace {

// Every wait is this short, so that Esc and the progress line answer at once.
constexpr int kStepMs = 50;

bool Continue(const TPrintHooks& hooks, uint64_t done, uint64_t total) {
    return !hooks.Progress || hooks.Progress(done, total);
}

bool Retry(const TPrintHooks& hooks, const TPrintFailure& failure) {
    return hooks.Retry && hooks.Retry(failure);
}

TPrintOutcome PrintToDevice(std::string_view text, const TPrinterTarget& target,
                            const TPrintHooks& hooks) {
    // A file named for the port is a text file like any other; only a device is a printer.
    const bool device = target.Name.rfind("/dev/", 0) == 0;
    const std::string bytes = device ? PrinterDeviceBytes(text) : PrinterCommandBytes(text, true);
    const uint64_t total = bytes.size();
    std::string_view rest(bytes);
    TPrintOutcome outcome;
    while (true) {
        // The first byte tells whether the printer is there.
        TPrinterJob job;
        int err = job.Open(target);
        std::string_view first = rest.substr(0, 1);
        if (err == 0) err = job.Write(first, kStepMs);
        if (err == 0 && !first.empty()) err = EAGAIN;
        if (err == 0) {
            rest.remove_prefix(1);
            while (!rest.empty() && err == 0) {
                if (!Continue(hooks, total - rest.size(), total)) {
                    outcome.Result = TPrintResult::Aborted;
                    return outcome;
                }
                err = job.Write(rest, kStepMs);
            }
            static_cast<void>(job.Finish(0));
            if (err == 0) err = job.Error();
            if (err != 0) {
                outcome.Result = TPrintResult::Incomplete;
                outcome.Failure.Error = err;
            }
            return outcome;
        }
        outcome.Failure = TPrintFailure{};
        outcome.Failure.Error = err;
        if (!Retry(hooks, outcome.Failure)) {
            outcome.Result = TPrintResult::Cancelled;
            return outcome;
        }
    }
}

// A command has taken the text only when it ends well; one that failed has, as a rule, printed
// nothing, so it is tried again whole.
TPrintOutcome PrintToCommand(std::string_view text, bool textIsUtf8, const TPrinterTarget& target,
                             const TPrintHooks& hooks) {
    const std::string bytes = PrinterCommandBytes(text, textIsUtf8);
    const uint64_t total = bytes.size();
    TPrintOutcome outcome;
    while (true) {
        TPrinterJob job;
        outcome.Failure = TPrintFailure{};
        if (const int err = job.Open(target); err != 0) {
            outcome.Failure.Error = err;
        } else {
            std::string_view rest(bytes);
            // A command that stops reading may still end well: its exit status decides.
            while (!rest.empty()) {
                if (!Continue(hooks, total - rest.size(), total)) {
                    job.Cancel();
                    outcome.Result = TPrintResult::Aborted;
                    return outcome;
                }
                if (job.Write(rest, kStepMs) != 0) break;
            }
            while (!job.Finish(kStepMs)) {
                if (!Continue(hooks, total - rest.size(), total)) {
                    job.Cancel();
                    outcome.Result = TPrintResult::Aborted;
                    return outcome;
                }
            }
            if (job.Ended().Status() == 0) return outcome;
            outcome.Failure.CommandEnded = true;
            outcome.Failure.Command = job.Ended();
            outcome.Failure.ErrorLines = job.ErrorLines();
        }
        if (!Retry(hooks, outcome.Failure)) {
            outcome.Result = TPrintResult::Cancelled;
            return outcome;
        }
    }
}

}  // namespace

TPrintOutcome PrintText(std::string_view text, bool textIsUtf8, const TPrinterTarget& target,
                        const TPrintHooks& hooks) {
    return target.Command ? PrintToCommand(text, textIsUtf8, target, hooks)
                          : PrintToDevice(text, target, hooks);
}

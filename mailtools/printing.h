// Printing a text: the bytes a printer port gets, and the job with its retry question and its
// progress, through which the user may cancel it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/printer.h"

// What a device gets: carriage return, line feed, the text as it is, carriage return, line
// feed.
[[nodiscard]] std::string PrinterDeviceBytes(std::string_view text);
// What a command gets: the text in UTF-8 with LF line ends, ending in a line feed. textIsUtf8:
// the text already holds UTF-8 bytes (only its line ends change).
[[nodiscard]] std::string PrinterCommandBytes(std::string_view text, bool textIsUtf8);

enum class TPrintResult {
    Printed,
    Cancelled,   // the printer was not ready and the user gave up
    Aborted,     // the user cancelled while the text was sent (Esc); a command was ended
    Incomplete,  // the printer took the start and failed later
};

// Why a printer failed: an errno value of the device or file, or how the command ended.
struct TPrintFailure {
    int Error = 0;
    bool CommandEnded = false;
    TChildEnd Command;
    std::vector<std::string> ErrorLines;  // the command's standard error, its last lines
};

struct TPrintOutcome {
    TPrintResult Result = TPrintResult::Printed;
    TPrintFailure Failure;  // for Incomplete, and the last failure before Cancelled
};

struct TPrintHooks {
    // Asked while the printer is not ready (a device that cannot be opened or takes not even the
    // first byte, a command that cannot be started or fails): true tries again.
    std::function<bool(const TPrintFailure&)> Retry;
    // Called often while the text is sent and a command is waited for, with the bytes sent of
    // all; false cancels the job.
    std::function<bool(uint64_t done, uint64_t total)> Progress;
};

[[nodiscard]] TPrintOutcome PrintText(std::string_view text, bool textIsUtf8,
                                      const TPrinterTarget& target, const TPrintHooks& hooks);

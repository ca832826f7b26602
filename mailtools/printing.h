// Printing a text: the bytes a printer port gets, and the job with its retry question.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sys/printer.h"

// What a device gets: carriage return, line feed, the text in code page 437 (characters it lacks
// replaced: € EUR, „ ") with CR LF line ends, carriage return, line feed.
[[nodiscard]] std::string PrinterDeviceBytes(std::string_view text);
// What a command (or a file) gets: the text in UTF-8 with LF line ends, ending in a line feed.
[[nodiscard]] std::string PrinterCommandBytes(std::string_view text);

enum class TPrintResult {
    Printed,
    Cancelled,   // the printer was not ready and the user gave up
    Incomplete,  // the printer took the start and failed later
};

// Sends text to target: a device (/dev/...) gets PrinterDeviceBytes, a file or a command
// PrinterCommandBytes. While the printer is not ready (a device that cannot be opened or takes
// not even the first byte, a command that cannot be started or fails) retry is asked whether to
// try again.
[[nodiscard]] TPrintResult PrintText(std::string_view text, const TPrinterTarget& target,
                                     const std::function<bool()>& retry);

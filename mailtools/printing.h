// Printing a text: the bytes a printer port gets, and the job with its retry question.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
    Incomplete,  // the printer took the start and failed later
};

// Sends text to target. While the printer is not ready (a device that cannot be opened or takes
// not even the first byte, a command that cannot be started or fails) retry is asked whether to
// try again.
[[nodiscard]] TPrintResult PrintText(std::string_view text, bool textIsUtf8,
                                     const TPrinterTarget& target,
                                     const std::function<bool()>& retry);

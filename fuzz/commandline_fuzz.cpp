// Any arguments (the input split at NUL bytes): the parser ends with a result that makes sense.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/commandline.h"

// Traps when a parse result contradicts itself: an error text must be present exactly when the
// action is BadUsage, and files cannot outnumber arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    // The last piece needs no closing NUL; empty pieces before a NUL still count as arguments.
    if (!arg.empty()) args.push_back(arg);
    std::vector<const char*> argv;
    // Pointers are taken once args is complete, as growing it could move the strings.
    for (const std::string& a : args) argv.push_back(a.c_str());
    const TCommandLine line = ParseCommandLine(argv);
    if (line.Action == TStartAction::BadUsage && line.Error.empty()) __builtin_trap();
    if (line.Action != TStartAction::BadUsage && !line.Error.empty()) __builtin_trap();
    if (line.Files.size() > args.size()) __builtin_trap();
    return 0;
}

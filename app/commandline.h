// The command line: tavio [+LINE[,COL]] [--] [FILE...], as mail and news clients and other
// programs call an editor.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct TStartFile {
    TStartFile() = default;
    TStartFile(std::string path, uint32_t line = 0, uint32_t column = 0)
        : Path(std::move(path)), Line(line), Column(column) {}
    TStartFile(const char* path) : Path(path) {}

    std::string Path;
    // From "+LINE[,COL]" before the file (1-based; 0: not given).
    uint32_t Line = 0;
    uint32_t Column = 0;
};

enum class TStartAction { Run, Help, Version, BadUsage };

struct TCommandLine {
    TStartAction Action = TStartAction::Run;
    std::vector<TStartFile> Files;
    std::string Error;  // for BadUsage: what was wrong, in German (UTF-8)
};

// args are the arguments after the program's name.
TCommandLine ParseCommandLine(std::span<const char* const> args);

// The text of --help (UTF-8).
extern const char* const kUsageText;

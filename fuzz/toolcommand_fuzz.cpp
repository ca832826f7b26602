// Any arguments for a tool: arguments without a placeholder stay as they are, and expansions of
// the variable come only from placeholders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mailtools/toolcommand.h"

namespace {

// How often the line expands the variable.
size_t CountExpansions(std::string_view line) {
    size_t count = 0;
    for (size_t at = line.find("${EDITOR}"); at != std::string_view::npos;
         at = line.find("${EDITOR}", at + 1))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The line is made without the file name (the tool's shell gets it in its environment), so
    // only the arguments are fuzzed.
    const std::string_view args(reinterpret_cast<const char*>(data), size);
    TToolEntry tool{"t", "/usr/bin/tool", std::string(args.substr(0, kToolFieldLength))};
    const std::string withFile = ToolCommandLine(tool, true);
    const std::string withoutFile = ToolCommandLine(tool, false);
    const bool named = NamesEditorText(tool.Arguments);
    if (!named && withFile != withoutFile) __builtin_trap();
    // Every expansion in the line comes from a placeholder (or was written that way).
    if (CountExpansions(withFile) < CountExpansions(withoutFile)) __builtin_trap();
    if (CountExpansions(withFile) > CountExpansions(withoutFile) && !named) __builtin_trap();
    return 0;
}

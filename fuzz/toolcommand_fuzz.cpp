// Any arguments and any file name for a tool: the command line never holds the name, arguments
// without a placeholder stay as they are, and expansions of the variable come only from
// placeholders.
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
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The arguments up to the first NUL byte, the file name after it.
    const size_t nul = bytes.find('\0');
    const std::string_view args = bytes.substr(0, nul);
    const std::string name(nul == std::string_view::npos ? "" : bytes.substr(nul + 1));
    TToolEntry tool{"t", "/usr/bin/tool", std::string(args.substr(0, kToolFieldLength))};
    const std::string withFile = ToolCommandLine(tool, true);
    const std::string withoutFile = ToolCommandLine(tool, false);
    // The name does not reach the line: the line is made without it. Whatever of the name the
    // line holds is there without a file too (path and arguments joined), or is a piece of the
    // quoted expansion itself.
    if (name.size() > 3 && std::string_view("'\"${EDITOR}\"'").find(name) == std::string::npos &&
        withFile.find(name) != std::string::npos && withoutFile.find(name) == std::string::npos)
        __builtin_trap();
    const bool named = NamesEditorText(tool.Arguments);
    if (!named && withFile != withoutFile) __builtin_trap();
    // Every expansion in the line comes from a placeholder (or was written that way).
    if (CountExpansions(withFile) < CountExpansions(withoutFile)) __builtin_trap();
    if (CountExpansions(withFile) > CountExpansions(withoutFile) && !named) __builtin_trap();
    return 0;
}

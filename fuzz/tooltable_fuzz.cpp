// Any bytes as "tool.dat": the reader never reads past them, keeps the defaults for what it
// refuses, and the tools it reads write back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mailtools/tooltable.h"
#include "sys/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TToolTable tools;
    const TToolFileResult result = ParseToolTable(bytes, tools);
    if (result == TToolFileResult::Damaged) {
        if (tools != TToolTable{}) __builtin_trap();
        return 0;
    }
    // Fields are held as UTF-8: a stored byte is one character, of up to three bytes.
    for (const TToolEntry& t : tools)
        if (CountChars(t.Title) > kToolFieldLength || CountChars(t.Path) > kToolFieldLength ||
            CountChars(t.Arguments) > kToolFieldLength)
            __builtin_trap();
    const std::string written = ToolTableBytes(tools);
    TToolTable again;
    if (written.size() != kToolFileSize ||
        ParseToolTable(written, again) != TToolFileResult::Read || again != tools)
        __builtin_trap();
    return 0;
}

// Any text of a From: field and any line of a mail: reading the mailbox stays inside the text;
// the ranges the spell check leaves out lie in the line, in order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "mailtools/mailbox.h"
#include "spell/mailtokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TMailbox read = ParseMailbox(text);
    if (read.Address.size() > size || read.Name.size() > size) __builtin_trap();

    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    std::vector<TTokenRange> ranges;
    FindMailTokens(line, ranges);
    uint32_t last = 0;
    for (const TTokenRange& r : ranges) {
        if (r.Start < last || r.End < r.Start || r.End > line.size()) __builtin_trap();
        last = r.End;
    }
    return 0;
}

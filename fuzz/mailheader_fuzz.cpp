// Any text as the start of a mail: the header scan stays inside the text and answers the same
// for the text alone as for the text with more behind what it looked at; the quote marks of the
// colouring lie within their reach.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/mailheader.h"
#include "editor/quotedline.h"

namespace {
TMailHeader Scan(std::string_view text) {
    TMailHeaderText view;
    view.Length = static_cast<uint32_t>(text.size());
    view.Char = [text](uint32_t p) {
        return p < text.size() ? static_cast<uint8_t>(text[p]) : uint8_t{0};
    };
    view.LineEnd = [text](uint32_t p) {
        const size_t cr = text.find('\r', std::min<size_t>(p, text.size()));
        return static_cast<uint32_t>(cr == std::string_view::npos ? text.size() : cr);
    };
    return ScanMailHeader(view);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TMailHeader header = Scan(text);
    if (header.End > size || header.BodyStart > size || header.MarkedEnd > size ||
        header.Body() > size || (header.End > 0 && header.BodyStart < header.End))
        __builtin_trap();
    for (size_t s = 0; s < size;) {
        size_t e = text.find('\r', s);
        if (e == std::string_view::npos) e = size;
        const int mark = ColourQuoteMark(data + s, e - s);
        if (mark < -1 || mark >= static_cast<int>(std::min(e - s, kColourQuoteReach)) ||
            (mark >= 0 && data[s + static_cast<size_t>(mark)] != '>'))
            __builtin_trap();
        s = e + 1;
    }
    return 0;
}

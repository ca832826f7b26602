#include "mailtools/fromline.h"

#include "editor/editabletext.h"
#include "mailtools/mailbox.h"

namespace {

constexpr std::string_view kFrom = "From:";

// At most kAddressFieldLength bytes, never a character cut in two.
std::string Field(std::string_view s) {
    if (s.size() > kAddressFieldLength) {
        size_t n = kAddressFieldLength;
        while (n > 0 && (static_cast<uint8_t>(s[n]) & 0xC0) == 0x80) --n;
        s = s.substr(0, n);
    }
    return std::string(s);
}

}  // namespace

std::optional<std::string> FromLineText(const TEditableText& editor) {
    const uint32_t len = editor.BufLen();
    for (uint32_t p = 0; p + kFrom.size() <= len;) {
        int64_t f = editor.ScanChar('F', p, len - 1);
        if (f < 0 || f + kFrom.size() > len) return std::nullopt;
        const auto at = static_cast<uint32_t>(f);
        bool match = true;
        for (size_t k = 1; k < kFrom.size() && match; ++k)
            match = editor.BufChar(at + static_cast<uint32_t>(k)) == kFrom[k];
        if (match) {
            uint32_t end = at + static_cast<uint32_t>(kFrom.size());
            while (end < len && editor.BufChar(end) != '\r' && editor.BufChar(end) != '\n') ++end;
            return editor.GetText(at + static_cast<uint32_t>(kFrom.size()), end);
        }
        p = at + 1;
    }
    return std::nullopt;
}

TAddressEntry SenderFromLine(std::string_view line) {
    TMailbox box = ParseMailbox(line);
    TAddressEntry entry;
    entry.Name = Field(box.Name);
    entry.Address = Field(box.Address);
    return entry;
}

#include "mailtools/fromline.h"

#include "editor/texteditor.h"

namespace {

constexpr std::string_view kFrom = "From:";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string Field(std::string_view s) { return std::string(s.substr(0, kAddressFieldLength)); }

// The part between the first open and the first close bracket goes into inner, the rest
// (trimmed) into outer. A close bracket before the open one leaves inner empty and s whole.
void Split(std::string_view s, char open, char close, std::string& inner, std::string& outer) {
    const size_t p = s.find(open), q = s.find(close);
    if (q < p) {
        inner.clear();
        outer = Field(Trim(s));
        return;
    }
    inner = Field(s.substr(p + 1, q - p - 1));
    std::string rest(s.substr(0, p));
    rest += s.substr(q + 1);
    outer = Field(Trim(rest));
}

}  // namespace

std::optional<std::string> FromLineText(const TTextEditor& editor) {
    const uint32_t len = editor.BufLen;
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
    TAddressEntry entry;
    if (line.find('(') != line.npos && line.find(')') != line.npos) {
        Split(line, '(', ')', entry.Name, entry.Address);
    } else if (line.find('<') != line.npos && line.find('>') != line.npos) {
        Split(line, '<', '>', entry.Address, entry.Name);
    } else {
        // A bare address, the commonest From line of all.
        std::string_view bare = Trim(line);
        if (bare.find(' ') == bare.npos) entry.Address = Field(bare);
    }
    return entry;
}

#include "editor/mailheader.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {
constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
// Longer blocks are taken for text that happens to look like fields.
constexpr uint32_t kMaxHeaderBytes = 256 * 1024;
constexpr size_t kMaxFieldName = 76;

constexpr std::array<std::string_view, 21> kKnownFields = {
    "from",          "to",          "cc",       "bcc",          "subject",
    "date",          "newsgroups",  "reply-to", "followup-to",  "message-id",
    "references",    "in-reply-to", "sender",   "organization", "mail-followup-to",
    "x-mailer",      "user-agent",  "summary",  "keywords",     "distribution",
    "mail-reply-to",
};

// The length of the field name when the line at p is a field line ("Name:" with a name of
// printable ASCII other than ':'), else 0.
size_t FieldNameLength(const TMailHeaderText& t, uint32_t p, uint32_t end) {
    size_t n = 0;
    for (uint32_t i = p; i < end && n <= kMaxFieldName; ++i, ++n) {
        const uint8_t c = t.Char(i);
        if (c == ':') return n;
        if (c < 33 || c > 126) return 0;
    }
    return 0;
}

bool IsKnownField(const TMailHeaderText& t, uint32_t p, size_t n) {
    char name[kMaxFieldName + 1];
    for (size_t i = 0; i < n; ++i) {
        char c = static_cast<char>(t.Char(p + static_cast<uint32_t>(i)));
        name[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view s(name, n);
    for (std::string_view known : kKnownFields)
        if (s == known) return true;
    return false;
}

// The start of the line after the one ending at end (past CR LF).
uint32_t NextLineStart(const TMailHeaderText& t, uint32_t end) {
    if (end >= t.Length) return t.Length;
    uint32_t next = end + 1;
    if (next < t.Length && t.Char(next) == LF) ++next;
    return next;
}
}  // namespace

TMailHeader ScanMailHeader(const TMailHeaderText& t, uint32_t from) {
    TMailHeader none;
    bool known = false;
    uint32_t p = from;
    for (bool first = true;; first = false) {
        const uint32_t end = t.LineEnd(p);
        none.Looked = end + 1;
        if (end == p && !first) {
            // The empty line closes the block.
            if (!known) return none;
            return {.End = p, .BodyStart = NextLineStart(t, end), .Looked = end + 1};
        }
        const uint8_t c = p < t.Length ? t.Char(p) : CR;
        if (!first && (c == ' ' || c == '\t')) {
            // A continuation of the field before.
        } else if (const size_t n = FieldNameLength(t, p, end); n > 0) {
            known = known || IsKnownField(t, p, n);
        } else {
            return none;
        }
        if (end >= t.Length) {
            // A message of header lines alone.
            if (!known) return none;
            return {.End = t.Length, .BodyStart = t.Length, .Looked = t.Length};
        }
        p = NextLineStart(t, end);
        if (p - from > kMaxHeaderBytes) return none;
    }
}

/*
 * Finds the stretches of a mail text that formatting must leave alone, as position pairs running
 * from a separator line up to, but not including, the end of its signature. One walk goes line by
 * line, tests each line for a separator and resumes behind each quoted run, so runs come out in
 * text order and never overlap.
 */
#include "mailtools/signature.h"

#include <string>

#include "editor/editabletext.h"
#include "editor/quotedline.h"

namespace {
constexpr std::string_view kSeparator = "-- ";
}  // namespace

bool IsSignatureSeparator(const TEditableText& editor, uint32_t p) {
    const uint32_t start = editor.LineStart(p), end = editor.LineEnd(p);
    uint32_t at = start + static_cast<uint32_t>(QuotePrefix(editor, p).size());
    // Skipped only behind a prefix: with none, " -- " keeps its four characters and fails the
    // length test below.
    if (at > start && at < end && editor.BufChar(at) == ' ') ++at;
    if (end - at != kSeparator.size()) return false;
    for (uint32_t i = 0; i < kSeparator.size(); ++i)
        if (editor.BufChar(at + i) != static_cast<uint8_t>(kSeparator[i])) return false;
    return true;
}

std::vector<TKeptLines> SignatureLines(const TEditableText& editor) {
    std::vector<TKeptLines> runs;
    for (uint32_t p = 0; p < editor.BufLen();) {
        const uint32_t next = editor.NextLine(p);
        if (IsSignatureSeparator(editor, p)) {
            const std::string prefix = QuotePrefix(editor, p);
            // The own signature closes the text: nothing after it is formatted.
            if (prefix.empty()) {
                runs.push_back({p, editor.BufLen()});
                break;
            }
            // A quoted one lasts as long as its quote level.
            uint32_t end = next;
            // The prefix must match exactly; the first line that differs is tested by the outer
            // loop as a possible separator.
            while (end > p && end < editor.BufLen() && QuotePrefix(editor, end) == prefix) {
                const uint32_t after = editor.NextLine(end);
                if (after <= end) break;
                end = after;
            }
            runs.push_back({p, end});
            if (end <= p) break;
            p = end;
            continue;
        }
        if (next <= p) break;
        p = next;
    }
    return runs;
}

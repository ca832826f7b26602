#include "mailtools/quote.h"

#include <vector>

#include "editor/editabletext.h"
#include "mailtools/textreplace.h"

bool QuoteLines(TEditableText& editor, std::string_view prefix) {
    if (!editor.HasSelection()) return true;
    const uint32_t first = editor.LineStart(editor.SelStart());
    const uint32_t selEnd = editor.SelEnd();
    std::vector<uint32_t> starts;
    // A selection that starts between a CR and its LF has its first line start behind its start,
    // perhaps at its end: that line is still the one holding the start.
    for (uint32_t p = first; starts.empty() || p < selEnd;) {
        starts.push_back(p);
        const uint32_t next = editor.NextLine(p);
        if (next <= p) break;
        p = next;
    }
    const uint32_t last = starts.back();
    if (prefix.empty()) {
        editor.SetCurPtr(last, 0);
        return true;
    }

    const uint32_t end = editor.NextLine(last);
    std::string old = editor.GetText(first, end);
    std::string quoted;
    quoted.reserve(old.size() + starts.size() * prefix.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        const uint32_t from = starts[i] - first;
        const uint32_t to = i + 1 < starts.size() ? starts[i + 1] - first : end - first;
        quoted += prefix;
        quoted.append(old, from, to - from);
    }
    // Behind the last prefix: the last line's start moved by one prefix for every line before.
    const uint64_t cursor = uint64_t{last} + starts.size() * prefix.size();

    editor.Lock();
    const bool ok = ReplaceRange(editor, first, end, quoted);
    if (ok) editor.SetCurPtr(static_cast<uint32_t>(cursor), 0);
    editor.Unlock();
    return ok;
}

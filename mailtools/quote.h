// Quoting: a prefix at the start of every line of the marked passage.
#pragma once

#include <cstddef>
#include <string_view>

class TEditableText;

// Every quoting starts from this prefix; the user may change it for the one invocation.
inline constexpr std::string_view DefaultQuotePrefix = " > ";
constexpr size_t MaxQuotePrefixLen = 20;

// Puts prefix at the first column of every line that begins before the selection's end (the line
// holding the selection's start included, a line beginning exactly at its end not), in one step
// that Undo takes back. Empty lines, quoted lines and header lines are treated alike. Afterwards
// nothing is selected and the cursor stands behind the last prefix. Without a selection nothing
// happens. False when the text had no room (the editor has reported it; the text is unchanged).
[[nodiscard]] bool QuoteLines(TEditableText& editor, std::string_view prefix);

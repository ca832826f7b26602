// The German special characters ä ö ü Ä Ö Ü ß and their two-letter spellings.
#pragma once

#include <cstdint>
#include <string_view>

class TEditableText;

// "ae", "Ae", "oe", "Oe", "ue", "Ue", "ss" for ä Ä ö Ö ü Ü ß; empty for every other code.
[[nodiscard]] std::string_view SpecialCharReplacement(char32_t c);
[[nodiscard]] inline bool IsSpecialChar(char32_t c) { return !SpecialCharReplacement(c).empty(); }

// Does the text hold a special character? With skipQuotes, lines of at least two characters that
// hold a '>' anywhere are left out. Shows the progress line "Suche Sonderzeichen..." meanwhile.
[[nodiscard]] bool FindSpecialChars(const TEditableText& editor, bool skipQuotes);

// Replaces every special character outside the lines skipQuotes leaves out by its two letters,
// in one step that Undo takes back, under the progress line "Ersetze Sonderzeichen...". The
// cursor ends behind the last replacement with nothing selected; when there was nothing to
// replace, cursor and selection stay. False when the text had no room (the editor has reported
// it; the text is unchanged).
[[nodiscard]] bool ReplaceSpecialChars(TEditableText& editor, bool skipQuotes);

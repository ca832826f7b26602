// Replacing a stretch of a text in one step, as the tools that rewrite many places do.
#pragma once

#include <cstdint>
#include <string>

class TEditableText;

// Puts text in place of start … end − 1 in one step that Undo takes back; the cursor ends behind
// the new text and nothing is selected. False, after the editor's out-of-memory report, when the
// text has no room; it is unchanged then.
[[nodiscard]] bool ReplaceRange(TEditableText& editor, uint32_t start, uint32_t end,
                                const std::string& text);

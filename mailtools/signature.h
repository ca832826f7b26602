// Signatures in a mail text: from a line "-- " on to the end, and in quoted text from a quoted
// "-- " line over the following lines of the same quote level.
#pragma once

#include <vector>

#include "editor/formattext.h"

class TEditableText;

// Is the line holding p a signature separator: "-- " alone, or behind a quote prefix and at most
// one space?
bool IsSignatureSeparator(const TEditableText& editor, uint32_t p);

// The signatures of the text in text order, for formatting to leave as they stand.
std::vector<TKeptLines> SignatureLines(const TEditableText& editor);

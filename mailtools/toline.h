// Putting a "To: " line at the top of a message.
#pragma once

#include <string>

class TTextEditor;

// Adds address (code page 437) to the "To:" field of the text's mail header block, after a comma
// when the field already names someone; without such a field, inserts "To: " and address as a
// line of its own at the start of the text, behind the leading lines that begin with 0x01. The
// cursor ends behind the address, shown in the middle of the view.
void InsertToLine(TTextEditor& editor, const std::string& address);

// Putting a "To: " line at the top of a message.
#pragma once

#include <string>

class TTextEditor;

// Inserts "To: " and address (code page 437) as a line of its own at the start of the text,
// behind the leading lines that begin with 0x01, and shows it in the middle of the view.
void InsertToLine(TTextEditor& editor, const std::string& address);

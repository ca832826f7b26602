// Putting a "To: " line at the top of a message.
#pragma once

#include <string_view>

class TEditableText;

// With a mail header block, the mailbox «name <address>» (FormatMailbox) goes into its "To:"
// field, after a comma when the field already names someone, or on a "To: " line of its own at
// the block's start. A text without a block gets "To: " and the address alone as a line of its
// own at its start, behind the leading lines that begin with 0x01. The cursor ends behind the
// address, shown in the middle of the view.
void InsertToLine(TEditableText& editor, std::string_view name, std::string_view address);

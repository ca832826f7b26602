// Where a text of a dialog (find and replace texts, the quote prefix, characters chosen in a
// dialog, address entries) enters or leaves the editor's text. Until the dialogs hold UTF-8 they
// hold code page 437, and these two convert between that and the editor's UTF-8.
#pragma once

#include <string>
#include <string_view>

// A dialog's text as editor text.
[[nodiscard]] std::string EditorTextFromUtf8(std::string_view text);
// Editor text for a dialog; what the dialog cannot show becomes '?'.
[[nodiscard]] std::string Utf8FromEditorText(std::string_view text);

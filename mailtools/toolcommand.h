// The command line that runs a tool through /bin/sh -c. The file name never becomes text of the
// command: the shell gets it as data, in the environment variable EDITOR of the tool's shell,
// and expands it itself, always as one word.
#pragma once

#include <string>
#include <string_view>

#include "mailtools/tooltable.h"

// The variable that carries the file name to the tool's shell.
inline constexpr char kToolFileVariable[] = "EDITOR";

// Whether the arguments name the text of the front-most editor: "$EDITOR" (or "${EDITOR}") in
// any letter case.
[[nodiscard]] bool NamesEditorText(std::string_view arguments);

// Whether the tool is a filter: its arguments start with "|" (after blanks). A filter gets the
// text (or the selection) on its standard input, and its standard output replaces it.
[[nodiscard]] bool IsFilterTool(std::string_view arguments);

// "PATH ARGUMENTS" for /bin/sh -c, the "|" of a filter left out. With withFile every placeholder
// becomes an expansion of kToolFileVariable that stays one word wherever it stands: "${EDITOR}"
// outside quotes and inside
// $(…) or backquotes, ${EDITOR} inside double quotes, '"${EDITOR}"' inside single quotes.
// Without withFile the placeholders are left out. Path and arguments are code page 437 and become
// UTF-8.
[[nodiscard]] std::string ToolCommandLine(const TToolEntry& tool, bool withFile);

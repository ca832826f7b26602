// The command line that runs a tool through /bin/sh -c.
#pragma once

#include <string>
#include <string_view>

#include "mailtools/tooltable.h"

// Whether the arguments name the text of the front-most editor: "$EDITOR" in any letter case.
[[nodiscard]] bool NamesEditorText(std::string_view arguments);

// s as one word of the shell, taken literally: in single quotes, a quote inside as '\''.
[[nodiscard]] std::string ShellQuote(std::string_view s);

// "PATH ARGUMENTS" with every "$EDITOR" (any letter case) replaced by fileName quoted for the
// shell, or by nothing when fileName is empty. Path and arguments are code page 437 and become
// UTF-8; fileName is taken as the bytes the file system names it with.
[[nodiscard]] std::string ToolCommandLine(const TToolEntry& tool, const std::string& fileName);

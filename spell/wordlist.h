// A line of a word list (UTF-8, one word a line) as tavio-wob takes it into a dictionary.
#pragma once

#include <string>
#include <string_view>

enum class TWordListLine { Empty, Word, NotCp437 };

// The word of line in code page 437 into word: blanks (space, tab, CR) around it are no part of
// it. Empty for a line of blanks; NotCp437 when it holds characters code page 437 lacks.
[[nodiscard]] TWordListLine WordListWord(std::string_view line, std::string& word);

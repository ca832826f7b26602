// German texts are written in UTF-8 in the source and held in code page 437 in the program.
#pragma once

#include <string>
#include <string_view>

// The code page 437 form of a UTF-8 text from the source. Every character of a program text
// has a code there; one that had none would show as '?'.
std::string Cp(std::string_view utf8);

// What the spelling tests share: code page 437 literals, temporary directories and small
// dictionaries built from word lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spell/dictionary.h"

// The code page 437 form of a UTF-8 literal.
std::string Cp437(std::string_view utf8);
// A fresh empty directory (ending in '/'); removed by RemoveDir.
std::string TempDir();
void RemoveDir(const std::string& dir);
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, std::string_view data);
// Every word of the store in bucket order.
std::vector<std::string> AllWords(const TDictionary& d);

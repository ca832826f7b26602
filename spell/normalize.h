// The word normalisation of the dictionary, into a caller's buffer so that a lookup allocates
// nothing.
#pragma once

#include <cstddef>
#include <string_view>

// Room for any normalised word: 80 characters, each at most doubled.
constexpr size_t kMaxNormalizedLength = 160;

// Writes the canonical spelling of word (see NormalizeWord) to out, which holds
// kMaxNormalizedLength characters; returns its length.
size_t NormalizeInto(std::string_view word, char* out);

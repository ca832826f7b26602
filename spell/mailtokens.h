// The parts of a mail that are not prose and that neither the spell check nor learning looks
// at: addresses of the web (scheme://… and www.…), e-mail addresses, anything in angle brackets
// (message ids, addresses in header lines) and the signature below its "-- " line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct TTokenRange {
    uint32_t Start = 0;
    uint32_t End = 0;  // exclusive
};

// The ranges of one line (offsets into line, which holds no line end) to leave out, in order.
void FindMailTokens(std::string_view line, std::vector<TTokenRange>& out);

// Where the signature begins in a text given in two pieces (before and after the gap): the
// start of the first line starting in [from, to) that is exactly "-- "; the text length when
// there is none.
uint32_t FindSignature(std::span<const uint8_t> before, std::span<const uint8_t> after,
                       uint32_t from, uint32_t to = UINT32_MAX);

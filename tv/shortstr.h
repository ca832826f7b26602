// Short strings as dialog data records hold them: a length byte, then up to maxLen characters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Writes s into a field of maxLen + 1 bytes; a longer s is cut to maxLen, the unused rest of the
// field is zeroed.
inline void WriteShortStr(void* field, size_t maxLen, std::string_view s) {
    auto* p = static_cast<uint8_t*>(field);
    size_t n = std::min({s.size(), maxLen, size_t{255}});
    p[0] = static_cast<uint8_t>(n);
    if (n) std::memcpy(p + 1, s.data(), n);
    if (maxLen > n) std::memset(p + 1 + n, 0, maxLen - n);
}

// Reads a field of maxLen + 1 bytes; a length byte beyond maxLen reads only maxLen characters.
inline std::string ReadShortStr(const void* field, size_t maxLen) {
    const auto* p = static_cast<const uint8_t*>(field);
    size_t n = std::min<size_t>(p[0], maxLen);
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// A short string field for data records (no padding: its size is MaxLen + 1). A plain aggregate,
// so that records holding it can be packed; value-initialise it ({}) to start empty.
template <size_t MaxLen>
struct TShortStr {
    static_assert(MaxLen >= 1 && MaxLen <= 255);
    uint8_t Length;
    char Text[MaxLen];

    std::string Str() const { return ReadShortStr(this, MaxLen); }
    void Set(std::string_view s) { WriteShortStr(this, MaxLen, s); }
};
static_assert(sizeof(TShortStr<80>) == 81);

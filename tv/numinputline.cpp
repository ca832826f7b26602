/*
 * Exchanges the line's decimal text with a 16-bit number in a record.
 */
#include "tv/numinputline.h"

#include <cstring>

// Stops at the first non-digit; empty text gives 0, and 65537 wraps to 1.
void TNumInputLine::GetData(void* rec) {
    uint32_t value = 0;
    for (char c : Data) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    auto low = static_cast<uint16_t>(value & 0xFFFF);
    std::memcpy(rec, &low, sizeof low);
}

void TNumInputLine::SetData(const void* rec) {
    uint16_t value = 0;
    std::memcpy(&value, rec, sizeof value);
    SetText(std::to_string(value));
}

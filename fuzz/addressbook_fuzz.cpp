// Any bytes as "inet.adr": the reader never reads past them, and a list it accepts is sorted,
// holds each name once and writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mailtools/addresslist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TAddressList list;
    if (!ParseAddressList(bytes, list)) {
        if (list.Count() != 0) __builtin_trap();
        return 0;
    }
    for (int i = 1; i < list.Count(); ++i)
        if (list.Compare(list.At(i - 1), list.At(i)) >= 0) __builtin_trap();
    const std::string written = AddressListBytes(list);
    TAddressList again;
    if (!ParseAddressList(written, again) || AddressListBytes(again) != written) __builtin_trap();
    return 0;
}

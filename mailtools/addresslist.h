// The internet address book's list and its file "inet.adr": little-endian, a list header (type
// 1011, Count, Limit, Delta), Count entries (type 1012, Name and Address as length byte and
// characters, code page 437) in ascending order of Name, and a duplicates flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sys/filesystem.h"
#include "tv/collection.h"

struct TAddressEntry {
    TAddressEntry() = default;
    // Both texts are cut to the 255 characters a file can hold.
    TAddressEntry(std::string_view name, std::string_view address);

    std::string Name;
    std::string Address;
};

// Sorted by Name byte for byte; a Name is held once.
class TAddressList : public TSortedCollection<TAddressEntry> {
public:
    // What a Count field of the file can hold.
    static constexpr int MaxEntries = 0x7FFF;

    TAddressList() : TSortedCollection(10, 5) {}
    int Compare(const TAddressEntry& a, const TAddressEntry& b) const override;
    // Refuses a Name already held, and any entry beyond MaxEntries.
    bool Insert(TAddressEntry entry) override;
};

constexpr uint16_t kAddressListType = 1011;
constexpr uint16_t kAddressEntryType = 1012;

// The largest file a list of MaxEntries entries can give; a longer file is no address list.
constexpr size_t kMaxAddressFileSize = 8 + TAddressList::MaxEntries * (2 + 256 + 256) + 1;

// Reads the bytes of an "inet.adr" into list (emptied first). Nothing in them is trusted before
// it is checked; on false the list is empty.
[[nodiscard]] bool ParseAddressList(std::string_view bytes, TAddressList& list);
[[nodiscard]] std::string AddressListBytes(const TAddressList& list);

// Reads the file into list. On any error the list is empty: Missing() when there is no file,
// Damaged when it is no address list (too long, cut short, wrong types, counts or lengths).
TFileStatus LoadAddressList(const std::string& path, TAddressList& list,
                            TFileSystem& fs = SystemFiles());
// Replaces the file safely.
TFileStatus SaveAddressList(const std::string& path, const TAddressList& list,
                            TFileSystem& fs = SystemFiles());

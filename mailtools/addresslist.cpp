#include "mailtools/addresslist.h"

#include <algorithm>

#include "sys/bytes.h"
#include "sys/cp437.h"
#include "sys/files.h"

TAddressEntry::TAddressEntry(std::string_view name, std::string_view address)
    : Name(name.substr(0, 255)), Address(address.substr(0, 255)) {}

int TAddressList::Compare(const TAddressEntry& a, const TAddressEntry& b) const {
    // std::string compares its bytes as unsigned: umlauts sort after all ASCII letters.
    return a.Name.compare(b.Name);
}

bool TAddressList::Insert(TAddressEntry entry) {
    if (Count() >= MaxEntries) return false;
    return TSortedCollection::Insert(std::move(entry));
}

bool ParseAddressList(std::string_view bytes, TAddressList& list) {
    list = TAddressList();
    TByteReader in(bytes);
    uint16_t type = 0;
    int16_t count = 0, limit = 0, delta = 0;
    if (!in.U16(type) || type != kAddressListType || !in.I16(count) || !in.I16(limit) ||
        !in.I16(delta) || count < 0 || limit < count || delta < 0)
        return false;
    // Each entry takes at least four bytes: no count can promise more than the file holds.
    if (static_cast<size_t>(count) * 4 > in.Left()) return false;
    TAddressList read;
    for (int i = 0; i < count; ++i) {
        TAddressEntry entry;
        if (!in.U16(type) || type != kAddressEntryType || !in.ShortString(entry.Name) ||
            !in.ShortString(entry.Address))
            return false;
        // The file holds code page 437; the program holds UTF-8.
        entry.Name = Cp437ToUtf8(entry.Name);
        entry.Address = Cp437ToUtf8(entry.Address);
        // A list written by hand may be out of order; it is sorted again, and a Name met twice
        // keeps its first entry.
        static_cast<void>(read.Insert(std::move(entry)));
    }
    uint8_t duplicates = 0;
    if (!in.U8(duplicates) || duplicates > 1 || in.Left() != 0) return false;
    read.SetLimit(std::max<int>(read.Limit(), limit));
    list = std::move(read);
    return true;
}

std::string AddressListBytes(const TAddressList& list) {
    std::string out;
    const int count = std::min(list.Count(), static_cast<int>(TAddressList::MaxEntries));
    PutU16(out, kAddressListType);
    PutU16(out, static_cast<uint16_t>(count));
    PutU16(out, static_cast<uint16_t>(std::clamp(list.Limit(), count, 0x7FFF)));
    PutU16(out, static_cast<uint16_t>(std::clamp(list.Delta(), 0, 0x7FFF)));
    for (int i = 0; i < count; ++i) {
        PutU16(out, kAddressEntryType);
        PutShortString(out, Utf8ToCp437Marked(list.At(i).Name));
        PutShortString(out, Utf8ToCp437Marked(list.At(i).Address));
    }
    out.push_back(static_cast<char>(list.Duplicates ? 1 : 0));
    return out;
}

TFileStatus LoadAddressList(const std::string& path, TAddressList& list, TFileSystem& fs) {
    list = TAddressList();
    const TFileResult<TWholeFile> file = ReadWholeFile(path, kMaxAddressFileSize, fs);
    if (!file.Ok()) return file.Status();
    if (file.Value.Cut || !ParseAddressList(file.Value.Contents.View(), list))
        return TFileStatus::DamagedFile();
    return {};
}

TFileStatus SaveAddressList(const std::string& path, const TAddressList& list, TFileSystem& fs) {
    return WriteFileReplacing(path, AddressListBytes(list), fs);
}

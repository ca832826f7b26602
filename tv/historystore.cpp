#include "tv/historystore.h"

#include <algorithm>

#include "sys/bytes.h"
#include "sys/cp437.h"

namespace {
constexpr size_t kEntryHead = 3;  // marker, id, length
}

template <typename F>
void THistoryStore::Walk(F f) const {
    size_t pos = 1;
    while (pos + kEntryHead <= block_.size()) {
        size_t len = block_[pos + 2];
        // A length byte that points past the end stops the walk before a view is made. The view
        // refers to block_, so f must not change the block.
        if (pos + kEntryHead + len > block_.size()) return;
        std::string_view text(reinterpret_cast<const char*>(block_.data() + pos + kEntryHead), len);
        if (!f(pos, block_[pos + 1], text)) return;
        pos += kEntryHead + len;
    }
}

void THistoryStore::Clear() { block_.assign(1, 0x00); }

bool THistoryStore::Add(uint8_t id, std::string_view utf8) {
    if (utf8.empty()) return true;
    std::string stored;
    if (!Utf8ToCp437(utf8, stored)) return false;
    std::string_view text = std::string_view(stored).substr(0, 255);
    std::vector<uint8_t> kept{0x00};
    kept.reserve(kCapacity);
    kept.push_back(0x00);
    kept.push_back(id);
    kept.push_back(static_cast<uint8_t>(text.size()));
    kept.insert(kept.end(), text.begin(), text.end());
    Walk([&](size_t, uint8_t entryId, std::string_view entry) {
        if (entryId == id && entry == text) return true;
        // The oldest entries are the ones that do not fit any more.
        if (kept.size() + kEntryHead + entry.size() > kCapacity) return false;
        kept.push_back(0x00);
        kept.push_back(entryId);
        kept.push_back(static_cast<uint8_t>(entry.size()));
        kept.insert(kept.end(), entry.begin(), entry.end());
        return true;
    });
    block_ = std::move(kept);
    return true;
}

int THistoryStore::Count(uint8_t id) const {
    int n = 0;
    Walk([&](size_t, uint8_t entryId, std::string_view) {
        if (entryId == id) ++n;
        return true;
    });
    return n;
}

std::string THistoryStore::Entry(uint8_t id, int index) const {
    std::string result;
    if (index < 0) return result;
    int n = 0;
    Walk([&](size_t, uint8_t entryId, std::string_view text) {
        if (entryId != id) return true;
        if (n++ == index) {
            result = Cp437ToUtf8(text);
            return false;
        }
        return true;
    });
    return result;
}

bool THistoryStore::Load(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kCapacity || bytes[0] != 0x00) return false;
    size_t pos = 1;
    while (pos + kEntryHead <= bytes.size() && bytes[pos] == 0x00 &&
           pos + kEntryHead + bytes[pos + 2] <= bytes.size())
        pos += kEntryHead + bytes[pos + 2];
    // The bytes 00 00 05 02 61 62 00 05 leave pos at 6, since a head there would need 9 bytes: six
    // bytes are kept and the result is false.
    block_.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pos));
    return pos == bytes.size();
}

std::string HistoryFileBytes(const THistoryStore& store) {
    const std::vector<uint8_t>& block = store.Bytes();
    std::string file;
    PutU16(file, static_cast<uint16_t>(block.size()));
    file.append(reinterpret_cast<const char*>(block.data()), block.size());
    return file;
}

bool ReadHistoryFile(std::string_view file, THistoryStore& store) {
    TByteReader in(file);
    uint16_t n = 0;
    std::string_view block;
    if (!in.U16(n) || n < 1 || n > THistoryStore::kCapacity || !in.Bytes(n, block)) return false;
    THistoryStore loaded;
    if (!loaded.Load(std::span(reinterpret_cast<const uint8_t*>(block.data()), block.size())))
        return false;
    store = loaded;
    return true;
}

// The input-line histories of all dialogs in one block of at most 1024 bytes, laid out as the
// history file stores it: byte 0 is 0x00, then the entries, newest first, each a marker byte
// 0x00, the list's id byte and a short string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class THistoryStore {
public:
    static constexpr size_t kCapacity = 1024;

    THistoryStore() { Clear(); }

    // Puts text first in list id: an empty text is not added, an equal entry of the same list
    // goes away first, and the oldest entries go while the block would exceed its capacity.
    // Texts longer than a short string holds are cut to 255 characters. Texts are UTF-8 and held
    // in code page 437 as the file stores them; a text with a character code page 437 lacks is
    // not kept (returns false), rather than kept changed.
    bool Add(uint8_t id, std::string_view text);
    int Count(uint8_t id) const;
    // Entry index of list id (UTF-8), 0 being the newest; empty when there is none.
    std::string Entry(uint8_t id, int index) const;
    void Clear();

    // The used part of the block, byte 0 included.
    const std::vector<uint8_t>& Bytes() const { return block_; }
    // Takes a block as the history file held it. A block that is empty, longer than the capacity
    // or not starting with 0x00 is refused and the store keeps what it held; a block that breaks
    // off inside an entry, or whose entry lacks its marker, keeps the entries before the damage.
    // True when the whole block was taken.
    [[nodiscard]] bool Load(std::span<const uint8_t> bytes);

private:
    // Calls f(offset, id, text) for each entry; stops early when f returns false.
    template <typename F>
    void Walk(F f) const;

    std::vector<uint8_t> block_;
};

// The history file: the used length of the block in two bytes (low byte first), then the block.
std::string HistoryFileBytes(const THistoryStore& store);
// Takes a history file's bytes into store. False, with store unchanged, for a file shorter than
// its length bytes, a length of 0, above the capacity or beyond the file, or a block that Load
// does not take whole.
[[nodiscard]] bool ReadHistoryFile(std::string_view file, THistoryStore& store);

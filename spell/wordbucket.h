// One bucket of the dictionary: a sorted set of words without duplicates. The words live in one
// block (each a length byte and its characters, as the dictionary file holds them) and a sorted
// table of their offsets gives the order, so a bucket costs one allocation, not one per word.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TWordBucket {
public:
    // The capacity and growth step a new bucket is written with.
    static constexpr uint16_t kNewLimit = 1000;
    static constexpr uint16_t kNewDelta = 100;

    int Count() const { return static_cast<int>(offsets_.size()); }
    // index must lie in [0, Count()).
    std::string_view At(int index) const {
        uint32_t off = offsets_[static_cast<size_t>(index)];
        return std::string_view(words_.data() + off + 1, static_cast<uint8_t>(words_[off]));
    }
    // True when word is held; index is its position, or where it would go.
    bool Search(std::string_view word, int& index) const;
    // Puts word (1 to 255 characters) at its sorted place; false when it is held already.
    // Throws std::bad_alloc when there is no memory (the bucket stays as it was).
    bool Insert(std::string_view word);
    // Removes the word at index (in range); true when that moved the other words in the block
    // (their offsets changed).
    bool AtRemove(int index);

    // Where a word lies in the block: stable until a removal moves the words or the bucket is
    // assigned anew.
    uint32_t OffsetOf(int index) const { return offsets_[static_cast<size_t>(index)]; }
    const char* AddressOfOffset(uint32_t off) const { return words_.data() + off; }
    std::string_view WordAtOffset(uint32_t off) const {
        return std::string_view(words_.data() + off + 1, static_cast<uint8_t>(words_[off]));
    }

    // The capacity and growth step the collection is written with; the capacity grows by Delta
    // whenever an insertion finds the bucket full, and never shrinks.
    uint16_t Limit = kNewLimit;
    uint16_t Delta = kNewDelta;

    // Bytes in the block; the next inserted word goes there.
    size_t BlockSize() const { return words_.size(); }
    // Sum over the words of length + 1.
    uint64_t ByteCount() const { return words_.size() - garbage_; }
    // Appends the words in order as length byte and characters.
    void AppendWords(std::string& out) const;

    // Replaces the contents by words already in ascending order (the caller has checked them).
    void Assign(std::span<const std::string_view> words);
    // Takes a block of count words in the file's form, known to be well formed and sorted.
    void AssignBlock(std::string_view block, int count);
    void Clear();

private:
    // Drops the bytes of removed words once they make up most of the block; true when it did.
    bool Compact();

    std::string words_;
    std::vector<uint32_t> offsets_;
    size_t garbage_ = 0;
};

// A hash index over the words of the dictionary's buckets, so that a lookup costs a hash and one
// or two comparisons instead of a binary search through scattered memory. It only speeds up:
// it answers exactly what searching the buckets answers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class TWordBucket;

class TWordIndex {
public:
    // Indexes every word of buckets[0..count).
    void Build(const TWordBucket* const* buckets, int count);
    void Clear();
    bool Valid() const { return valid_; }
    bool Contains(const TWordBucket* const* buckets, std::string_view word) const;
    // Contains for n words at once: the memory of all of them is asked for before the first is
    // compared, so the waits overlap.
    void ContainsMany(const TWordBucket* const* buckets, const std::string_view* words, size_t n,
                      bool* known) const;
    // The word at offset off of bucket b was added (or is about to be removed).
    void Add(const TWordBucket* const* buckets, int b, uint32_t off);
    void Erase(const TWordBucket* const* buckets, std::string_view word);

private:
    static uint64_t Hash(std::string_view word);
    std::string_view WordOf(const TWordBucket* const* buckets, uint32_t slot) const;
    void Grow(const TWordBucket* const* buckets);
    void Put(const TWordBucket* const* buckets, uint32_t entry);

    // 0: empty; otherwise (bucket + 1) << 25 | offset of the word in that bucket's block.
    std::vector<uint32_t> slots_;
    size_t count_ = 0;
    bool valid_ = false;
};

/*
 * Keeps a hash table whose 32-bit entries point at words inside the buckets instead of copying
 * them, so each comparison reads the word back through the bucket array passed in. Build sizes and
 * fills the table; after that Add and Erase have to follow changes to the buckets. The lookups do
 * not check valid_, so callers ask Valid() first. A block too large for the offset field empties
 * the index, which then stays off until the next Build.
 */
#include "spell/wordindex.h"

#include <algorithm>

#include "spell/wordbucket.h"

namespace {
// Offsets reach 33554431, and the 7 bits left hold the bucket number plus one, so bucket numbers
// must not pass 126. The plus one keeps bucket 0, offset 0 apart from an empty slot.
constexpr unsigned kOffsetBits = 25;
constexpr uint32_t kOffsetMask = (1u << kOffsetBits) - 1;
}  // namespace

uint64_t TWordIndex::Hash(std::string_view word) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : word) h = (h ^ c) * 1099511628211ull;
    // The slot number comes from the low bits, so higher bits are folded into them.
    return h ^ (h >> 29);
}

std::string_view TWordIndex::WordOf(const TWordBucket* const* buckets, uint32_t slot) const {
    return buckets[(slot >> kOffsetBits) - 1]->WordAtOffset(slot & kOffsetMask);
}

void TWordIndex::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
    valid_ = false;
}

void TWordIndex::Build(const TWordBucket* const* buckets, int count) {
    Clear();
    size_t words = 0;
    for (int b = 0; b < count; ++b) words += static_cast<size_t>(buckets[b]->Count());
    // The size is a power of two so that a mask can replace the modulo. 768 words fit 1024 slots,
    // 769 take 2048; the quarter left free is what ends a probe for an absent word.
    size_t capacity = 1024;
    while (capacity * 3 / 4 < words) capacity *= 2;
    slots_.assign(capacity, 0);
    valid_ = true;
    // The words are read in order; their slots are scattered, so they are asked for some at a
    // time before they are filled.
    constexpr int kGroup = 32;
    const size_t mask = slots_.size() - 1;
    for (int b = 0; b < count; ++b) {
        const TWordBucket& bucket = *buckets[b];
        if (bucket.BlockSize() > kOffsetMask) {
            Clear();  // lookups search the buckets
            return;
        }
        for (int first = 0; first < bucket.Count(); first += kGroup) {
            const int n = std::min(kGroup, bucket.Count() - first);
            size_t home[kGroup];
            for (int i = 0; i < n; ++i) {
                home[i] = Hash(bucket.At(first + i)) & mask;
                __builtin_prefetch(&slots_[home[i]], 1);
            }
            for (int i = 0; i < n; ++i) {
                size_t j = home[i];
                while (slots_[j] != 0) j = (j + 1) & mask;
                slots_[j] =
                    (static_cast<uint32_t>(b + 1) << kOffsetBits) | bucket.OffsetOf(first + i);
            }
            count_ += static_cast<size_t>(n);
        }
    }
}

// The entry's word must already be in its bucket, because it is hashed from there. Equal words are
// not looked for: adding one twice fills two slots.
void TWordIndex::Put(const TWordBucket* const* buckets, uint32_t entry) {
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(WordOf(buckets, entry)) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = entry;
}

void TWordIndex::Grow(const TWordBucket* const* buckets) {
    std::vector<uint32_t> old;
    old.swap(slots_);
    // Home slots depend on the table size, so the entries are placed anew rather than copied.
    slots_.assign(old.size() * 2, 0);
    for (uint32_t e : old)
        if (e != 0) Put(buckets, e);
}

void TWordIndex::Add(const TWordBucket* const* buckets, int b, uint32_t off) {
    if (!valid_) return;
    // A block too large for the entry's offset field: lookups go back to the buckets.
    if (off > kOffsetMask) {
        Clear();
        return;
    }
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow(buckets);
    Put(buckets, (static_cast<uint32_t>(b + 1) << kOffsetBits) | off);
    ++count_;
}

bool TWordIndex::Contains(const TWordBucket* const* buckets, std::string_view word) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(word) & mask; slots_[i] != 0; i = (i + 1) & mask)
        if (WordOf(buckets, slots_[i]) == word) return true;
    return false;
}

void TWordIndex::ContainsMany(const TWordBucket* const* buckets, const std::string_view* words,
                              size_t n, bool* known) const {
    constexpr size_t kMax = 32;
    const size_t mask = slots_.size() - 1;
    for (size_t from = 0; from < n; from += kMax) {
        const size_t count = n - from < kMax ? n - from : kMax;
        size_t home[kMax];
        for (size_t i = 0; i < count; ++i) {
            home[i] = Hash(words[from + i]) & mask;
            __builtin_prefetch(&slots_[home[i]]);
        }
        // The slots are on their way by now, so the word behind each first entry can be fetched
        // ahead too.
        for (size_t i = 0; i < count; ++i) {
            uint32_t e = slots_[home[i]];
            if (e != 0)
                __builtin_prefetch(
                    buckets[(e >> kOffsetBits) - 1]->AddressOfOffset(e & kOffsetMask));
        }
        for (size_t i = 0; i < count; ++i) {
            bool found = false;
            for (size_t j = home[i]; slots_[j] != 0 && !found; j = (j + 1) & mask)
                found = WordOf(buckets, slots_[j]) == words[from + i];
            known[from + i] = found;
        }
    }
}

// Linear probing without tombstones: the entries behind the gap move up where their probe
// sequence allows.
void TWordIndex::Erase(const TWordBucket* const* buckets, std::string_view word) {
    if (!valid_) return;
    const size_t mask = slots_.size() - 1;
    // The search compares with the stored words, so the bucket must still hold the word at this
    // point.
    size_t i = Hash(word) & mask;
    while (slots_[i] != 0 && WordOf(buckets, slots_[i]) != word) i = (i + 1) & mask;
    if (slots_[i] == 0) return;
    slots_[i] = 0;
    --count_;
    // Runs to the next empty slot. With the gap at 5 and an entry at 6, home 5 moves down, since a
    // probe from 5 would stop at the gap, while home 6 stays.
    for (size_t j = (i + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
        size_t home = Hash(WordOf(buckets, slots_[j])) & mask;
        // Move the entry into the gap unless its home lies cyclically in (i, j].
        bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        slots_[j] = 0;
        i = j;
    }
}

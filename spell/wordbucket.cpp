/*
 * Keeps the words of a bucket sorted through their offsets while the bytes stay in the order they
 * arrived. An insertion appends to the block and shifts only offsets; a removal drops the offset
 * and counts the bytes as garbage until compaction pays. Every search relies on the offsets being
 * in ascending word order.
 */
#include "spell/wordbucket.h"

#include <algorithm>

bool TWordBucket::Search(std::string_view word, int& index) const {
    // Binary search for the first word not less than word. With "Abt" and "Haus" held, "Ball" ends
    // at index 1, where Insert then puts it.
    size_t lo = 0, hi = offsets_.size();
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (At(static_cast<int>(mid)) < word)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = static_cast<int>(lo);
    return lo < offsets_.size() && At(static_cast<int>(lo)) == word;
}

bool TWordBucket::Insert(std::string_view word) {
    int index = 0;
    if (Search(word, index)) return false;
    // Both allocations happen before anything changes, so a failure leaves the bucket whole;
    // they grow by half at a time, so that inserting stays cheap.
    if (offsets_.size() == offsets_.capacity()) offsets_.reserve(offsets_.size() * 3 / 2 + 16);
    if (words_.size() + word.size() + 1 > words_.capacity())
        words_.reserve((words_.size() + word.size() + 1) * 3 / 2 + 256);
    const auto offset = static_cast<uint32_t>(words_.size());
    words_.push_back(static_cast<char>(word.size()));
    words_.append(word);
    offsets_.insert(offsets_.begin() + index, offset);
    // With Limit 1000 and Delta 100 the 1001st word raises Limit to 1100. A Delta of 0 counts as
    // 1, and 65535 is the ceiling.
    if (Count() > Limit) {
        int grown = Limit + (Delta > 0 ? Delta : 1);
        Limit = static_cast<uint16_t>(std::min(grown, 0xFFFF));
    }
    return true;
}

bool TWordBucket::AtRemove(int index) {
    uint32_t off = offsets_[static_cast<size_t>(index)];
    garbage_ += static_cast<uint8_t>(words_[off]) + 1u;
    offsets_.erase(offsets_.begin() + index);
    return Compact();
}

bool TWordBucket::Compact() {
    // Needs at least 4096 dead bytes that make up half the block: 6000 of 12000 are packed, 5000
    // of 12000 wait.
    if (garbage_ < 4096 || garbage_ * 2 < words_.size()) return false;
    std::string packed;
    packed.reserve(words_.size() - garbage_);
    // Copies in sorted order and rewrites each offset in place, so offsets handed out earlier no
    // longer hold.
    for (uint32_t& off : offsets_) {
        size_t len = static_cast<uint8_t>(words_[off]) + 1u;
        uint32_t moved = static_cast<uint32_t>(packed.size());
        packed.append(words_, off, len);
        off = moved;
    }
    words_.swap(packed);
    garbage_ = 0;
    return true;
}

void TWordBucket::AppendWords(std::string& out) const {
    for (int i = 0; i < Count(); ++i) {
        std::string_view w = At(i);
        out.push_back(static_cast<char>(w.size()));
        out.append(w);
    }
}

void TWordBucket::Assign(std::span<const std::string_view> words) {
    // The new block is built apart, so the views may point into this bucket's own words.
    std::string block;
    size_t total = 0;
    for (std::string_view w : words) total += w.size() + 1;
    block.reserve(total);
    for (std::string_view w : words) {
        block.push_back(static_cast<char>(w.size()));
        block.append(w);
    }
    AssignBlock(block, static_cast<int>(words.size()));
}

void TWordBucket::AssignBlock(std::string_view block, int count) {
    std::vector<uint32_t> offsets;
    offsets.reserve(static_cast<size_t>(count));
    size_t p = 0;
    for (int i = 0; i < count; ++i) {
        offsets.push_back(static_cast<uint32_t>(p));
        p += static_cast<uint8_t>(block[p]) + 1u;
    }
    // Bytes behind the last counted word are cut off, which makes a garbage count of 0 correct.
    words_.assign(block.substr(0, p));
    offsets_.swap(offsets);
    garbage_ = 0;
}

void TWordBucket::Clear() {
    words_.clear();
    words_.shrink_to_fit();
    offsets_.clear();
    offsets_.shrink_to_fit();
    garbage_ = 0;
}

// The spelling dictionary held in memory: a set of words in their canonical spelling
// (NormalizeWord), kept in up to 100 sorted buckets that a table of bounds chooses between, and
// its ".wob" file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "spell/wordbucket.h"
#include "spell/wordindex.h"
#include "sys/files.h"

// The canonical spelling of a word (code page 437): its first 80 characters, with ä ö ü Ä Ö Ü ß
// spelled ae oe ue Ae Oe Ue ss; a result without any of a-z has every code raised by 32 (modulo
// 256); a leading a-z is capitalised. "haus", "HAUS" give "Haus", "hAUS" gives "HAUS", "OK!"
// gives "OkA". Stored files depend on every detail.
void NormalizeWord(std::string& word);

// What the dictionary info box shows.
struct TDictionaryInfo {
    std::string Name;
    uint32_t WordCount = 0;
    uint32_t ByteCount = 0;  // sum of length + 1 over the words
};

constexpr int kMaxBuckets = 100;
constexpr size_t kMaxBoundLength = 80;
constexpr size_t kBoundEntrySize = 81;
constexpr size_t kBoundsBlockSize = 99 * kBoundEntrySize;  // 8019
// A bucket that grows past this many words counts towards rebalancing.
constexpr int kBucketTarget = 8000;
constexpr int32_t kExcessLimit = 7000;

class TDictionary {
public:
    // An empty store without buckets: Reset or LoadFromFile must follow before any other use.
    TDictionary();

    // Makes the store empty under a new name: one empty bucket, bound 0 "Zzzzzzzz" (the other
    // bounds keep their bytes), not modified.
    void Reset(const std::string& name);

    // True for the empty word, otherwise when the normalised word is held.
    bool Contains(std::string_view word) const;
    // Contains for each of n words (up to 32), faster than one after the other.
    void ContainsMany(const std::string_view* words, size_t n, bool* known) const;
    // Adds the normalised word; marks the store modified even when the word was known. False
    // when there was no memory, or no room: a store of 100 full buckets takes no more words (the
    // word is then not stored).
    [[nodiscard]] bool Insert(std::string_view word);
    // Takes the normalised word out; true (and modified) when it was held.
    bool Remove(std::string_view word);
    // Adds a bucket and evens out the word counts; false when there are 100 buckets already.
    [[nodiscard]] bool Rebalance();
    TDictionaryInfo GetInfo() const;

    // The bucket a normalised word belongs in: the first whose bound is greater than the word.
    int FindBucket(std::string_view normalized) const;

    // --- files ---
    // Replaces the store by the file's words; Damaged for a file that is no well-formed
    // dictionary. On any error the store is left as it was. The file is only read.
    TFileStatus LoadFromFile(const std::string& fileName, TFileSystem& fs = SystemFiles());
    // Writes the store to the file Name through a temporary file, clearing Modified (which
    // stays on an error). Words another program (a second instance) wrote to that file since it
    // was loaded or last saved are taken in first, except those removed here meanwhile.
    TFileStatus SaveToFile(TFileSystem& fs = SystemFiles());
    // Replaces the store by a file body; false (store unchanged) when it is not well formed.
    [[nodiscard]] bool Load(std::span<const uint8_t> body);
    // The file body: the bucket count, the buckets, the bounds block.
    std::string Store() const;
    // Writes every word on a line of its own (CR LF) in order.
    TFileStatus ExportText(const std::string& fileName, TFileSystem& fs = SystemFiles()) const;

    // --- state ---
    const std::string& Name() const { return name_; }
    // The store now belongs to the file name: what that file holds now counts as known, so only
    // later changes by others are taken in when saving.
    void SetName(const std::string& name);
    bool Modified() const { return modified_; }
    int32_t Excess() const { return excess_; }
    int BucketCount() const { return bucketCount_; }
    const TWordBucket& Bucket(int index) const { return *buckets_[static_cast<size_t>(index)]; }
    // Bound i: the smallest word of bucket i + 1, at most 80 characters.
    std::string_view Bound(int index) const;
    // The 99 bound entries as they are written (length byte and 80 bytes each).
    const std::array<uint8_t, kBoundsBlockSize>& BoundsBlock() const { return bounds_; }

private:
    void SetBound(int index, std::string_view word);
    bool ContainsNormalized(std::string_view w) const;
    [[nodiscard]] bool InsertNormalized(std::string_view w);
    // Takes in the words of the file Name that are not held and were not removed here, when the
    // file changed since stamp_; false when a word found no room.
    [[nodiscard]] bool MergeChangedFile(TFileSystem& fs);
    void RecomputeExcess();
    // Indexes the buckets afresh after they were replaced or their words moved: at the first
    // lookup, so loading does not wait for it.
    void RefreshIndex();
    void BuildIndex() const;

    std::string name_;
    // The file Name as it was loaded or saved (nothing: there was none).
    std::optional<TFileStamp> stamp_;
    bool stampKnown_ = false;
    // Words removed since then, normalised: a merge must not bring them back.
    std::set<std::string, std::less<>> removed_;
    bool modified_ = false;
    int32_t excess_ = 0;
    int bucketCount_ = 0;
    std::array<std::unique_ptr<TWordBucket>, kMaxBuckets> buckets_;
    std::array<uint8_t, kBoundsBlockSize> bounds_{};
    std::array<const TWordBucket*, kMaxBuckets> raw_{};
    mutable TWordIndex index_;
    mutable bool indexStale_ = true;
};

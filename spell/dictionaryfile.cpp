// The ".wob" file: N (16-bit), N bucket records (type 51, Count, Limit, Delta, Count words as
// length byte and characters, duplicates flag), then the 99 bound entries of 81 bytes. All
// integers little-endian.
#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

#include "spell/dictionary.h"
#include "sys/bytes.h"
#include "sys/files.h"

namespace {
constexpr uint16_t kBucketTypeCode = 51;
// Larger than any file the format can describe: 100 buckets of 65535 words of 255 characters.
constexpr uint64_t kMaxFileSize = 2 + 100ull * (9 + 65535ull * 256) + kBoundsBlockSize;

// One bucket record as found in the body. The views point into the body's bytes, so they hold only
// as long as those do.
struct TReadBucket {
    std::string_view Block;  // the words in the file's form
    int Count = 0;
    uint16_t Limit = 0;
    uint16_t Delta = 0;
    std::string_view First, Last;
};

std::string_view BoundIn(std::string_view block, int index) {
    std::string_view e =
        block.substr(static_cast<size_t>(index) * kBoundEntrySize, kBoundEntrySize);
    return e.substr(1, static_cast<uint8_t>(e[0]));
}
}  // namespace

// Works in three steps: parse and check everything, build the new buckets aside, then swap them
// in. The store's members change only from the swap on, so each earlier return leaves them as they
// were. Name, stamp, removed words, Modified and the excess count are left to LoadFromFile.
bool TDictionary::Load(std::span<const uint8_t> body) {
    TByteReader r(body);
    uint16_t n = 0;
    if (!r.U16(n) || n < 1 || n > kMaxBuckets) return false;
    std::vector<TReadBucket> read(n);
    std::string_view previous;
    bool any = false;
    for (TReadBucket& b : read) {
        uint16_t type = 0, count = 0;
        if (!r.U16(type) || type != kBucketTypeCode || !r.U16(count) || !r.U16(b.Limit) ||
            !r.U16(b.Delta))
            return false;
        // Words in strictly ascending order, within the bucket and across buckets.
        const size_t start = r.Position();
        for (int i = 0; i < count; ++i) {
            uint8_t len = 0;
            std::string_view word;
            if (!r.U8(len) || len == 0 || !r.Bytes(len, word)) return false;
            // previous carries over from bucket to bucket, and the strict comparison refuses a
            // repeated word too.
            if (any && !(previous < word)) return false;
            if (i == 0) b.First = word;
            b.Last = word;
            previous = word;
            any = true;
        }
        b.Block = std::string_view(reinterpret_cast<const char*>(body.data() + start),
                                   r.Position() - start);
        b.Count = count;
        // Read only to step over it; its value is not used, and Store writes 0.
        uint8_t duplicates = 0;
        if (!r.U8(duplicates)) return false;
    }
    std::string_view block;
    if (!r.Bytes(kBoundsBlockSize, block)) return false;
    // The bounds in use must send every word to its own bucket.
    for (int i = 0; i + 1 < n; ++i) {
        // Only the first n - 1 bounds are in use, as the last bucket takes whatever no bound
        // exceeds. The length is checked before BoundIn relies on it.
        if (static_cast<uint8_t>(block[static_cast<size_t>(i) * kBoundEntrySize]) > kMaxBoundLength)
            return false;
        // FindBucket's binary search needs bounds that never decrease; equal neighbours are
        // allowed, with an empty bucket between them.
        if (i > 0 && BoundIn(block, i) < BoundIn(block, i - 1)) return false;
    }
    for (int j = 0; j < n; ++j) {
        const TReadBucket& b = read[static_cast<size_t>(j)];
        if (b.Count == 0) continue;
        // A word equal to a bound belongs to the bucket after it, hence the different comparisons:
        // with bound 0 "Haus", bucket 1 may begin with "Haus", while bucket 0 must end before it,
        // say with "Hase".
        if (j > 0 && b.First < BoundIn(block, j - 1)) return false;
        if (j + 1 < n && !(b.Last < BoundIn(block, j))) return false;
    }

    std::array<std::unique_ptr<TWordBucket>, kMaxBuckets> loaded;
    try {
        for (int j = 0; j < n; ++j) {
            const TReadBucket& b = read[static_cast<size_t>(j)];
            auto bucket = std::make_unique<TWordBucket>();
            bucket->AssignBlock(b.Block, b.Count);
            // Limit is never below the word count: a record with Limit 8000 and 8100 words gets
            // 8100.
            bucket->Limit = std::max<uint16_t>(b.Limit, static_cast<uint16_t>(b.Count));
            bucket->Delta = b.Delta;
            loaded[static_cast<size_t>(j)] = std::move(bucket);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The old buckets live on in loaded until the return, and slots from n upwards become empty.
    // RefreshIndex must follow, because raw_ still points to the old buckets.
    buckets_.swap(loaded);
    bucketCount_ = n;
    std::copy(block.begin(), block.end(), bounds_.begin());
    RefreshIndex();
    return true;
}

std::string TDictionary::Store() const {
    std::string out;
    size_t size = 2 + kBoundsBlockSize;
    // 9 is the four 16-bit fields plus the duplicates flag; ByteCount already includes the length
    // bytes.
    for (int i = 0; i < bucketCount_; ++i) size += 9 + Bucket(i).ByteCount();
    out.reserve(size);
    PutU16(out, static_cast<uint16_t>(bucketCount_));
    for (int i = 0; i < bucketCount_; ++i) {
        const TWordBucket& b = Bucket(i);
        PutU16(out, kBucketTypeCode);
        PutU16(out, static_cast<uint16_t>(b.Count()));
        PutU16(out, std::max<uint16_t>(b.Limit, static_cast<uint16_t>(b.Count())));
        PutU16(out, b.Delta);
        b.AppendWords(out);
        out.push_back('\0');
    }
    // All 99 entries are written, used or not, because Load expects the block at its full size.
    out.append(reinterpret_cast<const char*>(bounds_.data()), bounds_.size());
    return out;
}

TFileStatus TDictionary::LoadFromFile(const std::string& fileName, TFileSystem& fs) {
    const TFileResult<TWholeFile> file = ReadWholeFile(fileName, kMaxFileSize, fs);
    if (!file.Ok()) return file.Status();
    if (file.Value.Cut || !Load(file.Value.Contents.Bytes())) return TFileStatus::DamagedFile();
    name_ = fileName;
    stamp_ = FileStampOf(fileName);
    stampKnown_ = true;
    removed_.clear();
    modified_ = false;
    // Load does not count the excess, and InsertNormalized decides by it when to rebalance.
    RecomputeExcess();
    return {};
}

// Runs before Store, so that the words taken in are part of the body written. They go in as the
// file spells them, without normalising and without touching removed_ or modified_.
bool TDictionary::MergeChangedFile(TFileSystem& fs) {
    // After Reset no stamp is known, so nothing is merged and the save replaces whatever the file
    // holds.
    if (!stampKnown_) return true;
    const std::optional<TFileStamp> now = FileStampOf(name_);
    // An empty stamp_ means there was no file before; one that has appeared since differs from it
    // and is merged.
    if (!now || now == stamp_) return true;
    TDictionary disk;
    // A file that cannot be read as a dictionary now holds nothing to take in.
    if (!disk.LoadFromFile(name_, fs).Ok()) return true;
    for (int i = 0; i < disk.BucketCount(); ++i) {
        const TWordBucket& b = disk.Bucket(i);
        for (int j = 0; j < b.Count(); ++j) {
            const std::string_view w = b.At(j);
            if (removed_.contains(w) || ContainsNormalized(w)) continue;
            // Words taken in before this one stay in the store.
            if (!InsertNormalized(w)) return false;
        }
    }
    return true;
}

TFileStatus TDictionary::SaveToFile(TFileSystem& fs) {
    // A body with a bucket count of 0 would be refused by Load.
    if (bucketCount_ == 0) return {EINVAL};
    std::string body;
    try {
        // A store without room for them keeps what fits: the save itself must not fail for it.
        static_cast<void>(MergeChangedFile(fs));
        body = Store();
    } catch (const std::bad_alloc&) {
        return {ENOMEM};
    }
    // On an error the old stamp and removed_ stay, so the next save compares and merges again.
    if (const TFileStatus s = WriteFileReplacing(name_, body, fs); !s.Ok()) return s;
    modified_ = false;
    // Taken after the write, so that our own file does not look like another program's change at
    // the next save.
    stamp_ = FileStampOf(name_);
    stampKnown_ = true;
    removed_.clear();
    return {};
}

TFileStatus TDictionary::ExportText(const std::string& fileName, TFileSystem& fs) const {
    std::string text;
    try {
        // ByteCount has length + 1 per word; one more makes room for CR LF: "Haus" takes 5 + 1 = 6
        // bytes.
        size_t size = 0;
        for (int i = 0; i < bucketCount_; ++i)
            size += Bucket(i).ByteCount() + static_cast<size_t>(Bucket(i).Count());
        text.reserve(size);
        for (int i = 0; i < bucketCount_; ++i) {
            const TWordBucket& b = Bucket(i);
            for (int j = 0; j < b.Count(); ++j) {
                text.append(b.At(j));
                text.append("\r\n");
            }
        }
    } catch (const std::bad_alloc&) {
        return {ENOMEM};
    }
    return WriteFileReplacing(fileName, text, fs);
}

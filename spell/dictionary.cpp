#include "spell/dictionary.h"

#include <algorithm>
#include <new>
#include <vector>

#include "spell/normalize.h"

namespace {
constexpr std::string_view kFirstBound = "Zzzzzzzz";
}  // namespace

void NormalizeWord(std::string& word) {
    char buf[kMaxNormalizedLength];
    word.assign(buf, NormalizeInto(word, buf));
}

TDictionary::TDictionary() = default;

void TDictionary::Reset(const std::string& name) {
    for (auto& b : buckets_) b.reset();
    buckets_[0] = std::make_unique<TWordBucket>();
    bucketCount_ = 1;
    name_ = name;
    stampKnown_ = false;
    removed_.clear();
    modified_ = false;
    excess_ = 0;
    SetBound(0, kFirstBound);
    RefreshIndex();
}

void TDictionary::RefreshIndex() {
    for (size_t i = 0; i < raw_.size(); ++i) raw_[i] = buckets_[i].get();
    index_.Clear();
    indexStale_ = true;
}

void TDictionary::BuildIndex() const {
    indexStale_ = false;
    try {
        index_.Build(raw_.data(), bucketCount_);
    } catch (const std::bad_alloc&) {
        index_.Clear();  // lookups search the buckets
    }
}

std::string_view TDictionary::Bound(int index) const {
    const uint8_t* e = bounds_.data() + static_cast<size_t>(index) * kBoundEntrySize;
    return std::string_view(reinterpret_cast<const char*>(e + 1),
                            std::min<size_t>(e[0], kMaxBoundLength));
}

// Like assigning a short string: the length byte and the characters; the bytes behind them keep
// what they held, and so does the file written from them.
void TDictionary::SetBound(int index, std::string_view word) {
    uint8_t* e = bounds_.data() + static_cast<size_t>(index) * kBoundEntrySize;
    size_t n = std::min(word.size(), kMaxBoundLength);
    e[0] = static_cast<uint8_t>(n);
    std::copy(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(n), e + 1);
}

int TDictionary::FindBucket(std::string_view normalized) const {
    // The bounds never decrease, so a binary search finds the same bucket as a scan from the
    // first bound.
    int lo = 0, hi = bucketCount_ - 1;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (normalized < Bound(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void TDictionary::SetName(const std::string& name) {
    name_ = name;
    stamp_ = FileStampOf(name);
    stampKnown_ = true;
}

bool TDictionary::Contains(std::string_view word) const {
    if (word.empty() || bucketCount_ == 0) return word.empty();
    char buf[kMaxNormalizedLength];
    return ContainsNormalized(std::string_view(buf, NormalizeInto(word, buf)));
}

bool TDictionary::ContainsNormalized(std::string_view w) const {
    if (w.empty() || bucketCount_ == 0) return w.empty();
    if (indexStale_) BuildIndex();
    if (index_.Valid()) return index_.Contains(raw_.data(), w);
    int index = 0;
    return buckets_[static_cast<size_t>(FindBucket(w))]->Search(w, index);
}

void TDictionary::ContainsMany(const std::string_view* words, size_t n, bool* known) const {
    if (indexStale_) BuildIndex();
    if (!index_.Valid() || n > 32) {
        for (size_t i = 0; i < n; ++i) known[i] = Contains(words[i]);
        return;
    }
    char buf[32][kMaxNormalizedLength];
    std::string_view normalized[32];
    for (size_t i = 0; i < n; ++i)
        normalized[i] = std::string_view(buf[i], NormalizeInto(words[i], buf[i]));
    index_.ContainsMany(raw_.data(), normalized, n, known);
    for (size_t i = 0; i < n; ++i)
        if (words[i].empty()) known[i] = true;
}

bool TDictionary::Insert(std::string_view word) {
    modified_ = true;
    if (bucketCount_ == 0) return false;
    char buf[kMaxNormalizedLength];
    std::string_view w(buf, NormalizeInto(word, buf));
    if (auto it = removed_.find(w); it != removed_.end()) removed_.erase(it);
    return InsertNormalized(w);
}

bool TDictionary::InsertNormalized(std::string_view w) {
    if (w.empty()) return true;
    const int b = FindBucket(w);
    TWordBucket& bucket = *buckets_[static_cast<size_t>(b)];
    const auto offset = static_cast<uint32_t>(bucket.BlockSize());
    try {
        if (!bucket.Insert(w)) return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
    try {
        index_.Add(raw_.data(), b, offset);
    } catch (const std::bad_alloc&) {
        index_.Clear();
    }
    if (bucket.Count() > kBucketTarget) ++excess_;
    if (excess_ <= kExcessLimit) return true;
    bool ok = false;
    try {
        ok = Rebalance();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (ok) return true;
    // No bucket can be added: the word goes again, so that no bucket outgrows what its file
    // record can count, and the caller's message ("not inserted") tells the truth.
    int index = 0;
    if (bucket.Search(w, index)) {
        index_.Erase(raw_.data(), w);
        if (bucket.AtRemove(index)) RefreshIndex();
        if (bucket.Count() >= kBucketTarget) --excess_;
    }
    return false;
}

bool TDictionary::Remove(std::string_view word) {
    if (bucketCount_ == 0 || word.empty()) return false;
    char buf[kMaxNormalizedLength];
    std::string_view w(buf, NormalizeInto(word, buf));
    TWordBucket& bucket = *buckets_[static_cast<size_t>(FindBucket(w))];
    int index = 0;
    if (!bucket.Search(w, index)) return false;
    index_.Erase(raw_.data(), w);
    if (bucket.AtRemove(index)) RefreshIndex();
    modified_ = true;
    try {
        removed_.emplace(w);
    } catch (const std::bad_alloc&) {
        // Only a merge could bring the word back; the removal itself stands.
    }
    return true;
}

bool TDictionary::Rebalance() {
    if (bucketCount_ >= kMaxBuckets || bucketCount_ == 0) return false;
    const int n = bucketCount_ + 1;
    std::vector<int> counts(static_cast<size_t>(n), 0);
    int64_t total = 0;
    for (int i = 0; i < bucketCount_; ++i) {
        counts[static_cast<size_t>(i)] = Bucket(i).Count();
        total += Bucket(i).Count();
    }
    const auto a = static_cast<int>(total / n);
    // Moving words between neighbours never changes their order, so only the counts the moves
    // leave behind matter: worked out first, the words are then dealt out once.
    for (size_t i = 0; i + 1 < counts.size(); ++i) {
        if (counts[i] < a) {
            int k = std::min(a - counts[i], counts[i + 1]);
            counts[i] += k;
            counts[i + 1] -= k;
        }
        if (counts[i] > a) {
            int k = counts[i] - a;
            counts[i] -= k;
            counts[i + 1] += k;
        }
    }
    std::vector<std::string_view> all;
    all.reserve(static_cast<size_t>(total));
    for (int i = 0; i < bucketCount_; ++i)
        for (int j = 0; j < Bucket(i).Count(); ++j) all.push_back(Bucket(i).At(j));

    // From the last bucket down: a bound is the first word of its bucket cut to 80 characters.
    // Words below that share those 80 characters (only words longer than 80 can) go up with it,
    // since a lookup sends them there. An empty bucket takes the bound above it, so the bounds
    // never decrease and every word stays where a lookup looks.
    std::vector<size_t> starts(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        starts[static_cast<size_t>(i) + 1] =
            starts[static_cast<size_t>(i)] + static_cast<size_t>(counts[static_cast<size_t>(i)]);
    std::vector<std::string> bounds(static_cast<size_t>(n));
    size_t end = all.size();
    for (int i = n - 1; i >= 1; --i) {
        auto& bound = bounds[static_cast<size_t>(i) - 1];
        size_t start = starts[static_cast<size_t>(i)];
        if (start < end) {
            bound.assign(all[start].substr(0, kMaxBoundLength));
            start = static_cast<size_t>(
                std::lower_bound(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(start),
                                 std::string_view(bound)) -
                all.begin());
        } else {
            bound = i == n - 1 ? std::string(kFirstBound) : bounds[static_cast<size_t>(i)];
            start = end;
        }
        starts[static_cast<size_t>(i)] = start;
        end = start;
    }
    starts[0] = 0;
    starts[static_cast<size_t>(n)] = all.size();

    std::vector<std::unique_ptr<TWordBucket>> dealt;
    for (int i = 0; i < n; ++i) {
        auto b = std::make_unique<TWordBucket>();
        if (i < bucketCount_) {
            b->Limit = Bucket(i).Limit;
            b->Delta = Bucket(i).Delta;
        }
        size_t from = starts[static_cast<size_t>(i)], to = starts[static_cast<size_t>(i) + 1];
        b->Assign(std::span(all).subspan(from, to - from));
        int limit = b->Limit;
        while (limit < b->Count() && limit < 0xFFFF) limit += b->Delta > 0 ? b->Delta : 1;
        b->Limit = static_cast<uint16_t>(std::min(limit, 0xFFFF));
        dealt.push_back(std::move(b));
    }
    all.clear();
    for (int i = 0; i < n; ++i) {
        buckets_[static_cast<size_t>(i)] = std::move(dealt[static_cast<size_t>(i)]);
        if (i > 0) SetBound(i - 1, bounds[static_cast<size_t>(i) - 1]);
    }
    bucketCount_ = n;
    RecomputeExcess();
    RefreshIndex();
    return true;
}

void TDictionary::RecomputeExcess() {
    excess_ = 0;
    for (int i = 0; i < bucketCount_; ++i)
        if (Bucket(i).Count() > kBucketTarget) excess_ += Bucket(i).Count() - kBucketTarget;
}

TDictionaryInfo TDictionary::GetInfo() const {
    TDictionaryInfo info;
    info.Name = name_;
    uint64_t words = 0, bytes = 0;
    for (int i = 0; i < bucketCount_; ++i) {
        words += static_cast<uint64_t>(Bucket(i).Count());
        bytes += Bucket(i).ByteCount();
    }
    info.WordCount = static_cast<uint32_t>(words);
    info.ByteCount = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
    return info;
}

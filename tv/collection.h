// Collections under the names the program's data uses: a list that keeps the capacity and growth
// step it would be written with (Limit, Delta), and sorted lists with or without duplicates.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class TCollection {
public:
    explicit TCollection(int limit = 10, int delta = 5)
        : limit_(std::max(0, limit)), delta_(std::max(0, delta)) {
        items_.reserve(static_cast<size_t>(limit_));
    }
    virtual ~TCollection() = default;
    TCollection(TCollection&&) noexcept = default;
    TCollection& operator=(TCollection&&) noexcept = default;

    int Count() const { return static_cast<int>(items_.size()); }
    // The capacity: grows by Delta whenever an insertion finds the collection full.
    int Limit() const { return limit_; }
    int Delta() const { return delta_; }
    void SetLimit(int limit) { limit_ = std::max(Count(), limit); }

    // index must lie in [0, Count()).
    T& At(int index) { return items_[static_cast<size_t>(index)]; }
    const T& At(int index) const { return items_[static_cast<size_t>(index)]; }

    // Puts item before position index (clamped to [0, Count()]).
    void AtInsert(int index, T item) {
        index = std::clamp(index, 0, Count());
        if (Count() >= limit_) limit_ += delta_ > 0 ? delta_ : 1;
        items_.insert(items_.begin() + index, std::move(item));
    }
    // Adds item in the collection's order; false when it was refused.
    virtual bool Insert(T item) {
        AtInsert(Count(), std::move(item));
        return true;
    }
    // Removes the item at index and hands it back; an index outside gives a default item.
    T Take(int index) {
        if (index < 0 || index >= Count()) return T{};
        T item = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        return item;
    }
    void AtDelete(int index) {
        if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
    }

    template <typename F>
    int FirstThat(F test) const {
        for (int i = 0; i < Count(); ++i)
            if (test(At(i))) return i;
        return -1;
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
    int limit_;
    int delta_;
};

template <typename T>
class TSortedCollection : public TCollection<T> {
public:
    using TCollection<T>::TCollection;

    // Negative, zero or positive as a sorts before, equal to or after b.
    virtual int Compare(const T& a, const T& b) const = 0;

    // True when an item equal to key is held; index is its position (the first of equals), or
    // where key would go.
    bool Search(const T& key, int& index) const {
        int lo = 0, hi = this->Count();
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (Compare(this->At(mid), key) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        index = lo;
        return lo < this->Count() && Compare(this->At(lo), key) == 0;
    }
    int IndexOf(const T& key) const {
        int i = 0;
        return Search(key, i) ? i : -1;
    }
    // Refuses an item equal to one held unless Duplicates is set; equals then keep their order of
    // arrival.
    bool Insert(T item) override {
        int i = 0;
        if (Search(item, i)) {
            if (!Duplicates) return false;
            while (i < this->Count() && Compare(this->At(i), item) == 0) ++i;
        }
        this->AtInsert(i, std::move(item));
        return true;
    }

    bool Duplicates = false;
};

// Texts in byte order (code page 437 bytes compare as unsigned).
class TStringCollection : public TSortedCollection<std::string> {
public:
    using TSortedCollection<std::string>::TSortedCollection;
    int Compare(const std::string& a, const std::string& b) const override { return a.compare(b); }
};

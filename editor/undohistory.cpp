#include "editor/undohistory.h"

#include <algorithm>
#include <utility>

uint64_t TUndoStep::Bytes() const {
    return sizeof(TUndoStep) + Held.size() + uint64_t{Edits.size()} * sizeof(TUndoEdit);
}

TUndoHistory::TUndoHistory(uint64_t maxBytes, size_t maxSteps)
    : maxBytes_(maxBytes), maxSteps_(maxSteps == 0 ? 1 : maxSteps) {}

void TUndoHistory::BeginGroup(TEditKind kind, const TUndoSelection& sel, uint64_t nowMs) {
    // An inner group only raises the depth; its kind and selection are ignored.
    if (depth_++ > 0) return;
    groupKind_ = kind;
    groupBefore_ = sel;
    groupHasStep_ = false;
    groupFirstEdit_ = 0;
    // The last step goes on only if nothing is undone and the same kind of edit follows soon
    // enough: 1500 ms after the last group it continues, after 2000 ms it does not.
    const bool continues = kind != TEditKind::Other && open_ && done_ == steps_.size() &&
                           !steps_.empty() && steps_.back().Kind == kind &&
                           nowMs - lastMs_ < PauseMs && nowMs >= lastMs_;
    if (!continues) open_ = false;
}

void TUndoHistory::EndGroup(const TUndoSelection& sel, uint64_t nowMs) {
    if (depth_ == 0 || --depth_ > 0) return;
    // A continued step gets a new After with each group, while Before stays that of the first one.
    // A typing group without a change leaves open_ as it was.
    if (groupHasStep_ && !steps_.empty()) {
        steps_.back().After = sel;
        open_ = groupKind_ != TEditKind::Other;
        lastMs_ = nowMs;
    } else if (groupKind_ == TEditKind::Other) {
        // A cursor move or any other command ends the typing before it.
        open_ = false;
    }
    groupHasStep_ = false;
    // Runs once the depth is 0, when even the step just recorded may be dropped.
    Trim();
}

bool TUndoHistory::Fits(uint64_t removed, uint64_t edits) const {
    uint64_t step = sizeof(TUndoStep);
    if (groupHasStep_ && !steps_.empty()) step = steps_.back().Bytes();
    return step + removed + edits * sizeof(TUndoEdit) <= maxBytes_;
}

void TUndoHistory::DropRedoSteps() {
    // If the text was saved at 5 steps and only 3 are done, the saved state lies among the steps
    // dropped here and cannot be reached again.
    if (saved_ > static_cast<int64_t>(done_)) saved_ = -1;
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
}

void TUndoHistory::Record(uint32_t pos, std::string_view removed, uint32_t insertedLength) {
    if (removed.empty() && insertedLength == 0) return;
    if (!groupHasStep_) {
        DropRedoSteps();
        if (!open_ || steps_.empty()) {
            TUndoStep step;
            step.Before = groupBefore_;
            step.Kind = groupKind_;
            bytes_ += step.Bytes();
            steps_.push_back(std::move(step));
            done_ = steps_.size();
        }
        groupHasStep_ = true;
        groupFirstEdit_ = steps_.back().Edits.size();
    }
    TUndoStep& step = steps_.back();
    const uint64_t before = step.Bytes();
    const auto held = static_cast<uint32_t>(step.Held.size());
    if (step.Edits.size() > groupFirstEdit_ ||
        (groupKind_ != TEditKind::Other && !step.Edits.empty())) {
        TUndoEdit& last = step.Edits.back();
        // Typing on behind the last change, or a replacement right behind it: one change.
        if (uint64_t{last.Pos} + last.Len == pos && last.Offset + last.TextLen == held) {
            last.Len += insertedLength;
            last.TextLen += static_cast<uint32_t>(removed.size());
            step.Held.append(removed);
            bytes_ += step.Bytes() - before;
            return;
        }
    }
    step.Edits.push_back(
        TUndoEdit{pos, insertedLength, held, static_cast<uint32_t>(removed.size())});
    step.Held.append(removed);
    bytes_ += step.Bytes() - before;
    if (bytes_ > maxBytes_) Trim();
}

bool TUndoText::ReplaceEach(std::span<const TTextRun> runs, std::string_view store,
                            std::string& replaced) {
    const size_t start = replaced.size();
    std::vector<uint32_t> offsets;
    offsets.reserve(runs.size());
    for (const TTextRun& r : runs) {
        offsets.push_back(static_cast<uint32_t>(replaced.size() - start));
        replaced += Read(r.Pos, r.Len);
    }
    const std::string_view was = std::string_view(replaced).substr(start);
    // From the last run on, so that the places of the runs before stay where they are.
    for (size_t k = runs.size(); k-- > 0;) {
        const TTextRun& r = runs[k];
        if (Replace(r.Pos, r.Len, store.substr(r.Offset, r.TextLen))) continue;
        for (size_t j = k + 1; j < runs.size(); ++j)
            static_cast<void>(
                Replace(runs[j].Pos, runs[j].TextLen, was.substr(offsets[j], runs[j].Len)));
        replaced.resize(start);
        return false;
    }
    return true;
}

bool TUndoHistory::Swap(TUndoStep& step, size_t first, size_t last, bool backwards,
                        TUndoText& text) {
    // Edits that follow one another through the text, each behind what the one before left,
    // can all be swapped in one pass.
    bool apart = last - first >= 2;
    for (size_t k = first + 1; apart && k < last; ++k) {
        const TUndoEdit& e = step.Edits[k - 1];
        apart = uint64_t{e.Pos} + (backwards ? e.Len : e.TextLen) <= step.Edits[k].Pos;
    }
    return apart ? SwapInOnePass(step, first, last, backwards, text)
                 : SwapOneByOne(step, first, last, backwards, text);
}

bool TUndoHistory::SwapInOnePass(TUndoStep& step, size_t first, size_t last, bool backwards,
                                 TUndoText& text) {
    const std::span<TUndoEdit> edits(step.Edits.data() + first, last - first);
    // Undoing, every edit's characters stand at its place, as the edits behind it come later in
    // the text; redoing, the edits before it have not yet changed the text, so it stands earlier
    // by what they will add.
    std::vector<TTextRun> shifted;
    std::span<const TTextRun> runs = edits;
    if (!backwards) {
        shifted.assign(edits.begin(), edits.end());
        int64_t growth = 0;
        for (TTextRun& r : shifted) {
            r.Pos = static_cast<uint32_t>(r.Pos - growth);
            growth += int64_t{r.TextLen} - int64_t{r.Len};
        }
        runs = shifted;
    }
    std::string held;
    if (!text.ReplaceEach(runs, step.Held, held)) return false;
    uint32_t offset = 0;
    for (TUndoEdit& e : edits) {
        const uint32_t standing = e.Len;
        e.Len = e.TextLen;
        e.Offset = offset;
        e.TextLen = standing;
        offset += standing;
    }
    // As in SwapOneByOne, a part of the step swapped is a roll-back, whose edits go next.
    if (first == 0 && last == step.Edits.size()) step.Held = std::move(held);
    return true;
}

bool TUndoHistory::SwapOneByOne(TUndoStep& step, size_t first, size_t last, bool backwards,
                                TUndoText& text) {
    const std::vector<TUndoEdit> was(step.Edits.begin() + static_cast<ptrdiff_t>(first),
                                     step.Edits.begin() + static_cast<ptrdiff_t>(last));
    std::string held;
    const size_t n = last - first;
    auto at = [&](size_t k) { return backwards ? last - 1 - k : first + k; };
    for (size_t k = 0; k < n; ++k) {
        TUndoEdit& e = step.Edits[at(k)];
        std::string now = text.Read(e.Pos, e.Len);
        if (!text.Replace(e.Pos, e.Len, std::string_view(step.Held).substr(e.Offset, e.TextLen))) {
            // Back to where the swap began: the edits already swapped take their text again.
            for (size_t j = k; j-- > 0;) {
                TUndoEdit& d = step.Edits[at(j)];
                static_cast<void>(
                    text.Replace(d.Pos, d.Len, std::string_view(held).substr(d.Offset, d.TextLen)));
            }
            std::copy(was.begin(), was.end(), step.Edits.begin() + static_cast<ptrdiff_t>(first));
            return false;
        }
        e.Len = e.TextLen;
        e.Offset = static_cast<uint32_t>(held.size());
        e.TextLen = static_cast<uint32_t>(now.size());
        held += now;
    }
    // A swap of part of the step is a roll-back, whose edits are dropped next; the others keep
    // pointing into the old store.
    if (first == 0 && last == step.Edits.size()) step.Held = std::move(held);
    return true;
}

bool TUndoHistory::RollBackGroup(TUndoText& text) {
    if (!groupHasStep_ || steps_.empty()) return true;
    TUndoStep& step = steps_.back();
    const uint64_t before = step.Bytes();
    if (!Swap(step, groupFirstEdit_, step.Edits.size(), true, text)) return false;
    step.Edits.resize(groupFirstEdit_);
    bytes_ -= before;
    if (step.Edits.empty()) {
        steps_.pop_back();
        done_ = steps_.size();
        if (saved_ > static_cast<int64_t>(done_)) saved_ = -1;
    } else {
        // What the group added to the store is no longer needed.
        size_t end = 0;
        for (const TUndoEdit& e : step.Edits) end = std::max<size_t>(end, e.Offset + e.TextLen);
        step.Held.resize(end);
        bytes_ += step.Bytes();
    }
    groupHasStep_ = false;
    open_ = false;
    return true;
}

// The group depth is left alone: a command under way stays in its group, and its next change
// starts a new step.
void TUndoHistory::Clear() {
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    saved_ = -1;
    open_ = false;
    groupHasStep_ = false;
}

void TUndoHistory::Reset() {
    Clear();
    saved_ = 0;
}

void TUndoHistory::MarkSaved() {
    saved_ = static_cast<int64_t>(done_);
    // Otherwise further typing would join the last step, and the saved state would lie in the
    // middle of it.
    open_ = false;
}

bool TUndoHistory::Undo(TUndoText& text, TUndoSelection& sel) {
    // A group that has recorded a change is still building its step, which must not be swapped
    // half done.
    if (!CanUndo() || groupHasStep_) return false;
    TUndoStep& step = steps_[done_ - 1];
    const uint64_t before = step.Bytes();
    if (!Swap(step, 0, step.Edits.size(), true, text)) return false;
    // The size changes with the swap, as the step now holds the inserted characters instead of the
    // removed ones.
    bytes_ += step.Bytes() - before;
    --done_;
    open_ = false;
    sel = step.Before;
    // Len is the restored length after the swap: undoing a deletion of 4 characters at 10 puts the
    // cursor at 14.
    if (sel.Start == sel.End && !step.Edits.empty()) {
        const TUndoEdit& first = step.Edits.front();
        sel.Start = sel.End = first.Pos + first.Len;
        sel.CursorAtStart = false;
    }
    return true;
}

bool TUndoHistory::Redo(TUndoText& text, TUndoSelection& sel) {
    if (!CanRedo() || groupHasStep_) return false;
    TUndoStep& step = steps_[done_];
    const uint64_t before = step.Bytes();
    if (!Swap(step, 0, step.Edits.size(), false, text)) return false;
    bytes_ += step.Bytes() - before;
    ++done_;
    open_ = false;
    // Taken as EndGroup stored it.
    sel = step.After;
    return true;
}

void TUndoHistory::Trim() {
    // The step an open group records into stays, however large.
    const size_t keep = depth_ > 0 && groupHasStep_ ? 1 : 0;
    // Only done steps are dropped from the front; when all are undone, the loop stops.
    while (steps_.size() > keep && steps_.size() > 1 && done_ > 0 &&
           (bytes_ > maxBytes_ || steps_.size() > maxSteps_)) {
        bytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        if (done_ > 0) --done_;
        // Indices move down with the dropped step. A saved_ of 0 becomes -1, since the state
        // before that step can no longer be reached.
        if (saved_ >= 0) --saved_;
    }
    // One step beyond the bound alone (a group that grew past it) is not kept either.
    if (depth_ == 0 && steps_.size() == 1 && bytes_ > maxBytes_) Clear();
}

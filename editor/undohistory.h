// The undo history of a text: the changes made to it, grouped into steps that Undo takes back and
// Redo repeats. Only the changed stretches are kept, never a copy of the text: a step holds,
// for each of its changes, the characters that are not in the text at the moment (the removed
// ones while the step is done, the inserted ones while it is undone), and taking a step back or
// forth swaps them with what stands in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/gapbuffer.h"

// Selection and cursor before or after a step, put back when the step is undone or redone.
struct TUndoSelection {
    uint32_t Start = 0;
    uint32_t End = 0;
    bool CursorAtStart = false;
    friend bool operator==(const TUndoSelection&, const TUndoSelection&) = default;
};

// What a command does to the text. Consecutive typing (or deleting with Backspace and Del) is one
// step; anything else is a step of its own.
enum class TEditKind : uint8_t { Other, Typing, Deleting };

// One change of a step: Len characters stand at Pos where the TextLen characters of the step's
// store from Offset on (the held ones) stood. Positions count in the text as it was when the
// change was made.
using TUndoEdit = TTextRun;

struct TUndoStep {
    std::vector<TUndoEdit> Edits;
    std::string Held;
    TUndoSelection Before;
    TUndoSelection After;
    TEditKind Kind = TEditKind::Other;
    // Memory the step takes, counted against the history's bound.
    [[nodiscard]] uint64_t Bytes() const;
};

// How the history reaches the text when it takes a step back or forth.
class TUndoText {
public:
    virtual ~TUndoText() = default;
    [[nodiscard]] virtual std::string Read(uint32_t pos, uint32_t length) const = 0;
    // Puts text in place of pos … pos + length − 1; false when there is no room (the text is
    // unchanged then).
    [[nodiscard]] virtual bool Replace(uint32_t pos, uint32_t length, std::string_view text) = 0;
    // Puts the text of each run (from store) in place of its characters, all counted in the text
    // as it stands, the runs ascending and apart; appends the characters that gave way to
    // replaced, run after run. False when there is no room (the text is unchanged then). This
    // one goes run by run from the last; a text that can do it in one pass does.
    [[nodiscard]] virtual bool ReplaceEach(std::span<const TTextRun> runs, std::string_view store,
                                           std::string& replaced);
};

class TUndoHistory {
public:
    // Recorded bytes and steps kept at most; the oldest steps go first.
    static constexpr uint64_t DefaultMaxBytes = uint64_t{64} << 20;
    static constexpr size_t DefaultMaxSteps = 10000;
    // Typing after a pause this long begins a new step.
    static constexpr uint64_t PauseMs = 2000;

    explicit TUndoHistory(uint64_t maxBytes = DefaultMaxBytes, size_t maxSteps = DefaultMaxSteps);

    // A command begins (groups nest; only the outermost counts): every change until the matching
    // EndGroup goes into one step, which continues the last step when both are typing (or both
    // deleting) with no pause, no other command and no save between. sel: the selection now.
    void BeginGroup(TEditKind kind, const TUndoSelection& sel, uint64_t nowMs);
    void EndGroup(const TUndoSelection& sel, uint64_t nowMs);
    [[nodiscard]] bool InGroup() const { return depth_ > 0; }
    // The selection when the outermost group began.
    [[nodiscard]] const TUndoSelection& GroupSelection() const { return groupBefore_; }

    // May changes in edits places that remove removed characters in all be recorded within the
    // bound, counting what the current group recorded already?
    [[nodiscard]] bool Fits(uint64_t removed, uint64_t edits = 1) const;
    // Records a change inside a group: removed stood at pos, now insertedLength characters do.
    // Drops the steps that were undone. The caller asked Fits first.
    void Record(uint32_t pos, std::string_view removed, uint32_t insertedLength);
    // Undoes and forgets what the current group recorded, so that the text is as before the
    // group began. False when the text had no room (it is then unchanged since the last Record).
    [[nodiscard]] bool RollBackGroup(TUndoText& text);

    // Forgets every step; the saved state can no longer be reached.
    void Clear();
    // Forgets every step of a text that was just loaded or saved: this is the saved state.
    void Reset();
    // The text was saved as it stands now.
    void MarkSaved();
    [[nodiscard]] bool AtSavedPoint() const { return saved_ == static_cast<int64_t>(done_); }

    [[nodiscard]] bool CanUndo() const { return done_ > 0; }
    [[nodiscard]] bool CanRedo() const { return done_ < steps_.size(); }
    // Takes the last done step back (Redo: repeats the first undone step). sel gets the selection
    // to show: after an undo the one before the step, or the cursor behind the restored text when
    // nothing was selected; after a redo the one after the step. False when there is nothing to
    // do, the current group has recorded a change, or the text had no room (it is then as it
    // was).
    [[nodiscard]] bool Undo(TUndoText& text, TUndoSelection& sel);
    [[nodiscard]] bool Redo(TUndoText& text, TUndoSelection& sel);

    [[nodiscard]] size_t Steps() const { return steps_.size(); }
    [[nodiscard]] size_t DoneSteps() const { return done_; }
    [[nodiscard]] uint64_t Bytes() const { return bytes_; }

private:
    // Swaps the held text of edits first … last − 1 of step with the text, in reverse order when
    // backwards. On a failure the edits swapped so far are swapped back.
    bool Swap(TUndoStep& step, size_t first, size_t last, bool backwards, TUndoText& text);
    // Swap for edits that follow one another through the text (a replace-all): one pass.
    bool SwapInOnePass(TUndoStep& step, size_t first, size_t last, bool backwards, TUndoText& text);
    bool SwapOneByOne(TUndoStep& step, size_t first, size_t last, bool backwards, TUndoText& text);
    void DropRedoSteps();
    // Drops the oldest steps beyond the bound, never the one the open group records into.
    void Trim();

    uint64_t maxBytes_;
    size_t maxSteps_;
    std::deque<TUndoStep> steps_;
    // Steps done: steps_[0 … done_ − 1] can be undone, the rest redone.
    size_t done_ = 0;
    // done_ when the text was saved; −1 when that state is gone.
    int64_t saved_ = 0;
    uint64_t bytes_ = 0;
    // The last step may take the next typing.
    bool open_ = false;
    uint64_t lastMs_ = 0;

    int depth_ = 0;
    TEditKind groupKind_ = TEditKind::Other;
    TUndoSelection groupBefore_;
    // The step the group records into (an index into steps_) and its edit count at the start.
    bool groupHasStep_ = false;
    size_t groupFirstEdit_ = 0;
};

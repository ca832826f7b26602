// Undo and redo: every kind of change taken back and repeated against a plain string, grouping of
// typed characters, the history's bound, the saved state, and a change too large to record.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/undohistory.h"
#include "tests/editor/editortest.h"

namespace {

// Exercises the undo history on two levels: directly, through BeginGroup, Record and EndGroup on a
// plain string, and through an editor whose commands do the recording themselves. On the first
// level the string is altered by hand once a change is recorded, and Undo and Redo then reach it
// through its Replace, which one text can make fail on a chosen call. On the second level the
// editor's text is compared with a model string or a literal. The direct tests pass times in as
// plain numbers, so a pause needs no waiting.
uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

// A plain string as the text the history works on.
class TStringText : public TUndoText {
public:
    // The tests alter this directly when a change is first made; Undo and Redo are what go through
    // Replace.
    std::string Text;
    std::string Read(uint32_t pos, uint32_t length) const override {
        return Text.substr(pos, length);
    }
    bool Replace(uint32_t pos, uint32_t length, std::string_view text) override {
        Text.replace(pos, length, text);
        return true;
    }
};

// One change made through the history as an editor makes it: recorded, then carried out.
void Change(TUndoHistory& h, TStringText& t, uint32_t pos, uint32_t length, std::string_view text,
            TEditKind kind = TEditKind::Other, uint64_t ms = 0) {
    // The group opens with the selection as it stood before the change and closes with the one
    // after it; Undo hands back the first of these.
    h.BeginGroup(kind, {pos, pos + length, false}, ms);
    // Must come before the replacement, since the removed characters can be read only while they
    // are still in the text. Of the new text just the length is passed.
    h.Record(pos, t.Text.substr(pos, length), static_cast<uint32_t>(text.size()));
    t.Text.replace(pos, length, text);
    h.EndGroup({pos, pos, false}, ms);
}

// Each change is made once in the editor and once in the model with plain string calls, so the
// editor is never its own judge. The seed is fixed, so a failing change number comes up again in
// the next run.
TEST(UndoHistory, ARandomRunOfEveryKindOfChangeUndoesAndRedoesStepByStep) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    std::string model = "Hallo Welt\r\n> zitiert\r\nEnde";
    Load(ed, model);
    std::mt19937 rng(15);
    // Gives 0 to n with both ends included, so a change can also fall at the very end of the text.
    auto pick = [&](uint32_t n) { return n == 0 ? 0u : static_cast<uint32_t>(rng() % (n + 1)); };
    auto word = [&] {
        static const char* const kWords[] = {"a", "bc", "\r\n", " > ", "xyz", "", "Grüße", "\n"};
        return std::string(kWords[rng() % std::size(kWords)]);
    };
    // snapshots[k]: the text after k steps.
    std::vector<std::string> snapshots{model};
    for (int i = 0; i < 3000; ++i) {
        const uint32_t len = ed.BufLen();
        uint32_t a = pick(len), b = pick(len);
        // Puts the ends in order and limits the stretch to 40 bytes, so that deletions do not eat
        // up the text: 90 and 10 become 10 to 50. Positions count bytes and may fall inside a
        // character such as ü.
        if (a > b) std::swap(a, b);
        if (b - a > 40) b = a + 40;
        switch (rng() % 7) {
            case 0: {  // replace a selection
                const std::string w = word();
                ed.SetSelect(a, b, rng() % 2 == 0);
                ASSERT_TRUE(ed.InsertText(w, rng() % 2 == 0));
                model.replace(a, b - a, w);
                break;
            }
            case 1:  // delete a range around the cursor
                ed.SetCurPtr(a, 0);
                ed.DeleteRange(a, b);
                model.erase(a, b - a);
                break;
            case 2: {  // typing: several insertions at the cursor that may join into one step
                ed.SetCurPtr(a, 0);
                for (int k = 0; k < 3; ++k) {
                    // Every q gets a group of its own, as separate key presses would; joining them
                    // is left to the history.
                    TUndoGroup typing(ed, TEditKind::Typing);
                    ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view("q"), false));
                }
                model.insert(a, "qqq");
                break;
            }
            case 3:  // in-place change of a stretch
                ASSERT_TRUE(ed.MapRange(a, b, Upper));
                // Upper changes ASCII letters only, so the length stays the same and the bytes of
                // an ü pass through unchanged.
                for (uint32_t k = a; k < b; ++k) model[k] = static_cast<char>(Upper(model[k]));
                break;
            case 4: {  // a command of several changes in several places
                TUndoGroup group(ed);
                // The insertion makes the text one byte longer, so a and b remain valid, but it
                // can shift what lies between them. The model therefore has to insert first and
                // erase second as well.
                const uint32_t c = pick(ed.BufLen());
                ed.SetCurPtr(c, 0);
                ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view(">"), false));
                model.insert(c, ">");
                ed.SetSelect(a, b, false);
                ed.DeleteSelect();
                model.erase(a, b - a);
                break;
            }
            case 5:  // Backspaces, one step of their own
                ed.SetCurPtr(b, 0);
                for (int k = 0; k < 2 && ed.CurPtr() > 0; ++k) {
                    TUndoGroup deleting(ed, TEditKind::Deleting);
                    // Read anew each time round, because the deletion moves the cursor; the loop
                    // condition stops at the start of the text.
                    const uint32_t p = ed.CurPtr() - 1;
                    ed.DeleteRange(p, p + 1);
                    model.erase(p, 1);
                }
                break;
            default:  // a cursor move ends the typing before it
            {
                TUndoGroup move(ed);
                ed.SetCurPtr(a, 0);
                break;
            }
        }
        ASSERT_EQ(TextOf(ed), model) << "change " << i;
        // The list follows the number of steps: a new step adds an entry, while a change that
        // joined the last step, or changed nothing, overwrites the last entry. This relies on one
        // round adding at most one step, as any entry skipped here would stay an empty string.
        snapshots.resize(ed.UndoHistory().DoneSteps() + 1);
        snapshots.back() = model;
    }
    const size_t steps = ed.UndoHistory().DoneSteps();
    // Without a lower bound, a history that recorded little would let the loops below pass after
    // checking almost nothing.
    ASSERT_GT(steps, 1000u);
    // The last snapshot is the present text, so the first undo must lead to the one before it:
    // with 5 steps, k runs from 4 down to 0.
    for (size_t k = steps; k-- > 0;) {
        ed.Undo();
        ASSERT_EQ(TextOf(ed), snapshots[k]) << "undo to step " << k;
        ASSERT_TRUE(Invariants(ed)) << "undo to step " << k;
    }
    EXPECT_FALSE(ed.UndoAvailable());
    EXPECT_FALSE(ed.Modified()) << "back at the loaded text";
    for (size_t k = 1; k <= steps; ++k) {
        ed.Redo();
        ASSERT_EQ(TextOf(ed), snapshots[k]) << "redo to step " << k;
    }
    EXPECT_TRUE(Invariants(ed));
    EXPECT_FALSE(ed.RedoAvailable());
}

// A string text whose replacement number FailAt fails.
class TFailingText : public TStringText {
public:
    int Calls = 0;
    // Counted from 1 over the whole life of the text, as Calls is raised before the comparison; 0
    // therefore makes no call fail.
    int FailAt = 0;
    bool Replace(uint32_t pos, uint32_t length, std::string_view text) override {
        // The failing call is counted but leaves the text untouched, since && stops before the
        // real replacement.
        return ++Calls != FailAt && TStringText::Replace(pos, length, text);
    }
};

// All six changes form one group, so a single Undo or Redo needs several replacements, and one
// failing midway must not leave the text half changed.
TEST(UndoHistory, ChangesOneBehindTheOtherGoBackAndForthTogetherOrNotAtAll) {
    TUndoHistory h;
    TFailingText t;
    t.Text = "eins zwei drei vier fünf";
    const std::string before = t.Text;
    h.BeginGroup(TEditKind::Other, {0, 0, false}, 0);
    // Left to right, each at its place in the text the ones before left: growing, shrinking,
    // joining the one before, inserting.
    const struct {
        uint32_t Pos, Len;
        std::string_view Text;
    } changes[] = {{0, 4, "1"},     {2, 0, "++"}, {4, 1, ""},
                   {4, 4, "DREI!"}, {10, 0, "x"}, {16, 3, ""}};
    for (const auto& c : changes) {
        // Positions refer to the text as changed so far: after "eins" became "1", "zwei" starts at
        // 2 instead of 5, which is where "++" goes in.
        h.Record(c.Pos, t.Text.substr(c.Pos, c.Len), static_cast<uint32_t>(c.Text.size()));
        t.Text.replace(c.Pos, c.Len, c.Text);
    }
    h.EndGroup({0, 0, false}, 0);
    const std::string after = t.Text;
    ASSERT_EQ(after, "1 ++DREI!dxrei v fünf");
    TUndoSelection sel;
    // Lets the first replacement of the undo succeed and the second fail. For the text to equal
    // after again, the first has to be taken back, and the step must stay available for the next
    // Undo.
    t.FailAt = t.Calls + 2;
    EXPECT_FALSE(h.Undo(t, sel));
    EXPECT_EQ(t.Text, after);
    ASSERT_TRUE(h.Undo(t, sel));
    EXPECT_EQ(t.Text, before);
    // The same for Redo, this time with two replacements made before the failure.
    t.FailAt = t.Calls + 3;
    EXPECT_FALSE(h.Redo(t, sel));
    EXPECT_EQ(t.Text, before);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(h.Redo(t, sel));
        EXPECT_EQ(t.Text, after);
        ASSERT_TRUE(h.Undo(t, sel));
        EXPECT_EQ(t.Text, before);
    }
}

// The rows build on each other in one history, so their order and their times matter.
TEST(UndoHistory, TypingIsOneStepUntilAPauseAMoveOrAnotherKindOfChange) {
    TUndoHistory h;
    TStringText t;
    struct {
        const char* name;
        TEditKind kind;
        uint64_t ms;
        uint32_t pos;
        // The total number of steps after this row: an unchanged number means the change joined
        // the step before it. The fourth row comes exactly PauseMs after the third and already
        // starts a new step.
        size_t steps;
    } changes[] = {
        {"first character", TEditKind::Typing, 0, 0, 1},
        {"typed on", TEditKind::Typing, 500, 1, 1},
        {"typed on again", TEditKind::Typing, 1000, 2, 1},
        {"after a pause", TEditKind::Typing, 1000 + TUndoHistory::PauseMs, 3, 2},
        {"Backspace", TEditKind::Deleting, 3100, 3, 3},
        {"typing after it", TEditKind::Typing, 3200, 3, 4},
    };
    for (const auto& c : changes) {
        if (c.kind == TEditKind::Deleting)
            Change(h, t, c.pos, 1, "", c.kind, c.ms);
        else
            Change(h, t, c.pos, 0, "x", c.kind, c.ms);
        EXPECT_EQ(h.Steps(), c.steps) << c.name;
    }
    // A command that changes nothing (a cursor move) ends the typing too.
    h.BeginGroup(TEditKind::Other, {}, 3300);
    h.EndGroup({}, 3300);
    // It follows the last typed character by only 200 ms, at the next position, so the empty group
    // alone keeps the two apart.
    Change(h, t, 4, 0, "y", TEditKind::Typing, 3400);
    EXPECT_EQ(h.Steps(), 5u);
    EXPECT_EQ(t.Text, "xxxxy");
    TUndoSelection sel;
    // Takes back the y and the x typed after the Backspace. The next three undo the Backspace
    // ("xxxx"), the x after the pause ("xxx") and the first three characters together.
    ASSERT_TRUE(h.Undo(t, sel));
    ASSERT_TRUE(h.Undo(t, sel));
    EXPECT_EQ(t.Text, "xxx");
    ASSERT_TRUE(h.Undo(t, sel));
    ASSERT_TRUE(h.Undo(t, sel));
    ASSERT_TRUE(h.Undo(t, sel));
    EXPECT_EQ(t.Text, "") << "the first three characters were one step";
    // The selection from before the first character, not from before the last one that joined the
    // step.
    EXPECT_EQ(sel, (TUndoSelection{0, 0, false}));
}

TEST(UndoHistory, TheOldestStepsGoBeyondTheBoundOfStepsOrBytes) {
    {
        // Each letter goes in at the front, giving "edcba"; with three steps kept, undoing removes
        // e, d and c and leaves "ba".
        TUndoHistory h(TUndoHistory::DefaultMaxBytes, 3);
        TStringText t;
        for (char c : std::string("abcde")) Change(h, t, 0, 0, std::string(1, c));
        EXPECT_EQ(h.Steps(), 3u);
        TUndoSelection sel;
        while (h.Undo(t, sel)) {
        }
        EXPECT_EQ(t.Text, "ba") << "only the last three steps are kept";
        EXPECT_FALSE(h.AtSavedPoint()) << "the saved state went with the first step";
    }
    {
        TUndoHistory h(4096, 100);
        TStringText t;
        t.Text = std::string(10000, 'x');
        // Each deletion keeps 1000 characters: four of them fill the bound.
        for (int i = 0; i < 6; ++i) Change(h, t, 0, 1000, "");
        EXPECT_LE(h.Bytes(), 4096u);
        // The bookkeeping of a step counts as well: four times 1000 characters would be under
        // 4096, yet only three steps remain. Undoing these brings the 4000 characters left back to
        // 7000.
        EXPECT_EQ(h.Steps(), 3u);
        TUndoSelection sel;
        while (h.Undo(t, sel)) {
        }
        EXPECT_EQ(t.Text.size(), 7000u);
        EXPECT_FALSE(h.Fits(5000)) << "a step beyond the bound alone";
        // Holds although the history is already nearly full: the size is measured against the
        // bound itself, since older steps can make room.
        EXPECT_TRUE(h.Fits(1000));
    }
}

// Being modified depends on the distance to the saved state in either direction, not on whether
// there is anything to undo.
TEST(UndoHistory, UndoBackToTheSavedTextClearsTheModifiedMark) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    Load(ed, "Text");
    ed.SetCurPtr(4, 0);
    ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view(" eins"), false));
    EXPECT_TRUE(ed.Modified());
    // Marks "Text eins" as saved, one step after loading, so both one undo too many and the redone
    // " zwei" count as modified.
    ed.MarkSaved();
    ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view(" zwei"), false));
    EXPECT_TRUE(ed.Modified());
    ed.Undo();
    EXPECT_EQ(TextOf(ed), "Text eins");
    EXPECT_FALSE(ed.Modified()) << "as saved";
    ed.Undo();
    EXPECT_EQ(TextOf(ed), "Text");
    EXPECT_TRUE(ed.Modified()) << "older than the save";
    ed.Redo();
    EXPECT_FALSE(ed.Modified());
    ed.Redo();
    EXPECT_TRUE(ed.Modified());

    // After an undo behind the save, a new change makes the saved state unreachable.
    ed.Undo();
    ed.Undo();
    ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view("!"), false));
    EXPECT_FALSE(ed.RedoAvailable()) << "the undone steps went";
    ed.Undo();
    EXPECT_EQ(TextOf(ed), "Text");
    // The saved "Text eins" was among the undone steps that the "!" displaced, so no undo or redo
    // leads to it any more.
    EXPECT_TRUE(ed.Modified());
}

TEST(UndoHistory, ASelectionComesBackWithTheUndoneChange) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    // The braces mark the selection and true puts the cursor at its start, which is why 2 is
    // expected after the undo.
    LoadMarked(ed, "ab{cd}ef", true);
    ed.DeleteSelect();
    EXPECT_EQ(TextOf(ed), "abef");
    ed.Undo();
    EXPECT_EQ(TextOf(ed), "abcdef");
    EXPECT_EQ(ed.SelStart(), 2u);
    EXPECT_EQ(ed.SelEnd(), 4u);
    EXPECT_EQ(ed.CurPtr(), 2u) << "the cursor at the end it was at";
    ed.Redo();
    EXPECT_EQ(Picture(ed), "ab|ef");
}

TEST(UndoHistory, AChangeTooLargeToUndoIsMadeOnlyWhenTheUserAgrees) {
    TDialogRecorder recorder;
    recorder.Answer = cmCancel;
    TGrowingEditor ed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, &recorder);
    Load(ed, std::string(3000, 'a'));
    // With 2048 bytes as the bound, replacing the 3000 characters cannot be recorded, while the
    // short insertions can.
    ed.SetUndoHistory(TUndoHistory(2048, 100));
    {
        // Refused in the middle of a command: what it changed before goes back too.
        TUndoGroup group(ed);
        ed.SetCurPtr(0, 0);
        ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view("neu"), false));
        ed.SetSelect(0, ed.BufLen(), false);
        EXPECT_FALSE(ed.InsertText(std::string_view("x"), false));
        ed.SetCurPtr(0, 0);
        // After the refusal the rest of the group is refused too, without a second question: the
        // recorder holds one code only.
        EXPECT_FALSE(ed.InsertTextAtCursor(std::string_view("y"), false)) << "the command stops";
    }
    EXPECT_EQ(recorder.Codes, std::vector<int>{edUndoTooLarge});
    EXPECT_EQ(TextOf(ed), std::string(3000, 'a'));
    EXPECT_FALSE(ed.Modified());
    EXPECT_TRUE(Invariants(ed));

    ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view("z"), false));
    // Agreeing carries out the change unrecorded. The step for "z" has to go with it, because its
    // position belongs to a text that can no longer be restored.
    recorder.Answer = cmOK;
    ed.SetSelect(0, ed.BufLen(), false);
    EXPECT_TRUE(ed.InsertText(std::string_view("x"), false));
    EXPECT_EQ(TextOf(ed), "x");
    EXPECT_FALSE(ed.UndoAvailable()) << "nothing before it can be undone either";
    ASSERT_TRUE(ed.InsertTextAtCursor(std::string_view("y"), false));
    EXPECT_TRUE(ed.UndoAvailable()) << "recording goes on after it";
}

TEST(UndoHistory, TheClipboardKeepsNoHistory) {
    TGrowingEditor clip(TRect(0, 0, 40, 10));
    clip.SetCanUndo(false);
    ASSERT_TRUE(clip.InsertText(std::string_view("abc"), false));
    EXPECT_FALSE(clip.UndoAvailable());
    EXPECT_EQ(clip.UndoHistory().Steps(), 0u);
    // With no steps kept, Undo must leave the text as it is.
    clip.Undo();
    EXPECT_EQ(TextOf(clip), "abc");
}

}  // namespace

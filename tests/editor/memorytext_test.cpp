// The text in memory that tool tests use in place of an editor: the same operations give the
// same text, selection, cursor and header block on it as on the editor view.
#include "tests/editor/memorytext.h"

#include <functional>

#include "editor/editorcommands.h"
#include "tests/editor/editortest.h"

namespace {

// The defaulted comparison covers every field, so a difference in a header offset or in a returned
// answer fails a case just as a different text does.
struct TState {
    std::string Text;
    uint32_t SelStart, SelEnd, CurPtr;
    bool Modified;
    uint32_t MarkedEnd, HeaderEnd, BodyStart;
    std::string Result;
    friend bool operator==(const TState&, const TState&) = default;
};

// Lets a failed comparison print both states in readable form. It stands in the same namespace as
// TState so that GoogleTest finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const TState& s) {
    return out << "\"" << s.Text << "\" sel " << s.SelStart << "-" << s.SelEnd << " cursor "
               << s.CurPtr << (s.Modified ? " modified" : "") << " header " << s.MarkedEnd << "/"
               << s.HeaderEnd << "/" << s.BodyStart << " results " << s.Result;
}

// Reads through the TEditableText interface alone, so the same function describes the editor view
// and the text in memory.
TState StateOf(const TEditableText& t, std::string result) {
    const TMailHeader& h = t.MailHeader();
    return {t.GetText(0, t.BufLen()),
            t.SelStart(),
            t.SelEnd(),
            t.CurPtr(),
            t.Modified(),
            h.MarkedEnd,
            h.End,
            h.BodyStart,
            std::move(result)};
}

// No expected values are written down: each case runs on an editor first, and the state it leaves
// is what the text in memory must reach. A new case needs only a marked text and operations that
// go through TEditableText.
TEST(MemoryText, ChangesTheTextAsTheEditorDoes) {
    using TOps = std::function<std::string(TEditableText&)>;
    const auto ok = [](bool b) { return std::string(b ? "t" : "f"); };
    const struct {
        const char* name;
        const char* marked;
        TOps ops;  // returns what the calls answered
    } cases[] = {
        {"replacing the selection", "ab{cd}ef",
         [&](TEditableText& t) { return ok(t.InsertText("XYZ", false)); }},
        {"replacing it and keeping the new text selected", "ab{cd}ef",
         [&](TEditableText& t) { return ok(t.InsertText("XYZ", true)); }},
        {"an empty insertion at a selection deletes it", "a{b\nc}d",
         [&](TEditableText& t) { return ok(t.InsertText("", false)); }},
        {"nothing inserted, nothing selected: unmodified", "ab{}c",
         [&](TEditableText& t) { return ok(t.InsertText("", false)); }},
        {"inserting at the cursor drops the selection", "a{bc}d",
         [&](TEditableText& t) { return ok(t.InsertTextAtCursor("--", false)); }},
        {"inserting at the cursor at the selection's start", "a{bc}d",
         [&](TEditableText& t) {
             // Loading leaves the cursor at the selection's end, so it is moved to the start
             // first. The dashes then go in at 1, giving "a--bcd" with 1 to 3 selected.
             t.SetSelect(t.SelStart(), t.SelEnd(), true);
             return ok(t.InsertTextAtCursor("--", true));
         }},
        {"a selection given backwards and beyond the end", "abc",
         [&](TEditableText& t) {
             t.SetSelect(99, 1, false);
             return std::string();
         }},
        {"extending from either end", "ab{cd}ef",
         [&](TEditableText& t) {
             t.SetCurPtr(1, smExtend);
             // The state between the two moves would be lost in the final comparison, so it is
             // returned as part of the result: "1-2" here, while the final selection is 2 to 6.
             std::string r = std::to_string(t.SelStart()) + "-" + std::to_string(t.SelEnd());
             t.SetCurPtr(6, smExtend);
             return r;
         }},
        {"moving the cursor drops the selection", "ab{cd}ef",
         [&](TEditableText& t) {
             t.SetCurPtr(3, 0);
             return std::string();
         }},
        {"mapping a range keeps the selection", "{abc}d",
         [&](TEditableText& t) {
             // The end 9 lies beyond the four characters and is clamped to 4, so "abcd" becomes
             // "aBCD" while 0 to 3 stays selected.
             return ok(t.MapRange(1, 9, [](uint8_t c) { return static_cast<uint8_t>(c - 32); }));
         }},
        {"a new line", "ab{}cd",
         [&](TEditableText& t) {
             t.NewLine();
             return std::string();
         }},
        {"a header block comes and goes with its empty line", "From: a\nTo: b\n{}Text",
         [&](TEditableText& t) {
             // Taken before the insertion, because the CR LF put in at 16 forms the empty line
             // that completes the block. The result thus holds the old header end and the compared
             // state the new one.
             std::string r = std::to_string(t.MailHeader().End);
             static_cast<void>(t.InsertTextAtCursor("\r\n", false));
             return r;
         }},
        {"marked lines before the block",
         "\x01"
         "a\nSubject: b\n{}Text",
         [&](TEditableText& t) { return ok(t.InsertTextAtCursor("\r\n", false)); }},
        {"marking the text changed", "abc",
         [&](TEditableText& t) {
             t.MarkModified();
             return std::string();
         }},
    };
    for (const auto& c : cases) {
        TGrowingEditor editor(TRect(0, 0, 40, 10));
        LoadMarked(editor, c.marked);
        std::string result = c.ops(editor);
        const TState expected = StateOf(editor, result);
        // Wherever the gap of the text in memory stands, the outcome is the same.
        const TMarked m = ParseMarked(c.marked);
        // The bound is inclusive because the gap may also stand behind the last byte. Each
        // position gets a fresh text, since the operations change it.
        for (uint32_t gap = 0; gap <= m.Text.size(); ++gap) {
            TMemoryText text;
            text.LoadMarked(c.marked);
            // Loading puts the gap at 0, so it can be moved only afterwards.
            text.MoveGap(gap);
            result = c.ops(text);
            EXPECT_EQ(StateOf(text, result), expected) << c.name << ", gap at " << gap;
        }
    }
}

TEST(MemoryText, KeepsEachStepToTakeItBack) {
    TMemoryText text("eins");
    text.SetCurPtr(4, 0);
    ASSERT_TRUE(text.InsertTextAtCursor(" zwei", false));
    {
        TUndoGroup group(text);
        ASSERT_TRUE(text.InsertTextAtCursor(" drei", false));
        {
            // Ending the inner group brings the depth from 2 to 1, which keeps the step open. The
            // replacement that follows it therefore still belongs to the outer group's step.
            TUndoGroup inner(text);
            text.NewLine();
        }
        text.SetSelect(0, 4, false);
        ASSERT_TRUE(text.InsertText("EINS", false));
    }
    {
        // A group that only moves the cursor never reaches OpenStep, so the count below stays at
        // 2: the insertion of " zwei" and the first group.
        TUndoGroup nothing(text);
        text.SetCurPtr(0, 0);
    }
    EXPECT_EQ(text.Picture(), "|EINS zwei drei\n");
    ASSERT_EQ(text.UndoSteps(), 2u);
    // Takes back the insertion, the new line and the capitals together and puts the cursor where
    // it stood before the group, at 9.
    text.Undo();
    EXPECT_EQ(text.Picture(), "eins zwei|");
    text.Undo();
    EXPECT_EQ(text.Picture(), "eins|");
    EXPECT_EQ(text.UndoSteps(), 0u);
}

TEST(MemoryText, WithoutRoomAChangeFailsAsInTheEditor) {
    TDialogRecorder recorder;
    TMemoryText text("abc", &recorder);
    text.Room = 4;
    text.SetSelect(1, 2, true);
    // Replacing one of three bytes by three needs 3 − 1 + 3 = 5, one more than Room. The selection
    // collapses to the cursor, which SetSelect had put at its start, 1.
    EXPECT_FALSE(text.InsertText("xyz", false));
    EXPECT_EQ(text.Text(), "abc");
    EXPECT_EQ(text.SelStart(), 1u);
    EXPECT_FALSE(text.HasSelection());
    EXPECT_FALSE(text.Modified());
    EXPECT_EQ(text.UndoSteps(), 0u);
    EXPECT_EQ(recorder.Codes, (std::vector<int>{edOutOfMemory}));
    // With nothing selected any more this needs 3 + 1 = 4, exactly Room, and is accepted. The b
    // that was selected before the failure survives.
    EXPECT_TRUE(text.InsertText("x", false));
    EXPECT_EQ(text.Picture(), "ax|bc");
}

}  // namespace

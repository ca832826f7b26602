// The buffer interface of the editor: the text model, the line and word steps, and changes.
#include <random>

#include "editor/quotedline.h"
#include "tests/editor/editortest.h"

namespace {

// Checks the editor's text buffer through positions, which are byte offsets into the text. The
// early tests load short texts and compare the step functions with tables of expected offsets,
// where a line ends at a CR and an LF belongs to the break only directly after one. The later
// tests select, insert, delete and move the gap, then compare the content through TextOf and the
// internal state through Invariants. Most share the fixture's growing editor, and loading a text
// gives a case its starting point; the last test builds an editor with a fixed block to make an
// insertion fail.
class BufferTest : public ::testing::Test {
protected:
    TGrowingEditor ed{TRect(0, 0, 40, 10)};
    void Set(std::string_view text) { Load(ed, text); }
};

// One case: the step function is called with p on the given text and must return expected. The
// name appears in the failure message.
struct TStep {
    const char* name;
    const char* text;
    uint32_t p;
    uint32_t expected;
};

using TStepFn = uint32_t (TEditableText::*)(uint32_t) const;

// Takes the step function as a member pointer, so one loop serves them all. The text is loaded
// anew for each case, which keeps the cases independent of their order.
void RunSteps(TGrowingEditor& ed, TStepFn fn, std::initializer_list<TStep> cases) {
    const TEditableText& text = ed;
    for (const TStep& c : cases) {
        Load(ed, c.text);
        EXPECT_EQ((text.*fn)(c.p), c.expected) << c.name;
    }
}

TEST_F(BufferTest, LineStartSkipsOnlyTheLfOfACrLfPair) {
    // In "a\r\n\nb" the CR at 1 and the LF at 2 form the break, so the line of b starts at 3 with
    // the second LF as its first character.
    RunSteps(ed, &TEditableText::LineStart,
             {
                 {"after CR LF", "ab\r\ncd", 5, 4},
                 {"at the start of the text", "abc", 0, 0},
                 {"a lone LF at the text start is text", "\nab", 2, 0},
                 {"a lone LF inside a line is text", "a\nb", 3, 0},
                 {"a lone CR ends a line", "a\rb", 3, 2},
                 {"the second LF of CR LF LF is text", "a\r\n\nb", 5, 3},
                 {"the empty last line after CR LF", "ab\r\n", 4, 4},
             });
}

TEST_F(BufferTest, LineEndIsTheNextCrOrTheEnd) {
    RunSteps(ed, &TEditableText::LineEnd,
             {
                 {"first line", "ab\r\ncd", 0, 2},
                 {"last line", "ab\r\ncd", 4, 6},
                 {"a lone LF does not end a line", "a\nb", 0, 3},
                 {"at the end", "ab", 2, 2},
             });
}

TEST_F(BufferTest, CharacterStepsTakeACrLfPairAtOnce) {
    // The CR at the very end has no character after it, so the step must give 2, the text's
    // length, and not 3.
    RunSteps(ed, &TEditableText::NextChar,
             {
                 {"over CR LF", "a\r\nb", 1, 3},
                 {"a lone CR", "a\rb", 1, 2},
                 {"a lone LF", "a\nb", 1, 2},
                 {"a CR at the very end", "a\r", 1, 2},
                 {"at the end", "ab", 2, 2},
             });
    RunSteps(ed, &TEditableText::PrevChar,
             {
                 {"back over CR LF", "a\r\nb", 3, 1},
                 {"back over CR LF at the start", "\r\nx", 2, 0},
                 {"a lone LF", "a\nb", 2, 1},
                 {"a lone LF at the start", "\nx", 1, 0},
                 {"at the start", "ab", 0, 0},
             });
}

TEST_F(BufferTest, LineStepsEndAtTheTextEnds) {
    RunSteps(ed, &TEditableText::NextLine,
             {
                 {"from the middle of a line", "ab\r\ncd\r\nef", 1, 4},
                 {"from the last line", "ab\r\ncd\r\nef", 9, 10},
                 {"onto the empty last line", "ab\r\n", 0, 4},
             });
    // From inside a line the step goes only to that line's start, 5 to 4; from a line start it
    // goes to the line before, 4 to 0.
    RunSteps(ed, &TEditableText::PrevLine,
             {
                 {"from the start of the second line", "ab\r\ncd", 4, 0},
                 {"from inside a line: its own start", "ab\r\ncd", 5, 4},
                 {"from the first line", "ab\r\ncd", 1, 0},
                 {"from the empty last line", "ab\r\n", 4, 0},
             });
}

// Letters of every script belong to words, with their marks; digits, the underscore, the comma
// and the hyphen do not.
TEST_F(BufferTest, WordStepsTreatEveryLetterAsLetter) {
    // G0 r1 ö2 ß4 e6 ,7 M9 a10 ß11 -13 B14 … 1 19, _21 x22, end 23
    Set("Größe, Maß-Band 12_x");
    // A step lands on the first letter of the next word, or at the text end. From 14 it passes
    // "Band 12_" and stops at the x, 22.
    const std::pair<uint32_t, uint32_t> next[] = {{0, 9}, {9, 14}, {14, 22}, {22, 23}, {23, 23}};
    for (auto [p, expected] : next) EXPECT_EQ(ed.NextWord(p), expected) << "NextWord from " << p;
    const std::pair<uint32_t, uint32_t> prev[] = {{23, 22}, {22, 14}, {14, 9}, {9, 0}, {4, 0}};
    for (auto [p, expected] : prev) EXPECT_EQ(ed.PrevWord(p), expected) << "PrevWord from " << p;
    // Cafe\u0301 0, Łukasz 7, 東京 15, end 21
    Set("Cafe\xCC\x81 Łukasz 東京");
    // The combining accent takes bytes 4 and 5 and belongs to the word, so the step passes it and
    // the space at 6 and stops at 7.
    EXPECT_EQ(ed.NextWord(0), 7u);
    EXPECT_EQ(ed.NextWord(7), 15u);
    EXPECT_EQ(ed.PrevWord(21), 15u);
    EXPECT_EQ(ed.PrevWord(15), 7u);
    EXPECT_EQ(ed.PrevWord(7), 0u);
}

TEST_F(BufferTest, LineMoveKeepsTheColumnAndStopsAtTheEdges) {
    // eins 0-3, CR LF 4-5, "zwei zwei" 6-14, CR LF 15-16, drei 17-20, end 21
    Set("eins\r\nzwei zwei\r\ndrei");
    // The column is the distance from the line start. Position 13 is column 7 of the second line;
    // "drei" has four characters, so the move ends at 21. Moves beyond the first or last line end
    // at 0 or 21, whatever the column was.
    struct {
        const char* name;
        uint32_t p;
        int64_t count;
        uint32_t expected;
    } cases[] = {
        {"down keeps the column", 2, 1, 8},
        {"down onto a shorter line ends at its end", 13, 1, 21},
        {"down from the last line ends at the text end", 18, 1, 21},
        {"up from the first line ends at its start", 3, -1, 0},
        {"up two lines", 19, -2, 2},
        {"far down", 0, 100, 21},
        {"far up", 20, -100, 0},
        {"no move", 9, 0, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(ed.LineMove(c.p, c.count), c.expected) << c.name;
}

TEST_F(BufferTest, CharPtrStopsBeforeACrAndAtTheEnd) {
    // The column is counted from p and not from the line start: in "abcdef" two columns from 1
    // give 3.
    struct {
        const char* name;
        const char* text;
        uint32_t p;
        int64_t column;
        uint32_t expected;
    } cases[] = {
        {"before the CR", "ab\r\ncd", 0, 5, 2}, {"at the end", "abc", 1, 10, 3},
        {"within the line", "abcdef", 1, 2, 3}, {"a lone LF is a column", "a\nbc", 0, 2, 2},
        {"a tab is a column", "\tx", 0, 1, 1},
    };
    for (const auto& c : cases) {
        Set(c.text);
        EXPECT_EQ(ed.CharPtr(c.p, c.column), c.expected) << c.name;
    }
}

TEST_F(BufferTest, EmptyTextHasOneLineAndSpacesBeyondItsEnd) {
    Set("");
    EXPECT_EQ(ed.Limit().Y, 1u);
    EXPECT_EQ(ed.BufChar(0), ' ');
    Set("a\rb\r\nc");
    EXPECT_EQ(ed.Limit().Y, 3u);
    EXPECT_EQ(ed.BufChar(6), ' ');
    // Counts breaks, not lines: the lone CR at 1 and the pair at 3 and 4 make two. A zero or
    // negative length counts none.
    EXPECT_EQ(ed.CountLines(0, 6), 2u);
    EXPECT_EQ(ed.CountLines(2, 0), 0u);
    EXPECT_EQ(ed.CountLines(2, -5), 0u);
}

TEST_F(BufferTest, ScanCharFindsTheSameWhereverTheGapIs) {
    const std::string text = ">a\r\nb>c\r>";
    const auto n = static_cast<uint32_t>(text.size());
    Set(text);
    // The gap visits every position, both ends included. Moving it must not change any logical
    // offset, so the same expected values hold throughout.
    for (uint32_t gap = 0; gap <= n; ++gap) {
        ed.Storage().MoveGap(gap);
        for (uint32_t from = 0; from < n; ++from) {
            for (uint32_t to = 0; to < n; ++to) {
                int64_t expected = -1;
                if (from <= to) {
                    for (uint32_t i = from; i <= to && expected < 0; ++i)
                        if (text[i] == '>') expected = i;
                } else {
                    // Backward search includes both ends as well. The test runs before the
                    // decrement, so the body sees from down to to, and the unsigned index ends the
                    // loop properly even when to is 0.
                    for (uint32_t i = from + 1; i-- > to && expected < 0;)
                        if (text[i] == '>') expected = i;
                }
                ASSERT_EQ(ed.ScanChar('>', from, to), expected)
                    << "gap " << gap << ", " << from << " to " << to;
            }
        }
    }
}

TEST_F(BufferTest, HoldsQuoteMarkSearchesOnlyAProperStretch) {
    Set("ab>cd");
    int64_t pos = 99;
    EXPECT_TRUE(HoldsQuoteMark(ed, 0, 4, pos));
    EXPECT_EQ(pos, 2);
    EXPECT_TRUE(HoldsQuoteMark(ed, 1, 1000, pos)) << "to is lowered to the last character";
    EXPECT_FALSE(HoldsQuoteMark(ed, 2, 2, pos)) << "from = to is not searched";
    // The position tells the two failures apart: a stretch that is not searched gives 0, a search
    // in vain gives -1.
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(HoldsQuoteMark(ed, 9, 20, pos)) << "from beyond the text";
    EXPECT_FALSE(HoldsQuoteMark(ed, 3, 4, pos));
    EXPECT_EQ(pos, -1);
}

TEST_F(BufferTest, InsertTextAtCursorDropsTheSelectionWhileInsertTextReplacesIt) {
    Set("Hallo Welt");
    // With false the cursor stands at the end of the selection, 5, which is where the "!" goes.
    // "Hallo" stays, merely unselected.
    ed.SetSelect(0, 5, false);
    ASSERT_TRUE(ed.InsertTextAtCursor("!", 1, false));
    EXPECT_EQ(TextOf(ed), "Hallo! Welt");
    EXPECT_FALSE(ed.HasSelection());
    EXPECT_EQ(ed.CurPtr(), 6u);
    ed.SetSelect(7, 11, true);
    // The last argument asks for the inserted text to be selected, hence 7 to 11 afterwards.
    ASSERT_TRUE(ed.InsertText("Mail", 4, true));
    EXPECT_EQ(TextOf(ed), "Hallo! Mail");
    EXPECT_EQ(ed.SelStart(), 7u);
    EXPECT_EQ(ed.SelEnd(), 11u);
    EXPECT_TRUE(ed.Modified());
    EXPECT_TRUE(Invariants(ed));
}

TEST_F(BufferTest, InsertingIntoTheClipboardLeavesTheTextSelectedAndUnmodified) {
    TEditorContext context;
    TGrowingEditor clip{TRect(0, 0, 10, 3), nullptr, nullptr, nullptr, &context};
    // This assignment makes clip the clipboard, so it must come before InsertFrom. The context is
    // declared first so that it outlives clip, which clears this pointer when it is destroyed.
    context.Clipboard = &clip;
    Set("eins zwei drei");
    ed.SetSelect(5, 9, false);
    ASSERT_TRUE(clip.InsertFrom(&ed));
    EXPECT_EQ(TextOf(clip), "zwei");
    EXPECT_EQ(clip.SelStart(), 0u);
    EXPECT_EQ(clip.SelEnd(), 4u);
    EXPECT_FALSE(clip.Modified());
}

// A file editor's block after a cursor move is the text rounded up to 4 KB: a text of exactly
// 8192 characters has no gap, and the next character grows the block by 4096.
TEST_F(BufferTest, TheBlockIsRefittedAfterACursorMove) {
    Set(std::string(8192, 'x'));
    ed.SetCurPtr(100, 0);
    EXPECT_EQ(ed.BufSize(), 8192u);
    EXPECT_EQ(ed.GapLen(), 0u);
    ASSERT_TRUE(ed.InsertTextAtCursor("y", 1, false));
    EXPECT_EQ(ed.BufSize(), 12288u);
    // Leaves 8193 - 5000 = 3193 characters, which the cursor move below rounds up to a block of
    // 4096.
    ed.DeleteRange(0, 5000);
    ed.SetCurPtr(10, 0);
    EXPECT_EQ(ed.BufSize(), 4096u);
    EXPECT_TRUE(Invariants(ed));
}

TEST_F(BufferTest, GrowingBy70000CharactersKeepsPositionsAndLinesExact) {
    // 70 characters with the break, so 1000 pieces make 70000, more than 16 bits can count, and
    // any piece boundary is a multiple of 70.
    const std::string line = std::string(68, 'a') + "\r\n";
    Set("");
    for (int i = 0; i < 1000; ++i) {
        // Mostly at the end, every tenth piece near the start, so the gap travels too.
        if (i % 10 == 9)
            ed.SetCurPtr(70, 0);
        else
            ed.SetCurPtr(ed.BufLen(), 0);
        ASSERT_TRUE(ed.InsertTextAtCursor(line, false));
        ASSERT_TRUE(Invariants(ed)) << "after piece " << i;
    }
    EXPECT_EQ(ed.BufLen(), 70000u);
    EXPECT_EQ(ed.Limit().Y, 1001u);
    ed.SetCurPtr(ed.LineMove(0, 999), 0);
    EXPECT_EQ(ed.CurPtr(), 69930u);
    EXPECT_EQ(ed.CurPos().Y, 999u);
    EXPECT_EQ(ed.LineStart(69990), 69930u);
}

// Random edits against a plain string: the text and every invariant hold after each step.
TEST_F(BufferTest, RandomEditsKeepTheTextAndTheInvariants) {
    // Single CRs and LFs are among the pieces so that edits can join two characters into a pair or
    // split a pair apart.
    const char* pieces[] = {"a", "\r\n", "\r", "\n", "Zeile\r\n", "\r\n\r\n", "x\ry", ""};
    // The fixed seed gives the same sequence in each run, so a reported step can be reproduced.
    std::mt19937 rng(4711);
    std::string model;
    Set(model);
    for (int step = 0; step < 400; ++step) {
        // Picks from 0 to n inclusive, so the end of the text is a possible position too.
        auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % (n + 1)); };
        switch (rng() % 4) {
            case 0: {
                const std::string piece = pieces[rng() % std::size(pieces)];
                ed.SetCurPtr(pick(ed.BufLen()), 0);
                const uint32_t at = ed.CurPtr();
                ASSERT_TRUE(ed.InsertTextAtCursor(piece, false));
                model.insert(at, piece);
                break;
            }
            case 1: {
                uint32_t a = pick(ed.BufLen()), b = pick(ed.BufLen());
                // The cursor goes to either end at random; the deletion must come out the same.
                ed.SetSelect(std::min(a, b), std::max(a, b), rng() % 2 == 0);
                model.erase(std::min(a, b), std::max(a, b) - std::min(a, b));
                ed.DeleteSelect();
                break;
            }
            case 2: {
                const uint32_t at = pick(ed.BufLen());
                ed.SetCurPtr(at, 0);
                // Asked before anything is deleted, as the answer depends on the text at that
                // point. A CR LF pair goes as a whole, and at the text end nothing is removed.
                const uint32_t end = ed.NextChar(at);
                model.erase(at, end - at);
                ed.DeleteRange(at, end);
                break;
            }
            default:
                // Moves by -3 to 3 lines and extends the selection, so the next step may start
                // with text selected. The model stays as it is.
                ed.SetCurPtr(ed.LineMove(ed.CurPtr(), static_cast<int>(rng() % 7) - 3), smExtend);
                break;
        }
        ASSERT_EQ(TextOf(ed), model) << "step " << step;
        ASSERT_TRUE(Invariants(ed)) << "step " << step;
    }
}

TEST(BufferLimits, AFullBlockRefusesTheInsertionAndKeepsTheText) {
    TDialogRecorder dialogs;
    TTextEditor ed(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 16, dialogs);
    ASSERT_TRUE(ed.IsValid());
    ASSERT_TRUE(ed.InsertText("0123456789", 10, false));
    ed.SetSelect(2, 4, false);
    // Replacing two of ten characters by ten would need 18 in a block of 16. The refusal keeps the
    // text but drops the selection, which is why it is set again below; eight characters then fill
    // the block exactly.
    EXPECT_FALSE(ed.InsertText("abcdefghij", 10, false));
    EXPECT_EQ(dialogs.Codes, std::vector<int>{edOutOfMemory});
    EXPECT_EQ(TextOf(ed), "0123456789");
    EXPECT_FALSE(ed.HasSelection());
    EXPECT_EQ(ed.CurPtr(), 4u);
    EXPECT_TRUE(Invariants(ed));
    ed.SetSelect(2, 4, false);
    EXPECT_TRUE(ed.InsertText("abcdefgh", 8, false)) << "the selection's room counts";
    EXPECT_EQ(TextOf(ed), "01abcdefgh456789");
}

}  // namespace

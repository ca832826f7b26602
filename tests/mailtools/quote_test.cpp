// Quoting the marked lines: which lines get the prefix, where the cursor ends, undo.
#include "mailtools/quote.h"

#include "tests/editor/editortest.h"

namespace {

class QuoteTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each TEST_F, so no text, selection or undo step passes
    // from one test to the next. Cases looped over inside one test do share this editor and rely
    // on LoadMarked to replace what the case before left.
    TGrowingEditor ed{TRect(0, 0, 40, 10)};
};

TEST_F(QuoteTest, EveryLineBeginningBeforeTheSelectionEndGetsThePrefix) {
    std::string fifty = "{", fiftyQuoted;
    for (int i = 0; i < 50; ++i) {
        fifty += "zeile " + std::to_string(1000 + i) + "\n";
        // The cursor is expected behind the prefix of the last quoted line, hence the '|' only at
        // i == 49, in front of "zeile 1049". "Rest" begins exactly at the selection's end, not
        // before it, and so gets no prefix.
        fiftyQuoted += (i == 49 ? " > |zeile " : " > zeile ") + std::to_string(1000 + i) + "\n";
    }
    fifty += "}Rest";
    fiftyQuoted += "Rest";
    const struct {
        const char* name;
        std::string before;  // '{' … '}' selected
        std::string prefix;
        std::string after;  // '|' the cursor
    } cases[] = {
        {"whole lines, an empty and a quoted one", "{a\n\n> b\n}c", " > ", " > a\n > \n > |> b\nc"},
        {"a start inside a line", "ab{c\nde}f", " > ", " > abc\n > |def"},
        {"an end right behind a line's first character", "{ab\nc}d", " > ", " > ab\n > |cd"},
        {"to the end of a text ending in a line break", "{a\nb\n}", " > ", " > a\n > |b\n"},
        {"to the end of a text without one", "x\n{a\nb}", " > ", "x\n > a\n > |b"},
        {"header lines alike", "{\x01From: a\nText\n}", " > ", " > \x01From: a\n > |Text\n"},
        {"a custom prefix", "{eins\nzwei\n}", ">", ">eins\n>|zwei\n"},
        {"twenty characters in full", "{a\n}", "12345678901234567890", "12345678901234567890|a\n"},
        {"fifty lines", fifty, " > ", fiftyQuoted},
    };
    for (const auto& c : cases) {
        // Both directions of selecting must give the same text and the same final cursor: the
        // result depends on the marked range, not on which end the cursor stood at.
        for (bool cursorAtStart : {false, true}) {
            LoadMarked(ed, c.before, cursorAtStart);
            ASSERT_TRUE(QuoteLines(ed, c.prefix)) << c.name;
            EXPECT_EQ(Picture(ed), c.after) << c.name;
            EXPECT_FALSE(ed.HasSelection()) << c.name;
            EXPECT_TRUE(ed.Modified()) << c.name;
            EXPECT_TRUE(Invariants(ed)) << c.name;
        }
    }
}

// Found by fuzzing: a selection from the LF of a line break to the next character once read an
// empty list of lines.
TEST_F(QuoteTest, ASelectionStartingBetweenCrAndLfQuotesTheLineAfterIt) {
    Load(ed, "a\r\nb\r\n");
    // Offsets: 'a' 0, CR 1, LF 2, 'b' 3. The selection holds the LF alone, so the line of 'a'
    // stays bare although a start inside a line otherwise quotes that line, and the line beginning
    // at 3 gets the prefix.
    ed.SetSelect(2, 3, false);
    ASSERT_TRUE(QuoteLines(ed, " > "));
    const std::string text = ed.GetText(0, ed.BufLen());
    EXPECT_EQ(text, "a\r\n > b\r\n");
    EXPECT_FALSE(ed.HasSelection());
}

TEST_F(QuoteTest, AnEmptyPrefixOnlyDropsTheSelection) {
    LoadMarked(ed, "{a\nb}c");
    ASSERT_TRUE(QuoteLines(ed, ""));
    // The cursor still goes to where a prefix would end, here the start of the last marked line,
    // and not to the old selection end between 'b' and 'c'.
    EXPECT_EQ(Picture(ed), "a\n|bc");
    EXPECT_FALSE(ed.HasSelection());
    EXPECT_FALSE(ed.Modified());
}

TEST_F(QuoteTest, WithoutASelectionNothingHappens) {
    LoadMarked(ed, "ab{}c");
    // True means only that nothing failed; an empty selection is no error.
    ASSERT_TRUE(QuoteLines(ed, " > "));
    EXPECT_EQ(Picture(ed), "ab|c");
    EXPECT_FALSE(ed.Modified());
}

TEST_F(QuoteTest, UndoTakesTheWholeQuoteBackInOneStep) {
    LoadMarked(ed, "vorher\n{a\nb\n}nachher");
    const std::string original = TextOf(ed);
    ASSERT_TRUE(QuoteLines(ed, " > "));
    const std::string quoted = TextOf(ed);
    ed.SetCurPtr(0, 0);
    // A later insertion is needed to show where the quote's undo step ends: the first Undo may
    // take back "neu " alone, the second must remove both prefixes together.
    ASSERT_TRUE(ed.InsertText(std::string_view("neu "), false));
    ed.Undo();
    EXPECT_EQ(TextOf(ed), quoted);
    ed.Undo();
    EXPECT_EQ(TextOf(ed), original);
    EXPECT_FALSE(ed.UndoAvailable());
    EXPECT_FALSE(ed.Modified());
    EXPECT_TRUE(Invariants(ed));
}

TEST_F(QuoteTest, NoRoomLeavesTheTextAsItWas) {
    TDialogRecorder recorder;
    TTextEditor fixed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 8, recorder);
    ASSERT_TRUE(fixed.InsertText(std::string_view("a\r\nb\r\n"), false));
    fixed.SetSelect(0, fixed.BufLen(), false);
    // Six bytes of text and two prefixes of three make 12, more than the 8 given to the editor.
    EXPECT_FALSE(QuoteLines(fixed, " > "));
    EXPECT_EQ(TextOf(fixed), "a\r\nb\r\n");
    // Comparing the whole list also proves that the user is told once, not once per line, and that
    // the insertion above fitted without a message.
    EXPECT_EQ(recorder.Codes, (std::vector<int>{edOutOfMemory}));
    EXPECT_TRUE(Invariants(fixed));
}

// Quoting reads and changes the text through its interface alone: a text in memory, its gap
// anywhere, quotes as the editor does, in one step, with every Lock ended.
TEST(QuoteText, QuotesATextWithoutAViewWhereverItsGapStands) {
    const struct {
        const char* name;
        const char* before;  // '{' … '}' selected
        const char* after;   // '|' the cursor
    } cases[] = {
        {"whole lines", "{a\nb\n}c", " > a\n > |b\nc"},
        {"a start and an end inside lines", "ab{c\nd}e", " > abc\n > |de"},
        {"an empty line and a quoted one", "{\n> x}", " > \n > |> x"},
        {"umlauts around the gap", "{ä\nö}ü", " > ä\n > |öü"},
        {"a text ending in a line break", "x\n{y\n}", "x\n > |y\n"},
    };
    for (const auto& c : cases) {
        const std::string text = ParseMarked(c.before).Text;
        for (bool cursorAtStart : {false, true}) {
            // Gap positions count bytes, so the gap also lands inside characters and between CR
            // and LF. "ä\nö" with "ü" behind it is 2 + 2 + 2 + 2 = 8 bytes, which gives nine
            // positions, 0 to 8; at 1 the gap splits the "ä".
            for (uint32_t gap = 0; gap <= text.size(); ++gap) {
                TMemoryText t;
                t.LoadMarked(c.before, cursorAtStart);
                t.MoveGap(gap);
                const std::string original = t.Text();
                ASSERT_TRUE(QuoteLines(t, " > ")) << c.name;
                EXPECT_EQ(t.Picture(), c.after) << c.name << ", gap at " << gap;
                EXPECT_FALSE(t.HasSelection()) << c.name;
                EXPECT_TRUE(t.Modified()) << c.name;
                EXPECT_EQ(t.LockDepth(), 0) << c.name;
                // Must hold before the single Undo below can be expected to restore the original.
                ASSERT_EQ(t.UndoSteps(), 1u) << c.name;
                t.Undo();
                EXPECT_EQ(t.Text(), original) << c.name;
            }
        }
    }
}

TEST(QuoteText, ATextWithoutRoomStaysAsItWasAndTheUserIsTold) {
    TDialogRecorder recorder;
    TMemoryText t({}, &recorder);
    t.LoadMarked("{a\nb\n}");
    // Two prefixes do not fit, one would.
    t.Room = t.BufLen() + 5;
    // The text has 6 bytes and the room is 11: one prefix would reach 9, two need 12. The refusal
    // must therefore come from the total, since quoting line by line would leave the first line
    // changed.
    EXPECT_FALSE(QuoteLines(t, " > "));
    EXPECT_EQ(t.Text(), "a\r\nb\r\n");
    EXPECT_FALSE(t.Modified());
    EXPECT_EQ(t.UndoSteps(), 0u);
    // The failing path has to end its Lock as well.
    EXPECT_EQ(t.LockDepth(), 0);
    EXPECT_EQ(recorder.Codes, (std::vector<int>{edOutOfMemory}));
}

}  // namespace

// Searching and replacing: the sliding-window match with its case and whole-word rules, the
// search from the cursor, and the find and replace runs with their questions.
#include "editor/search.h"

#include <deque>

#include "tests/editor/editortest.h"

namespace {

// The match as the sliding window defines it, one window after the other.
int64_t NaiveFind(const std::string& text, uint32_t from, const std::string& find, bool cs) {
    // Only the letters a to z are folded, by 32 to their capitals; other bytes, such as German
    // letters, match only themselves. A case-sensitive search folds nothing.
    auto fold = [cs](char c) {
        return !cs && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    };
    // The size check must come first, since text.size() - find.size() is unsigned and would wrap
    // for a longer needle. An empty needle passes up to from == text.size() and fails one beyond.
    if (find.size() > text.size() || from > text.size() - find.size()) return -1;
    for (size_t i = from; i + find.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < find.size() && fold(text[i + k]) == fold(find[k])) ++k;
        if (k == find.size()) return static_cast<int64_t>(i);
    }
    return -1;
}

// Copies nothing, so the characters must outlive the span.
std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Each needle is tried with and without case, with the text split at each possible gap and from
// each start up to one past the end. Matches that straddle the split and starts outside the text
// are therefore compared too.
TEST(FindOccurrence, AgreesWithTheSlidingWindowWhereverTheGapIs) {
    // The search looks for a needle's least common character first (here '_', a digit, a
    // capital, 'q'), wherever it stands in the needle.
    const std::string text = Cp437("aAb Haus_1 hAUS ab\r\nxäÄ-aba_2 abab a Q_q");
    const char* finds[] = {"haus", "HAUS",   "ab",  "aba",    "a",  "\r\nx",    "Ä",
                           "ä",    "b a",    "s_1", "abab a", "zz", "a abab a", "Ab",
                           "_",    "a_2 ab", "1 h", "q_Q",    "aQ", "_2",       "xq"};
    for (const char* f : finds) {
        const std::string find = Cp437(f);
        for (bool cs : {true, false})
            for (size_t gap = 0; gap <= text.size(); ++gap)
                for (uint32_t from = 0; from <= text.size() + 1; ++from) {
                    // Cutting a view instead of the string avoids copies, so both spans point into
                    // text itself.
                    const std::string_view t(text);
                    ASSERT_EQ(FindOccurrence(Bytes(t.substr(0, gap)), Bytes(t.substr(gap)), from,
                                             find, cs),
                              NaiveFind(text, from, find, cs))
                        << "find \"" << f << "\" from " << from << ", gap at " << gap
                        << (cs ? ", case-sensitive" : "");
                }
    }
}

// The text is 3 bytes long over both parts. Position 2 lies in the second part, 3 is the end and
// still counts, and 4 is outside.
TEST(FindOccurrence, EmptyTextOccursAtTheStartOnlyInsideTheText) {
    EXPECT_EQ(FindOccurrence(Bytes("ab"), Bytes("c"), 2, "", false), 2);
    EXPECT_EQ(FindOccurrence(Bytes("ab"), Bytes("c"), 3, "", false), 3);
    EXPECT_EQ(FindOccurrence(Bytes("ab"), Bytes("c"), 4, "", false), -1);
}

// cursor and found count bytes of the UTF-8 text, so in "Ä ä" the ä stands at 3: two bytes for Ä
// and one for the space.
struct TSearchCase {
    const char* name;
    const char* text;  // UTF-8
    uint32_t cursor;
    const char* find;
    uint16_t opts;
    int64_t found;  // −1: none
};

class SearchTest : public ::testing::Test {
protected:
    // Declared before ed so that it is built earlier and destroyed later than the editor that is
    // given its address.
    TEditorContext context;
    TGrowingEditor ed{TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, &context};
    void Set(std::string_view text, uint32_t cursor) {
        Load(ed, text);
        ed.SetSelect(cursor, cursor, false);
    }
};

TEST_F(SearchTest, SelectsTheFirstMatchAfterTheCursorWithTheCursorBehindIt) {
    // The whole-word cases fix what counts as a neighbour: a letter, German ones included, spoils
    // a match, while a digit, hyphen, bracket, underscore or the edge of the text does not. A
    // spoiled candidate does not end the search: in "Hausaufgabe Gasthaus Haus." those at 0 and 16
    // are passed over for the one at 21.
    const TSearchCase cases[] = {
        {"without case finds capitals", "Das Haus", 0, "haus", 0, 4},
        {"without case finds all capitals", "Das HAUS", 0, "haus", 0, 4},
        {"with case", "Das Haus haus", 0, "haus", efCaseSensitive, 9},
        {"with case, none", "Das Haus", 0, "haus", efCaseSensitive, -1},
        {"ä does not find Ä", "Ä ä", 0, "ä", 0, 3},
        {"Ä does not find ä", "ä", 0, "Ä", 0, -1},
        {"match at the very end", "Das Haus", 1, "Haus", 0, 4},
        {"search text longer than the rest", "Das Haus", 5, "Haus", 0, -1},
        {"search text longer than the text", "Hau", 0, "Haus", 0, -1},
        {"never before the cursor", "Haus Haus", 1, "Haus", 0, 5},
        {"at the cursor", "Haus Haus", 5, "Haus", 0, 5},
        {"across a line break", "Ende\r\nAnfang", 0, "e\r\nA", 0, 3},
        {"whole word: Haus-Tür", "Haus-Tür", 0, "Haus", efWholeWordsOnly, 0},
        {"whole word: (Haus)", "(Haus)", 0, "Haus", efWholeWordsOnly, 1},
        {"whole word: digits are no letters", "Haus1 1Haus", 0, "Haus", efWholeWordsOnly, 0},
        {"whole word: after a digit", "Haus1 1Haus", 1, "Haus", efWholeWordsOnly, 7},
        {"whole word: not in Hausaufgabe", "Hausaufgabe", 0, "Haus", efWholeWordsOnly, -1},
        {"whole word: not in Gasthaus", "Gasthaus", 0, "haus", efWholeWordsOnly, -1},
        {"whole word: ß touches it", "ßHaus Hausä", 0, "Haus", efWholeWordsOnly, -1},
        {"whole word: the later whole one", "Hausaufgabe Gasthaus Haus.", 0, "Haus",
         efWholeWordsOnly, 21},
        {"whole word: at the end of the text", "Gasthaus Haus", 0, "Haus", efWholeWordsOnly, 9},
        {"whole word: underscore separates", "_Haus_", 0, "Haus", efWholeWordsOnly, 1},
    };
    for (const TSearchCase& c : cases) {
        // The needle is needed as a string because the expected end is found plus its length in
        // bytes.
        const std::string text = c.text, find = c.find;
        Set(text, c.cursor);
        const bool found = Search(ed, find, c.opts);
        EXPECT_EQ(found, c.found >= 0) << c.name;
        if (c.found >= 0) {
            EXPECT_EQ(ed.SelStart(), c.found) << c.name;
            EXPECT_EQ(ed.SelEnd(), c.found + find.size()) << c.name;
            EXPECT_EQ(ed.CurPtr(), ed.SelEnd()) << c.name;
        } else {
            // A search without a match must leave the cursor where it was, so the caller can go on
            // from there.
            EXPECT_EQ(ed.CurPtr(), c.cursor) << c.name;
            EXPECT_FALSE(ed.HasSelection()) << c.name;
        }
        EXPECT_TRUE(Invariants(ed)) << c.name;
    }
}

// An empty needle counts as found and selects nothing, so callers that repeat a search cannot rely
// on the cursor moving on.
TEST_F(SearchTest, EmptyTextMatchesAtTheCursor) {
    Set("abc", 2);
    EXPECT_TRUE(Search(ed, "", 0));
    EXPECT_EQ(ed.SelStart(), 2u);
    EXPECT_EQ(ed.SelEnd(), 2u);
}

TEST_F(SearchTest, FindsAMatchSeventyThousandCharactersAwayWithExactLines) {
    std::string text;
    // Each line is 10 bytes with its lone CR, so "Ziel" starts at 70000, beyond what 16 bits hold,
    // and in row 7000.
    for (int i = 0; i < 7000; ++i) text += "Zeile ...\r";
    text += "Ziel";
    // The lines behind the match give the view room to centre it; with the match in the last row
    // the end of the text could limit the scrolling.
    for (int i = 0; i < 20; ++i) text += "\rmehr";
    Set(text, 0);
    ASSERT_TRUE(Search(ed, "ziel", 0));
    EXPECT_EQ(ed.SelStart(), 70000u);
    EXPECT_EQ(ed.CurPos().Y, 7000u);
    EXPECT_EQ(ed.CurPos().X, 4);
    // Out of view, so the match's line comes to the middle of the view.
    EXPECT_EQ(ed.Delta().Y, 7000u - ed.Size.y / 2);
    EXPECT_TRUE(Invariants(ed));
}

TEST_F(SearchTest, FindsAMatchThatTheGapSplits) {
    Set("Der Zielort", 0);
    // The match covers 4 to 11, so two of its bytes lie before the gap and five behind it.
    ed.Storage().MoveGap(6);  // "Der Zi" | "elort"
    ASSERT_TRUE(Search(ed, "ZIELORT", 0));
    EXPECT_EQ(ed.SelStart(), 4u);
    EXPECT_EQ(ed.SelEnd(), 11u);
}

// The editor's questions, answered from a script; the find and replace dialogs fill their
// records as if the user had typed.
class ReplaceTest : public SearchTest {
protected:
    // At is filled only for the replace prompt and stays {0, 0} for other codes.
    struct TCall {
        int Code;
        TPoint At;
    };
    std::vector<TCall> calls;
    std::deque<uint16_t> answers;
    std::string dialogFind, dialogReplace;
    uint16_t dialogOptions = 0;

    ReplaceTest() {
        // Stands in for the user: it notes the call, fills the record of a find or replace dialog
        // and returns the next scripted answer. The lambda captures this, so it uses the members
        // as the test has set them by the time of the call.
        context.Dialog = [this](int code, const void* info) -> uint16_t {
            TCall call{code, {}};
            // What info points to depends on the code, so it may be read as a point only for this
            // one.
            if (code == edReplacePrompt) call.At = *static_cast<const TPoint*>(info);
            if (code == edFind) {
                // The record arrives as const void*, yet the dialog hands its input back through
                // it, hence the const_cast.
                auto* rec = static_cast<TFindDialogRec*>(const_cast<void*>(info));
                // Noted before the field is overwritten, so a test can check which text the dialog
                // was offered.
                seenFind = rec->Find.Str();
                rec->Find.Set(dialogFind);
                rec->Options = dialogOptions;
            }
            if (code == edReplace) {
                auto* rec = static_cast<TReplaceDialogRec*>(const_cast<void*>(info));
                seenFind = rec->Find.Str();
                rec->Find.Set(dialogFind);
                rec->Replace.Set(dialogReplace);
                rec->Options = dialogOptions;
            }
            calls.push_back(call);
            // Once the script runs out the answer is Cancel, so an unexpected question ends a run
            // instead of repeating it. Messages such as edSearchFailed need no scripted answer for
            // the same reason.
            if (answers.empty()) return cmCancel;
            const uint16_t a = answers.front();
            answers.pop_front();
            return a;
        };
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const TCall& c : calls) codes.push_back(c.Code);
        return codes;
    }
    // Sets what the dialogs would have set and starts the run directly, so calls holds only
    // questions and messages of the run itself.
    void Run(const std::string& find, const std::string& replace, uint16_t flags) {
        context.FindStr = find;
        context.ReplaceStr = replace;
        context.EditorFlags = flags;
        DoSearchReplace(ed);
    }
    std::string seenFind;
};

TEST_F(ReplaceTest, FindTakesTheDialogsTextAndOptionsAndDropsReplacing) {
    Set("Ein Haus, ein HAUS.", 0);
    context.FindStr = "alt";
    // The old flags and the dialog's options both ask for replacing, so the flags checked below
    // show that Find itself removes efDoReplace while it keeps efReplaceAll.
    context.EditorFlags = efDoReplace | efReplaceAll;
    dialogFind = "haus";
    dialogOptions = efDoReplace | efReplaceAll;
    answers = {cmOK};
    Find(ed);
    EXPECT_EQ(seenFind, "alt");
    EXPECT_EQ(context.FindStr, "haus");
    EXPECT_EQ(context.EditorFlags, efReplaceAll);
    EXPECT_EQ(ed.SelStart(), 4u);
    EXPECT_EQ(TextOf(ed), "Ein Haus, ein HAUS.");
    // Searching again goes on after the match and only finds.
    DoSearchReplace(ed);
    EXPECT_EQ(ed.SelStart(), 14u);
    // The search starts behind the second match, at 18, and finds nothing. It reports that and
    // leaves the match at 14 selected.
    DoSearchReplace(ed);
    EXPECT_EQ(Codes(), (std::vector<int>{edFind, edSearchFailed}));
    EXPECT_EQ(ed.SelStart(), 14u);
}

TEST_F(ReplaceTest, CancelledDialogsChangeNothing) {
    Set("Haus", 0);
    context.FindStr = "alt";
    dialogFind = "Haus";
    // The script writes "Haus" into the record even when it answers Cancel, so the unchanged
    // FindStr shows that the record is taken over only after OK.
    answers = {cmCancel, cmCancel};
    Find(ed);
    Replace(ed);
    EXPECT_EQ(context.FindStr, "alt");
    EXPECT_EQ(context.EditorFlags, efPromptOnReplace);
    EXPECT_EQ(Codes(), (std::vector<int>{edFind, edReplace}));
    EXPECT_FALSE(ed.HasSelection());
}

TEST_F(ReplaceTest, ReplaceAllWithPromptTakesYesNoAndCancel) {
    Set("a1 a2 a3 a4 a5", 0);
    dialogFind = "a";
    dialogReplace = "b";
    dialogOptions = efPromptOnReplace | efReplaceAll;
    // OK closes the dialog; the other four answer the prompts at a1 to a4. No leaves a2 and goes
    // on to a3, while Cancel at a4 ends the run before a5 is reached.
    answers = {cmOK, cmYes, cmNo, cmYes, cmCancel};
    Replace(ed);
    EXPECT_EQ(TextOf(ed), "b1 a2 b3 a4 a5");
    EXPECT_EQ(Codes(), (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt,
                                         edReplacePrompt, edReplacePrompt}));
    // efDoReplace was not among the dialog's options; Replace adds it, so a later search-again
    // replaces as well.
    EXPECT_EQ(context.EditorFlags, efPromptOnReplace | efReplaceAll | efDoReplace);
    EXPECT_EQ(context.ReplaceStr, "b");
    // Cancel leaves the fourth occurrence selected.
    EXPECT_EQ(ed.SelStart(), 9u);
    EXPECT_EQ(ed.SelEnd(), 10u);
    EXPECT_TRUE(Invariants(ed));
}

TEST_F(ReplaceTest, PromptGetsTheCursorsScreenPointBehindTheMatch) {
    Set("xx\r\nyy Haus", 0);
    // Answering No keeps the text as it is, so only the point handed to the prompt matters: "yy
    // Haus" is 7 characters long in row 1, which puts the cursor at {7, 1}.
    answers = {cmNo};
    Run("Haus", "Heim", efDoReplace | efPromptOnReplace);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].At.x, 7);
    EXPECT_EQ(calls[0].At.y, 1);
    EXPECT_EQ(TextOf(ed), "xx\r\nyy Haus");
}

TEST_F(ReplaceTest, ReplaceWithoutReplaceAllChangesOnlyTheNextOccurrence) {
    // The cursor stands at the second a, which counts as the next occurrence. The first one is
    // before it and stays.
    Set("a a a", 2);
    Run("a", "b", efDoReplace);
    EXPECT_EQ(TextOf(ed), "a b a");
    EXPECT_EQ(ed.CurPtr(), 3u);
    EXPECT_FALSE(ed.HasSelection());
    EXPECT_TRUE(calls.empty());
    // Search again after a replacement replaces again.
    DoSearchReplace(ed);
    EXPECT_EQ(TextOf(ed), "a b b");
}

// The search goes on behind the inserted text. If it went on inside it, the second a of each "aa"
// would match again and the run would never end.
TEST_F(ReplaceTest, ReplaceAllOfAByAaReplacesEachOldOneOnceAndEndsSilently) {
    Set("a ba\r\na", 0);
    Run("a", "aa", efDoReplace | efReplaceAll);
    EXPECT_EQ(TextOf(ed), "aa baa\r\naa");
    EXPECT_EQ(ed.CurPtr(), ed.BufLen());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Invariants(ed));
}

// An empty needle matches at the cursor again after each replacement, so a replace-all has to stop
// after one. With the cursor at 1, "abc" gains a single x.
TEST_F(ReplaceTest, ReplaceAllWithAnEmptySearchTextEnds) {
    Set("abc", 1);
    Run("", "x", efDoReplace | efReplaceAll);
    EXPECT_EQ(TextOf(ed), "axbc");
    answers = {cmNo};
    Run("", "x", efDoReplace | efReplaceAll | efPromptOnReplace);
    EXPECT_EQ(TextOf(ed), "axbc");
}

TEST_F(ReplaceTest, NothingFoundIsReportedExceptAtTheEndOfAReplaceAll) {
    Set("abc", 0);
    Run("z", "y", efDoReplace);
    Run("z", "y", 0);
    // efReplaceAll without efDoReplace is a plain search and reports a failure. Only the two flags
    // together end silently, because a replace-all regularly finishes by finding nothing more.
    Run("z", "y", efReplaceAll);
    EXPECT_EQ(Codes(), (std::vector<int>{edSearchFailed, edSearchFailed, edSearchFailed}));
    calls.clear();
    Run("z", "y", efDoReplace | efReplaceAll);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ReplaceTest, AFailedReplacementGoesOnWithTheNextOccurrence) {
    // This editor has a fixed block of 8 bytes. The text takes 5 and each replacement adds 2, so
    // the first brings it to 7 and the second would need 9.
    TTextEditor fixed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 8, context);
    const char text[] = "a a a";
    ASSERT_TRUE(fixed.InsertText(text, 5, false));
    fixed.SetSelect(0, 0, false);
    context.FindStr = "a";
    context.ReplaceStr = "bbb";
    context.EditorFlags = efDoReplace | efReplaceAll;
    DoSearchReplace(fixed);
    // Room for one longer replacement in the block of 8; the others are reported.
    EXPECT_EQ(TextOf(fixed), "bbb a a");
    // One message for each of the two refused replacements shows that the run passes over an
    // occurrence it could not replace, even though the scripted dialog answers Cancel.
    EXPECT_EQ(Codes(), (std::vector<int>{edOutOfMemory, edOutOfMemory}));
    EXPECT_TRUE(Invariants(fixed));
}

struct TReplaceAllCase {
    const char* name;
    const char* text;  // UTF-8
    uint32_t cursor;
    const char* find;
    const char* replace;
    uint16_t opts;
};

// What one replace-all leaves: the text and selection, then after Undo and after Redo.
struct TReplaceAllResult {
    // The comparison takes in the selections after Undo and Redo and the number of steps, so two
    // ways of replacing must also agree in their undo history.
    std::string Text, Undone, Redone;
    uint32_t SelStart = 0, SelEnd = 0, CurPtr = 0;
    uint32_t UndoneStart = 0, UndoneEnd = 0, RedoneStart = 0, RedoneEnd = 0;
    size_t Steps = 0;
    bool operator==(const TReplaceAllResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TReplaceAllResult& r) {
    return out << "\"" << r.Text << "\" sel " << r.SelStart << "-" << r.SelEnd << " cursor "
               << r.CurPtr << ", undone \"" << r.Undone << "\" " << r.UndoneStart << "-"
               << r.UndoneEnd << ", redone \"" << r.Redone << "\" " << r.RedoneStart << "-"
               << r.RedoneEnd << ", " << r.Steps << " steps";
}

class ReplaceAllTest : public ReplaceTest {
protected:
    // Runs a replace-all as a command does (one undo group), the gap at gapAt; with prompt, every
    // question is answered Yes, which replaces one occurrence after the other.
    TReplaceAllResult RunAll(const TReplaceAllCase& c, uint32_t gapAt, bool prompt) {
        // The order matters: the gap is moved after loading, the cursor is set from the case, and
        // the history is cleared last so that Steps counts this run alone.
        Set(c.text, 0);
        ed.Storage().MoveGap(std::min<uint32_t>(gapAt, ed.BufLen()));
        ed.SetSelect(c.cursor, c.cursor, false);
        ed.ClearUndo();
        calls.clear();
        // More Yes answers than any case has occurrences, so the Cancel given by an empty script
        // never cuts a run short. They are assigned anew because a run without prompt leaves them
        // unused.
        answers.assign(200, cmYes);
        context.FindStr = c.find;
        context.ReplaceStr = c.replace;
        context.EditorFlags = static_cast<uint16_t>(c.opts | efDoReplace | efReplaceAll |
                                                    (prompt ? efPromptOnReplace : 0));
        {
            // The group has to end before the steps are counted and Undo is called, hence the
            // block of its own.
            TUndoGroup group(ed);
            DoSearchReplace(ed);
        }
        EXPECT_TRUE(Invariants(ed)) << c.name;
        TReplaceAllResult r;
        r.Text = TextOf(ed);
        r.SelStart = ed.SelStart();
        r.SelEnd = ed.SelEnd();
        r.CurPtr = ed.CurPtr();
        r.Steps = ed.UndoHistory().Steps();
        ed.Undo();
        EXPECT_TRUE(Invariants(ed)) << c.name;
        r.Undone = TextOf(ed);
        r.UndoneStart = ed.SelStart();
        r.UndoneEnd = ed.SelEnd();
        ed.Redo();
        EXPECT_TRUE(Invariants(ed)) << c.name;
        r.Redone = TextOf(ed);
        r.RedoneStart = ed.SelStart();
        r.RedoneEnd = ed.SelEnd();
        return r;
    }
};

// The prompted run, which replaces one occurrence at a time, serves as the model, and the run
// without questions must leave the same result. Expected texts are therefore not listed. For
// example, "aaaaa" with "aa" replaced by "b" becomes "bba", because the search goes on behind each
// replacement.
TEST_F(ReplaceAllTest, WithoutPromptEndsAsReplacingOneOccurrenceAfterTheOtherDoes) {
    const uint16_t cs = efCaseSensitive, ww = efWholeWordsOnly;
    // The whole-word cases on "-- " turn on the left neighbour. Once the first '-' has become x,
    // the second stands behind a letter and is no whole word any more, though in the old text it
    // stood behind a '-'. A single pass must therefore judge the neighbour by the text as already
    // replaced.
    const TReplaceAllCase cases[] = {
        {"each old one once", "a ba\r\na", 0, "a", "aa", 0},
        {"without case", "Haus haus HAUS hAuS", 0, "haus", "Heim", 0},
        {"with case", "Haus haus HAUS hAuS", 0, "haus", "Heim", cs},
        {"a letter absent in one case", "XYZ XYZ xyz", 0, "xyz", "ab", 0},
        {"from the cursor on", "a a a a", 3, "a", "b", 0},
        {"overlapping occurrences", "aaaaa", 0, "aa", "b", 0},
        {"replacement holding the search text", "ab ab abab", 0, "ab", "xab", cs},
        {"replacement ending as the search text begins", "bab", 0, "b", "ab", cs},
        {"empty replacement", "a-b--c-", 0, "-", "", 0},
        {"line breaks removed", "eins\r\nzwei\r\n\r\ndrei", 0, "\r\n", " ", 0},
        {"line breaks added", "eins zwei drei", 0, " ", "\r\n", 0},
        {"German letters match only themselves", "Straße straße STRASSE Ä ä", 0, "straße", "Weg",
         0},
        {"capital umlaut", "Äpfel äpfel", 0, "Ä", "Ae", 0},
        {"multi-byte replacement", "Strasse strasse", 0, "ss", "ß", 0},
        {"whole words", "Haus Hausaufgabe Gasthaus (Haus) Haus-Tür Haus1 Häus Hausä ßHaus", 0,
         "Haus", "Heim", cs | ww},
        {"whole words without case", "haus Haus HAUSE", 0, "HAUS", "x", ww},
        {"whole words behind a replacement", "-- ", 0, "-", "x", ww},
        {"whole words behind a replaced German letter", "-- ", 0, "-", "ä", ww},
        {"whole words behind a replaced letter with its mark", "-- ", 0, "-", "e\u0301", ww},
        {"whole words behind an empty replacement", "-- a", 0, "-", "", ww},
        {"whole words behind German letters of the text", "ä-b ä- -", 0, "-", "x", ww},
        {"whole words right at the start", "ab ab", 0, "ab", "", ww},
        {"nothing found", "abc", 0, "z", "y", 0},
        {"the last character", "abc", 0, "c", "CC", 0},
    };
    for (const TReplaceAllCase& c : cases) {
        const auto length = static_cast<uint32_t>(std::string_view(c.text).size());
        // The gap is put at the start, in the middle and at the end, so that occurrences lie
        // behind it, around it and before it.
        for (uint32_t gapAt : {0u, length / 2, length}) {
            const TReplaceAllResult loop = RunAll(c, gapAt, true);
            const TReplaceAllResult once = RunAll(c, gapAt, false);
            EXPECT_EQ(once, loop) << c.name << ", gap at " << gapAt;
            // RunAll clears the calls first, so this looks at the second run alone, which must not
            // have asked anything.
            EXPECT_TRUE(calls.empty()) << c.name;
            EXPECT_EQ(once.Undone, c.text) << c.name;
            EXPECT_EQ(once.Redone, once.Text) << c.name;
        }
    }
}

// Keeps the run with prompt from being done in one go: three occurrences must give three questions
// even when each is answered Yes.
TEST_F(ReplaceAllTest, WithPromptStillAsksAtEachOccurrence) {
    const TReplaceAllCase c{"", "a a a", 0, "a", "b", 0};
    RunAll(c, 0, true);
    EXPECT_EQ(Codes(), (std::vector<int>{edReplacePrompt, edReplacePrompt, edReplacePrompt}));
}

TEST_F(ReplaceAllTest, IsOneStepToUndoAndARefusedOneChangesNothing) {
    Set("a a a", 0);
    context.FindStr = "a";
    context.ReplaceStr = "bc";
    context.EditorFlags = efDoReplace | efReplaceAll;
    // The history has the size of one step with two edits, while the run makes three replacements.
    // That brings up the question whether to go on without undo.
    ed.SetUndoHistory(TUndoHistory(sizeof(TUndoStep) + 2 * sizeof(TUndoEdit)));
    answers = {cmCancel};
    {
        TUndoGroup group(ed);
        DoSearchReplace(ed);
    }
    EXPECT_EQ(Codes(), (std::vector<int>{edUndoTooLarge}));
    EXPECT_EQ(TextOf(ed), "a a a");
    EXPECT_TRUE(Invariants(ed));
    // OK accepts the loss of undo. The second run replaces all three, so the refused one must also
    // have left the cursor before the first a.
    answers = {cmOK};
    {
        TUndoGroup group(ed);
        DoSearchReplace(ed);
    }
    EXPECT_EQ(TextOf(ed), "bc bc bc");
    EXPECT_FALSE(ed.UndoAvailable());
    EXPECT_TRUE(Invariants(ed));
}

TEST(SearchCommands, CtrlQFAndCtrlLRunTheFindDialogAndSearchAgain) {
    TEditorScreen screen(32, 10, "eins zwei eins zwei eins");
    std::vector<int> codes;
    screen.context.Dialog = [&](int code, const void* info) -> uint16_t {
        codes.push_back(code);
        // Any other dialog is cancelled, so the replace command at the end opens its dialog, is
        // noted in codes and changes nothing.
        if (code != edFind) return cmCancel;
        static_cast<TFindDialogRec*>(const_cast<void*>(info))->Find.Set("eins");
        return cmOK;
    };
    // The cursor is at 0, where the first "eins" begins, and a match at the cursor counts.
    // Searching again starts behind the selected match and so reaches 10 and then 20.
    screen.Keys({0x11, 'F'});  // Ctrl+Q F
    EXPECT_EQ(screen.editor->SelStart(), 0u);
    EXPECT_EQ(screen.editor->SelEnd(), 4u);
    screen.Key(0x0C, kbCtrlShift);  // Ctrl+L
    EXPECT_EQ(screen.editor->SelStart(), 10u);
    screen.Command(cmSearchAgain);
    EXPECT_EQ(screen.editor->SelStart(), 20u);
    screen.Command(cmReplace);
    // A single edFind for three searches shows that searching again, by key or by command, reuses
    // the text without opening the dialog.
    EXPECT_EQ(codes, (std::vector<int>{edFind, edReplace}));
}

}  // namespace

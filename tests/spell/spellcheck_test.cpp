// Walking the words of a text: the next unknown word from the cursor, learning every word, and
// the word "learn word" proposes from a selection.
#include "spell/spellcheck.h"

#include <gtest/gtest.h>

#include "editor/editorcontext.h"
#include "editor/texteditor.h"
#include "spell/dictionary.h"
#include "tests/editor/memorytext.h"
#include "tests/spell/spelltest.h"

namespace {

class SpellCheck : public ::testing::Test {
protected:
    SpellCheck() : editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 1 << 16, context) {
        dictionary.Reset("NONAME.WOB");
        for (const char* w : {"Hallo", "Welt", "ein", "Haus", "Ueber", "geht", "und"})
            EXPECT_TRUE(dictionary.Insert(w));
    }
    void SetText(const std::string& text, uint32_t cursor = 0) {
        editor.SetSelect(0, editor.BufLen(), false);
        ASSERT_TRUE(editor.InsertText(text, false));
        editor.SetCurPtr(cursor, 0);
    }
    // The unknown words one F4 after the other, each starting where the last one stopped.
    std::vector<std::string> Run(bool skipQuotes) {
        std::vector<std::string> found;
        uint32_t from = editor.CurPtr();
        while (auto w = NextUnknownWord(editor, dictionary, from, skipQuotes)) {
            found.push_back(editor.GetText(w->Start, w->End));
            from = w->Start;
            if (found.size() > 20) break;
        }
        return found;
    }
    TEditorContext context;
    TTextEditor editor;
    TDictionary dictionary;
};

using Words = std::vector<std::string>;

TEST_F(SpellCheck, FindsEachUnknownWordAfterTheCursor) {
    struct Case {
        const char* name;
        const char* text;
        uint32_t cursor;
        bool skipQuotes;
        Words found;
    };
    const Case cases[] = {
        {"the word at the cursor is passed over", "Hallx Welt Tset", 0, true, {"Tset"}},
        {"a space before the first word", " Hallx Welt", 0, true, {"Hallx"}},
        {"empty text", "", 0, true, {}},
        {"all known", "Hallo Welt", 0, true, {}},
        {"one-letter words and apostrophes", "Hallo geht's x", 0, true, {"s", "x"}},
        {"digits and hyphens separate; a word joined to digits passes",
         "Hallo E-Mail 3D Tset",
         0,
         true,
         {"E", "Mail", "Tset"}},
        {"normalised lookups", "Hallo haus HAUS hAUS über Über", 0, true, {"hAUS"}},
        {"a quote anywhere leaves the line out", "Hallo\r\nab > Fehlr\r\nZwei", 0, true, {"Zwei"}},
        {"without the option only initials are left out",
         "Hallo\r\nXY> Hallx Welt",
         0,
         false,
         {"Hallx"}},
        {"the last word without a line end", "Hallo Wlt", 0, true, {"Wlt"}},
        {"letters of every script belong to words; what code page 437 lacks is unknown",
         "Hallo Łukasz Welt e\xCC\x81in und",
         0,
         true,
         {"Łukasz", "e\xCC\x81in"}},
        {"a word after a cursor in the text", "Tset Hallo Fehlr", 6, true, {"Fehlr"}},
        {"a mail's header block is left out",
         "From: Erika Mustr\r\nSubject: Trefen\r\n\r\nHallo Welt Fehlr",
         0,
         false,
         {"Fehlr"}},
        {"a body line that only looks like a field is checked",
         "Hallo Welt\r\n\r\nSubject: Trefen",
         0,
         false,
         {"Subject", "Trefen"}},
    };
    for (const Case& c : cases) {
        SetText(c.text, c.cursor);
        EXPECT_EQ(Run(c.skipQuotes), c.found) << c.name;
    }
}

// A first F4 without a selection: the word at the cursor counts, from its start.
TEST_F(SpellCheck, TheWordAtTheCursorCountsWhenAskedFor) {
    const struct {
        const char* name;
        const char* text;
        uint32_t cursor;
        const char* found;  // "" for none
    } cases[] = {
        {"at the start of the text", "Tset ist", 0, "Tset"},
        {"inside the word", "Hallo Tset ist", 8, "Tset"},
        {"at its end the next word follows", "Tset Fehlr", 4, "Fehlr"},
        {"a known word at the cursor, the next one", "Hallo Fehlr", 2, "Fehlr"},
        {"an umlaut before the cursor", "Hallo Grüsz", 10, "Grüsz"},
        {"the last word of the text", "Hallo Wlt", 7, "Wlt"},
    };
    for (const auto& c : cases) {
        SetText(c.text, c.cursor);
        auto w = NextUnknownWord(editor, dictionary, editor.CurPtr(), true, nullptr, true);
        EXPECT_EQ(w ? editor.GetText(w->Start, w->End) : std::string(), c.found) << c.name;
    }
}

TEST_F(SpellCheck, LearningTakesEveryNewWordOnce) {
    SetText("!Neu Hallo neu Zweit\r\n> Zitat\r\nAB> Zitat2 drei");
    int reported = 0;
    TLearnOutcome o = LearnWords(
        editor, dictionary, true, [&](int32_t n) { reported = n; }, [] { return false; });
    EXPECT_EQ(o.Count, 2);  // Neu and Zweit; "neu" is Neu
    EXPECT_EQ(reported, 2);
    EXPECT_FALSE(o.OutOfMemory);
    EXPECT_EQ(o.Unstorable, 0);
    EXPECT_TRUE(dictionary.Contains("Neu") && dictionary.Contains("Zweit"));
    EXPECT_FALSE(dictionary.Contains("Zitat"));

    // Without the option, a quoted line gives its words after the first '>'.
    o = LearnWords(editor, dictionary, false, nullptr, [] { return false; });
    EXPECT_EQ(o.Count, 2);
    EXPECT_TRUE(dictionary.Contains("Zitat") && dictionary.Contains("drei"));
    EXPECT_FALSE(dictionary.Contains("AB"));

    // The header block of a mail gives no words.
    SetText("To: Erika <erika@example.org>\r\n\r\nHallo Gruesse");
    o = LearnWords(editor, dictionary, true, nullptr, [] { return false; });
    EXPECT_EQ(o.Count, 1);
    EXPECT_TRUE(dictionary.Contains("Gruesse"));
    EXPECT_FALSE(dictionary.Contains("Erika"));

    // A word the dictionary cannot store is left out and counted.
    SetText("Grüße von Łukasz");
    o = LearnWords(editor, dictionary, true, nullptr, [] { return false; });
    EXPECT_EQ(o.Count, 1);  // "Grüße" is "Gruesse"
    EXPECT_EQ(o.Unstorable, 1);
    EXPECT_TRUE(dictionary.Contains("von"));

    // Asked after each word looked up; stopping keeps what was learned.
    SetText("Eins Hallo Zwei Drei");
    int asked = 0;
    o = LearnWords(editor, dictionary, true, nullptr, [&] { return ++asked == 2; });
    EXPECT_TRUE(o.Stopped);
    EXPECT_EQ(o.Count, 1);
    EXPECT_TRUE(dictionary.Contains("Eins"));
    EXPECT_FALSE(dictionary.Contains("Zwei"));
}

TEST_F(SpellCheck, LearnWordProposesTheFirstWordOfTheSelectionOrTheWordAtTheCursor) {
    SetText(" Haus. Haus-Tür 1234 x");
    auto proposalFor = [&](uint32_t from, uint32_t to) {
        editor.SetSelect(from, to, false);
        return ProposedWord(editor);
    };
    EXPECT_EQ(proposalFor(0, 6), "Haus");
    EXPECT_EQ(proposalFor(7, 15), "Haus");
    EXPECT_EQ(proposalFor(17, 21), "");
    EXPECT_EQ(proposalFor(8, 10), "au");  // cut at the selection's end
    // Without a selection: the word the cursor stands in or right behind, none between words.
    EXPECT_EQ(proposalFor(3, 3), "Haus");
    EXPECT_EQ(proposalFor(5, 5), "Haus");
    EXPECT_EQ(proposalFor(6, 6), "");
    SetText(std::string(50, 'x'));
    EXPECT_EQ(proposalFor(0, 50), std::string(36, 'x'));
}

// The walk reads the text in its two pieces around the gap: a text in memory with its gap at
// every place, inside a word, a character, a quoted line, an address or the signature's
// separator, gives the words one F4 after the other as an editor with its gap at the start does.
TEST(SpellCheckText, FindsTheSameWordsWhereverTheGapStands) {
    TDictionary dictionary;
    dictionary.Reset("NONAME.WOB");
    for (const char* w : {"Hallo", "Welt", "ein", "Ueber", "und"})
        ASSERT_TRUE(dictionary.Insert(w));
    const struct {
        const char* name;
        const char* text;
        bool skipQuotes;
        std::vector<std::string> found;
    } cases[] = {
        {"words across lines", "Hallo Wlt\r\nein Hauss und", true, {"Wlt", "Hauss"}},
        {"umlauts and a letter code page 437 lacks",
         "Über Grüse Łódź Welt",
         true,
         {"Grüse", "Łódź"}},
        {"a quoted line", "Hallo\r\n> Fehlr Welt\r\nZwei", true, {"Zwei"}},
        {"initials before a quote", "XY> Hallx Welt", false, {"Hallx"}},
        {"addresses are left out (the line holds a quote mark: the option is off)",
         "Hallo www.beispiel.de und <a@b.de> Fehlr",
         false,
         {"Fehlr"}},
        {"the header block and the signature",
         "Subject: Trefen\r\n\r\nHallo Wlt\r\n-- \r\nErika",
         true,
         {"Wlt"}},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        for (uint32_t gap = 0; gap <= text.size(); ++gap) {
            TMemoryText t(text);
            t.MoveGap(gap);
            std::vector<std::string> found;
            uint32_t from = 0;
            while (auto w = NextUnknownWord(t, dictionary, from, c.skipQuotes)) {
                found.push_back(t.GetText(w->Start, w->End));
                from = w->Start;
                if (found.size() > 10) break;
            }
            EXPECT_EQ(found, c.found) << c.name << ", gap at " << gap;
        }
    }
}

}  // namespace

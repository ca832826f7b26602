// The user's dictionary and Hunspell together: which source decides, the option, a missing
// Hunspell dictionary, abbreviations, the dictionary's own encoding and the corrections offered.
#include "spell/secondopinion.h"

#include <gtest/gtest.h>

#include "editor/editorcontext.h"
#include "editor/texteditor.h"
#include "spell/dictionary.h"
#include "spell/spellcheck.h"
#include "spell/suggestions.h"
#include "tests/spell/spelltest.h"

namespace {

using Words = std::vector<std::string>;

// A small Hunspell dictionary written for the test, in UTF-8 or in ISO-8859-1.
class HunspellFiles {
public:
    // Each instance owns a directory of its own holding t.aff and t.dic. With latin1 set, the SET
    // line and the bytes of the words change together; if they differed, Hunspell would misread
    // every letter beyond ASCII.
    explicit HunspellFiles(const Words& words, bool latin1 = false) : dir_(TempDir()) {
        // TRY lets Hunspell suggest letters changed and left out, in German's order of letters.
        WriteAll(Aff(), latin1 ? "SET ISO8859-1\n" : "SET UTF-8\nTRY esnrithlacgu\n");
        // A .dic file starts with the number of its words on a line of its own, so three words
        // give "3" and then three lines.
        std::string dic = std::to_string(words.size()) + "\n";
        for (const std::string& w : words) dic += (latin1 ? Latin1(w) : w) + "\n";
        WriteAll(Dic(), dic);
    }
    // THunspellDictionary reads the files only when first asked, so this object has to outlive the
    // opinions made from it.
    ~HunspellFiles() { RemoveDir(dir_); }
    std::string Aff() const { return dir_ + "t.aff"; }
    std::string Dic() const { return dir_ + "t.dic"; }
    // Every call makes a new opinion over the same files, so nothing learned, rejected or
    // remembered by an earlier one carries over.
    std::unique_ptr<TSecondOpinion> Opinion() const {
        return std::make_unique<TSecondOpinion>(
            std::make_unique<THunspellDictionary>(Aff(), Dic()));
    }

private:
    // Handles ASCII and the letters U+00C0 to U+00FF, whose UTF-8 form is 0xC3 and one more byte.
    // Other bytes are copied as they are, so the word lists must keep to these letters.
    static std::string Latin1(const std::string& utf8) {
        std::string out;
        for (size_t i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c == 0xC3 && i + 1 < utf8.size()) {
                // The second byte plus 0x40 is the Latin-1 code: "ü" is C3 BC and becomes FC, "ß"
                // is C3 9F and becomes DF.
                out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
            } else {
                out += static_cast<char>(c);
            }
        }
        return out;
    }
    std::string dir_;
};

// Holds the two sources the tests play against each other: a user's dictionary that folds umlauts
// and ß, and Hunspell files that keep them apart. The shipped word list lies in a file beside
// them, and a test names it to the opinion when the comparison matters.
class SecondOpinion : public ::testing::Test {
protected:
    SecondOpinion()
        : editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 1 << 16, context), dir(TempDir()) {
        // The shipped dictionary knows "Straße" and "Prozess" as "Strasse" and "Prozess"; the
        // user's one has the user's "Fussballverein" on top.
        TDictionary shipped;
        shipped.Reset(Shipped());
        for (const char* w :
             {"Hallo", "Welt", "und", "Straße", "Kuss", "Fuß", "Prozess", "Über", "Größe", "Feuer",
              "Israel", "Nachricht", "Nachsicht", "Nachrichten", "Vielleicht", "Strafe", "Strass"})
            EXPECT_TRUE(shipped.Insert(Cp437(w)));
        EXPECT_TRUE(shipped.SaveToFile().Ok());
        // The user's dictionary starts from the saved file, so both hold the same words up to
        // here. The words inserted below never reach that file, and this difference is what makes
        // them the user's own.
        EXPECT_TRUE(dictionary.LoadFromFile(Shipped()).Ok());
        dictionary.SetName(dir + "deutsch.wob");
        for (const char* w : {"Schaefer", "Kowalski", "Fussballverein", "Mueller"})
            EXPECT_TRUE(dictionary.Insert(w));
    }
    ~SecondOpinion() override { RemoveDir(dir); }
    std::string Shipped() const { return dir + "shipped.wob"; }
    void SetText(const std::string& text) {
        // Selecting the whole buffer makes the insertion replace the previous case's text, since
        // one editor serves all the cases of a test.
        editor.SetSelect(0, editor.BufLen(), false);
        ASSERT_TRUE(editor.InsertText(text, false));
        editor.SetCurPtr(0, 0);
    }
    // Collects the unknown words in the order of the text. A null second leaves the user's
    // dictionary to decide alone.
    Words Run(TSecondOpinion* second) {
        Words found;
        uint32_t from = 0;
        // From before the first word: a leading space makes it count.
        while (auto w = NextUnknownWord(editor, dictionary, from, true, second)) {
            found.push_back(editor.GetText(w->Start, w->End));
            // The walk passes over the word at the position it is given, so the start of the word
            // just found is enough to move on to the next one.
            from = w->Start;
            // Ends a walk that does not advance: after 21 words the comparison fails instead of
            // the test running forever.
            if (found.size() > 20) break;
        }
        return found;
    }
    // Declared before the editor because members are built in this order and the editor's
    // constructor takes the context.
    TEditorContext context;
    TTextEditor editor;
    std::string dir;
    TDictionary dictionary;
    // Holds "Straße" but not "Strasse", "Über" but not "Ueber"; this is how a spelling the folding
    // dictionary accepts can still be found wrong. "Vieleiche" and "Vielsicht" are each one
    // changed letter from "Vieleicht" and compete with "Vielleicht" as its correction.
    HunspellFiles hunspell{{"Teamsitzung", "Grüße",     "Hallo",         "Kundenportal",
                            "z.",          "B.",        "Zürich",        "Straße",
                            "Kuss",        "Fuß",       "Fußballverein", "Prozess",
                            "Über",        "Größe",     "Feuer",         "Israel",
                            "Müller",      "Nachricht", "Nachsicht",     "Nachrichten",
                            "Vielleicht",  "Vieleiche", "Vielsicht",     "Strafe",
                            "Strass"}};
};

TEST_F(SecondOpinion, TheUsersDictionaryDecidesFirstAndHunspellOnlyForWhatItLacks) {
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
        const char* removed;  // taken out of the user's dictionary first
        const char* learned;  // learned in this run
        bool shipped;         // the shipped dictionary is there to compare with
        Words found;
    };
    // In the ß case the dictionary holds "Prozess" and so also matches "Prozeß", but Hunspell
    // knows only the first, and the second is reported. "STRASSE" passes because ß is written SS
    // in capitals. In the abbreviation case "z" and "B" pass through the entries "z." and "B.";
    // the last "B" has no point behind it and fails.
    const Case cases[] = {
        {"both sources",
         " Hallo Teamsitzung Kundenportl Grüße",
         true,
         nullptr,
         nullptr,
         true,
         {"Kundenportl"}},
        {"a learned word wins over Hunspell",
         " Schäfer Schaefer",
         true,
         nullptr,
         nullptr,
         true,
         {}},
        {"option off: only the user's dictionary",
         " Hallo Teamsitzung Grüße Strasse Prozeß",
         false,
         nullptr,
         nullptr,
         true,
         {"Teamsitzung", "Grüße"}},
        {"a removed word is wrong though Hunspell knows it",
         " Hallo Welt",
         true,
         "Hallo",
         nullptr,
         true,
         {"Hallo"}},
        {"a word code page 437 cannot hold is asked of Hunspell",
         " Zürich Łódź",
         true,
         nullptr,
         nullptr,
         true,
         {"Łódź"}},
        {"abbreviations with their point",
         " z. B. und x. B",
         true,
         nullptr,
         nullptr,
         true,
         {"x", "B"}},
        {"ss for ß and ß for ss, held only as the dictionary folds ß",
         " Strasse Straße Kuss Fuss Fuß Prozeß Prozess STRASSE",
         true,
         nullptr,
         nullptr,
         true,
         {"Strasse", "Fuss", "Prozeß"}},
        {"the user's own words keep their ss: beyond the shipped ones, or learned now",
         " Fussballverein Strasse Fuss",
         true,
         nullptr,
         "Strasse",
         true,
         {"Fuss"}},
        {"ae, oe, ue for umlauts, held only as the dictionary folds them, also with ss for ß",
         " Ueber Über Groesse Größe Feuer Israel",
         true,
         nullptr,
         nullptr,
         true,
         {"Ueber", "Groesse"}},
        {"the user's own words keep their ue: beyond the shipped ones, or learned now",
         " Mueller Ueber Groesse",
         true,
         nullptr,
         "Ueber",
         true,
         {"Groesse"}},
        {"without the shipped dictionary every word is the user's",
         " Strasse Prozeß",
         true,
         nullptr,
         nullptr,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new opinion for each case, as Reject, Learn and ShippedDictionary change it. The last
        // case needs ShippedDictionary unset after earlier ones have set it.
        auto second = hunspell.Opinion();
        ASSERT_TRUE(second->Present());
        second->Enabled = c.enabled;
        if (c.shipped) second->ShippedDictionary = Shipped();
        if (c.removed) {
            ASSERT_TRUE(dictionary.Remove(c.removed));
            // Hunspell knows "Hallo" too, so the opinion must be told of the removal for the word
            // to count as wrong.
            second->Reject(c.removed);
        }
        if (c.learned) {
            ASSERT_TRUE(dictionary.Insert(Cp437(c.learned)));
            // The dictionary already holds "Strasse" and "Ueber" as the folded forms of shipped
            // words, so inserting them does not tell them from those. Learn is what marks the
            // spelling as the user's.
            second->Learn(c.learned);
        }
        SetText(c.text);
        EXPECT_EQ(Run(second.get()), c.found);
        if (c.removed) {
            // The cases share the fixture's dictionary, so the word goes back for those that
            // follow.
            ASSERT_TRUE(dictionary.Insert(c.removed));
        }
    }
}

// Words neither source knows that pass by their form or what stands around them, and the
// misspellings that look like them but do not.
TEST_F(SecondOpinion, AbbreviationsNamesTokensWithDigitsAndCompoundsPassByTheirForm) {
    // No compound is listed, so "Lüfterstufe" can pass only by its parts. "Transaktions-" and
    // "-bit" carry their hyphen: "Transaktions-Hallo" and "32-bit" pass, "Transaktions" alone does
    // not.
    HunspellFiles nouns{{"Lüfter", "Stufe", "Meldung", "Katalog", "Konfiguration", "Parameter",
                         "Transaktions-", "-bit", "Hallo"}};
    struct Case {
        const char* name;
        const char* text;
        // When false, Run gets no opinion at all, which shows that the form of the word suffices
        // without Hunspell.
        bool hunspell;
        Words found;
    };
    // The joining s is checked both ways: "Meldung" needs it, so "Meldungkatalog" is wrong, while
    // "Lüfter" takes none, so "Lüftersstufe" is wrong. A point inside a token does not excuse it
    // by itself: "brif.txt" passes whole, but "Hallo.Tset" still yields "Tset".
    const Case cases[] = {
        {"abbreviations in capitals, a plural s behind them; longer ones are words",
         " Hallo PID TLS PCs WICHTG",
         false,
         {"WICHTG"}},
        {"camel case, but not a shift key held too long or pressed too early",
         " PostgreSQL JavaScript HAllo hAllo",
         false,
         {"HAllo", "hAllo"}},
        {"parts of tokens with digits or '_', file and host names; a sentence run on is checked",
         " IPv6 MP3 3-teilig en_US brif.txt heise.de. konfig.yaml v2.1 Hallo.Tset Fehlr. Hallo",
         false,
         {"Tset", "Fehlr"}},
        {"two nouns Hunspell knows, joined, the s where the first one needs it",
         " Lüfterstufe Meldungskatalog Meldungkatalog Konfigurationparameter Lüftersstufe",
         true,
         {"Meldungkatalog", "Konfigurationparameter", "Lüftersstufe"}},
        {"small letters are no nouns", " lüfterstufe", true, {"lüfterstufe"}},
        {"a part Hunspell knows only with its hyphen",
         " Transaktions-Hallo 32-bit Transaktions Hallo-bit",
         true,
         {"Transaktions"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto second = nouns.Opinion();
        SetText(c.text);
        EXPECT_EQ(Run(c.hunspell ? second.get() : nullptr), c.found);
    }
}

TEST_F(SecondOpinion, WithoutTheHunspellDictionaryTheCheckIsAsBefore) {
    TSecondOpinion none(
        std::make_unique<THunspellDictionary>("/nonexistent/de.aff", "/nonexistent/de.dic"));
    EXPECT_FALSE(none.Present());
    SetText(" Hallo Teamsitzung z. B.");
    // An opinion without its files must give the same list as no opinion. "z" and "B" are reported
    // here because the entries with their points exist only in Hunspell's files.
    EXPECT_EQ(Run(&none), (Words{"Teamsitzung", "z", "B"}));
    EXPECT_EQ(Run(nullptr), (Words{"Teamsitzung", "z", "B"}));
    EXPECT_TRUE(none.Suggest("Teamsitzun").empty());
}

TEST_F(SecondOpinion, AnswersAreRememberedForTheRun) {
    auto second = hunspell.Opinion();
    SetText(" Teamsitzung Teamsitzung Teamsitzung Fehlr Fehlr");
    EXPECT_EQ(Run(second.get()), (Words{"Fehlr", "Fehlr"}));
    // The user's dictionary lacks both words, so all five occurrences reach the opinion, yet only
    // two questions are counted. The answer for the unknown "Fehlr" is remembered like that for
    // the known word.
    EXPECT_EQ(second->Asked(), 2u) << "each word once";
}

TEST(HunspellDictionary, WorksInTheEncodingItsAffixFileDeclares) {
    HunspellFiles latin1({"Grüße", "Straße"}, true);
    EXPECT_EQ(AffixEncoding(latin1.Aff()), "ISO8859-1");
    THunspellDictionary d(latin1.Aff(), latin1.Dic());
    EXPECT_FALSE(d.Loaded()) << "read only when first asked";
    EXPECT_TRUE(d.Spell("Grüße"));
    EXPECT_TRUE(d.Loaded());
    EXPECT_FALSE(d.Spell("Grüsse"));
    // ISO-8859-1 has no code for "Ł" or "ź", so the word cannot be put to Hunspell in the file's
    // encoding and counts as unknown.
    EXPECT_FALSE(d.Spell("Łódź")) << "not in its encoding";
    const Words s = d.Suggest("Strasse");
    ASSERT_FALSE(s.empty());
    // The file holds ß as the single byte DF; the suggestion comes back in UTF-8.
    EXPECT_EQ(s[0], "Straße");
}

TEST(HunspellDictionary, SuggestsByComparingWithTheWholeDictionaryOnlyWhenEditsFindNothing) {
    HunspellFiles files({"Teamsitzung", "Teamleitung", "Hallo"});
    THunspellDictionary d(files.Aff(), files.Dic());
    // The missing "u" is among the TRY letters, so inserting it finds the word. The list must hold
    // nothing else: "Teamleitung" would show that the whole dictionary had been compared as well.
    EXPECT_EQ(d.Suggest("Teamsitzng"), (Words{"Teamsitzung"})) << "one edit away";
    const Words far = d.Suggest("Tiemsitsunk");
    ASSERT_FALSE(far.empty()) << "three edits away: only the n-grams find it";
    EXPECT_EQ(far[0], "Teamsitzung");
}

TEST_F(SecondOpinion, SuggestionsMergeHunspellWithTheClosestWordsOfTheUsersDictionary) {
    auto second = hunspell.Opinion();
    struct Case {
        const char* word;
        bool hunspell;
        std::string first;
    };
    // The rows without Hunspell also check that a correction takes the case of the word typed:
    // "hallp" gives "hallo" and "WELR" gives "WELT", though the dictionary was given "Hallo" and
    // "Welt".
    const Case cases[] = {
        {"Teamsitzng", true, "Teamsitzung"},
        {"Grüsse", true, "Grüße"},
        {"Fuss", true, "Fuß"},
        {"Prozeß", true, "Prozess"},
        {"Ueber", true, "Über"},
        {"Groesse", true, "Größe"},
        // A letter left out or doubled is likelier than one changed, and of equal mistakes the
        // word with the larger family in the dictionary is the commoner one.
        {"Vieleicht", true, "Vielleicht"},
        {"Nachicht", true, "Nachricht"},
        // "Strass" is a letter changed, "Straße" (held as "Strasse") an s written once.
        {"Strase", true, "Straße"},
        // A learned name Hunspell does not know is offered.
        {"Kowalsky", true, "Kowalski"},
        {"Hallp", false, "Hallo"},
        {"hallp", false, "hallo"},
        {"WELR", false, "WELT"},
        {"Wetl", false, "Welt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const Words s = Suggestions(dictionary, c.hunspell ? second.get() : nullptr, c.word);
        // Must stay an ASSERT: it leaves the test before s[0] is read from an empty list.
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0], c.first);
        EXPECT_LE(s.size(), kMaxSuggestions);
    }
}

// Two neighbouring letters swapped count as one mistake, so "Hasu" is 1 and not 2. A distance
// equal to the limit is still exact, as for "Hausse".
TEST(EditDistance, CountsInsertionsDeletionsChangesAndSwapsUpToALimit) {
    EXPECT_EQ(EditDistance("Haus", "Haus", 2), 0);
    EXPECT_EQ(EditDistance("Haus", "Hasu", 2), 1);
    EXPECT_EQ(EditDistance("Haus", "Hau", 2), 1);
    EXPECT_EQ(EditDistance("Haus", "Maus", 2), 1);
    EXPECT_EQ(EditDistance("Haus", "Hausse", 2), 2);
    // Past the limit the result is the limit plus one: the true distance here is 6, and 3 only
    // says "more than 2".
    EXPECT_EQ(EditDistance("Haus", "Bahnhof", 2), 3);
}

}  // namespace

// The translation lookup over the word list, and making the list from a German-English one.
#include "spell/translation.h"

#include <gtest/gtest.h>

#include "tests/spell/spelltest.h"

namespace {

using Words = std::vector<std::string>;

TEST(FindTranslation, FindsTheFirstEntryOfTheWordInAnyCase) {
    const std::string list = Cp437(
        "Vorspann\r\n*Haus\r\nhouse\r\nhome\r\n*Baum\r\ntree\r\n*Häuser\r\nhouses\r\n"
        "*Haus\r\nlater entry\r\n");
    struct Case {
        const char* word;
        bool found;
        Words translations;
    };
    const Case cases[] = {
        {"haus", true, {"home", "house"}},
        {"HAUS", true, {"home", "house"}},
        {"Haus", true, {"home", "house"}},
        {"häuser", true, {"houses"}},
        {"HäUSER", true, {"houses"}},
        {"HÄUSER", false, {}},
        {"Vorspann", false, {}},
        {"Hau", false, {}},
        {"", false, {}},
        {"tree", false, {}},
    };
    for (const Case& c : cases) {
        TTranslationResult r = FindTranslation(list, Cp437(c.word));
        EXPECT_EQ(r.Found, c.found) << c.word;
        EXPECT_EQ(r.Translations, c.translations) << c.word;
    }
}

TEST(FindTranslation, EdgesOfTheListFormat) {
    // An entry without translations, empty lines, duplicates, capitals before small letters.
    const std::string list =
        "*leer\r\n*Wort\r\n\r\nzwei\r\nEins\r\nzwei\r\n\r\n*Ende \r\nend\n*\nstar\n*Lf\nline\n";
    EXPECT_TRUE(FindTranslation(list, "leer").Found);
    EXPECT_EQ(FindTranslation(list, "leer").Translations, Words{});
    EXPECT_EQ(FindTranslation(list, "wort").Translations, (Words{"Eins", "zwei"}));
    // A header with a trailing space matches only with that space.
    EXPECT_FALSE(FindTranslation(list, "Ende").Found);
    EXPECT_EQ(FindTranslation(list, "Ende ").Translations, Words{"end"});
    // The empty word matches the asterisk alone; lines may end with LF alone.
    EXPECT_EQ(FindTranslation(list, "").Translations, Words{"star"});
    EXPECT_EQ(FindTranslation(list, "lf").Translations, Words{"line"});
    EXPECT_FALSE(FindTranslation("", "x").Found);
    // Only the first 255 characters of a line count.
    const std::string longLine = "*" + std::string(300, 'a') + "\r\n" + std::string(300, 'b');
    TTranslationResult r = FindTranslation(longLine, std::string(254, 'a'));
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Translations, Words{std::string(255, 'b')});
}

TEST(ConvertTranslationList, MakesOneEntryPerGermanWordWithAllItsTranslations) {
    const std::string deEn =
        "# Version :: devel\n"
        "Haus {n} | Häuser {pl} :: house | houses\n"
        "Haus {n}; Zuhause {n} :: home; house\n"
        "Aal {m} (auf der Speisekarte) [cook.] :: Eel (on a menu)\n"
        "weg {adv} :: away; gone\n"
        "Weg {m} :: way\n"
        "kaputt :: broken „really“ – …\n"
        "ohne Trenner\n";
    const std::string want = Cp437(
        "*Aal\r\nEel (on a menu)\r\n"
        "*Haus\r\nhome\r\nhouse\r\n"
        "*Häuser\r\nhouses\r\n"
        "*kaputt\r\nbroken \"really\" - ...\r\n"
        "*weg\r\naway\r\ngone\r\nway\r\n"
        "*Zuhause\r\nhome\r\nhouse\r\n");
    std::string got = ConvertTranslationList(deEn);
    EXPECT_EQ(got, want);
    EXPECT_EQ(FindTranslation(got, "WEG").Translations, (Words{"away", "gone", "way"}));
}

}  // namespace

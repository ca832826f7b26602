// Spelling in the whole application: F4, learning and removing words, the dictionary commands
// with their questions, start-up and quitting with a dictionary, and F8.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "app/commands.h"
#include "app/config.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "spell/dictionary.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// A program directory holding a small "deutsch.wob", and the program started on a text.
class Spelling : public ::testing::Test {
protected:
    void SetUp() override {
        home = MakeTempDir();
        TDictionary d;
        d.Reset(home + "deutsch.wob");
        for (const char* w : {"Hallo", "Welt", "ein", "und", "Zitat", "Ende", "Haus"})
            ASSERT_TRUE(d.Insert(w));
        ASSERT_TRUE(d.SaveToFile().Ok());
    }
    void TearDown() override {
        ui.reset();
        RemoveDir(home);
    }
    void Start(const std::string& text) {
        WriteFile(home + "m.txt", text);
        ui = std::make_unique<TUiApp>(80, 25, std::vector<TStartFile>{home + "m.txt"}, home);
    }
    void RemoveDir(const std::string& dir) { RemoveTree(dir); }
    TMailEditor& Editor() {
        return *dynamic_cast<TEditorWindow*>(ui->app->DeskTop->Current)->Editor;
    }
    std::string Selected() { return Editor().GetText(Editor().SelStart(), Editor().SelEnd()); }
    TDictionary& Dictionary() { return *ui->app->Dictionary; }
    // The whole screen as UTF-8 rows separated by '|'.
    std::string Screen() {
        std::string all;
        for (int y = 0; y < 25; ++y) all += ui->RowUtf8(y) + "|";
        return all;
    }
    bool Shows(const std::string& utf8) { return Screen().find(utf8) != std::string::npos; }
    void Type(const std::string& utf8) {
        std::string cp;
        ASSERT_TRUE(Utf8ToCp437(utf8, cp));
        for (unsigned char c : cp) ui->console.Push(TEvent::Key(c));
        ui->WaitIdle();
    }
    void TypeLine(const std::string& utf8) {
        Type(utf8);
        ui->Key(kbEnter);
    }

    std::string home;
    // A pointer rather than a plain member, so that files can be prepared first and the program
    // can be ended and started again within one test.
    std::unique_ptr<TUiApp> ui;
};

TEST_F(Spelling, F4SelectsEachUnknownWordThenSaysTheTextEnds) {
    Start("Hallo Welt, ein Tset und\n> Zitat Fehlr\nXY> Hallo Wlt\nEnde");
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Tset");
    EXPECT_EQ(Editor().CurPtr(), Editor().SelStart());
    ui->Key(kbF4);  // quoted lines are left out by default
    EXPECT_TRUE(Shows("Textende erreicht.")) << Screen();
    ui->Key(kbEnter);
    EXPECT_EQ(Selected(), "Tset") << "the selection stays";

    ui->app->Config.SpellOptions = 0;
    Editor().SetCurPtr(0, 0);
    std::vector<std::string> found;
    for (int i = 0; i < 3; ++i) {
        ui->Key(kbF4);
        found.push_back(Selected());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Tset", "Fehlr", "Wlt"}));
    ui->Key(kbF4);
    EXPECT_TRUE(Shows("Textende erreicht."));
    ui->Key(kbEnter);

    ui->Command(cmNew);  // an empty text
    ui->Key(kbF4);
    EXPECT_TRUE(Shows("Textende erreicht."));
    ui->Key(kbEnter);
}

// Loading puts the cursor on the mail's first word, the greeting: the first F4 checks it, and
// the next passes the word it stopped at.
TEST_F(Spelling, F4ChecksTheWordAtTheCursorUnlessItStoppedThere) {
    Start("From: Anna <a@b.de>\nSubject: Haus\n\nHalo Welt, Tset\n");
    ASSERT_EQ(Editor().GetText(Editor().CurPtr(), Editor().CurPtr() + 4), "Halo");
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Halo");
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Tset");
    // Moved back into the word, without a selection: it is checked again.
    ui->Run([&] { Editor().SetCurPtr(Editor().SelStart() + 2, 0); });
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Tset");
}

// A word found beyond the window's right edge is shown whole, not as its first letter.
TEST_F(Spelling, F4ShowsAWordPastTheRightEdgeWhole) {
    std::string line;
    for (int i = 0; i < 14; ++i) line += "Hallo ";
    Start(line + "Fremdwortgebilde Ende\n");
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Fremdwortgebilde");
    EXPECT_TRUE(Shows("Fremdwortgebilde")) << Screen();
}

TEST_F(Spelling, AltLLearnsTheSelectedWordAndF4PassesItThen) {
    Start("Hallo Tset und Fehlr\n");
    ui->Key(kbF4);
    ASSERT_EQ(Selected(), "Tset");
    ui->Key(kbAltL);
    EXPECT_TRUE(Shows("Wort lernen")) << Screen();
    EXPECT_TRUE(Shows("Zu lernendes Wort :"));
    // The frame character ties the match to the input field; "Tset" alone would also be found in
    // the text window.
    EXPECT_TRUE(Shows("║  Tset ")) << "the selection is proposed";
    ui->Key(kbEnter);
    EXPECT_TRUE(Dictionary().Contains("Tset"));
    // Learning changes only the store in memory and marks it as changed; the file is written by a
    // save command or on quitting.
    EXPECT_TRUE(Dictionary().Modified());
    // Checking starts at the cursor, so it goes back to the start to show that "Tset" is now
    // passed.
    Editor().SetCurPtr(0, 0);
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Fehlr");

    // A word typed over the proposal; Abbruch learns nothing.
    ui->Key(kbAltL);
    TypeLine("Straße");
    // "ß" is looked up as "ss", so the learned "Straße" is found as "Strasse".
    EXPECT_TRUE(Dictionary().Contains("Strasse"));
    ui->Key(kbAltL);
    Type("Zwei");
    ui->Key(kbEsc);
    EXPECT_FALSE(Dictionary().Contains("Zwei"));
}

TEST_F(Spelling, ShiftF4OffersCorrectionsReplacesInOneUndoStepOrLearns) {
    Start("Hallo Hsus und Wlet, Ende\n");
    ui->Key(kbF4);
    ASSERT_EQ(Selected(), "Hsus");
    ui->Key(kbShiftF4);
    EXPECT_TRUE(Shows("Vorschläge")) << Screen();
    EXPECT_TRUE(Shows("Statt »Hsus«:"));
    EXPECT_TRUE(Shows("║  Haus ")) << Screen();
    ui->Key(kbEnter);
    EXPECT_EQ(Editor().GetText(0, Editor().BufLen()), "Hallo Haus und Wlet, Ende\r\n");
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Wlet") << "F4 goes on behind the new word";
    ui->Command(cmUndo);
    EXPECT_EQ(Editor().GetText(0, Editor().BufLen()), "Hallo Hsus und Wlet, Ende\r\n")
        << "one step";

    // Alt+L in the list learns the word instead; Esc changes nothing.
    Editor().SetSelect(0, 0, true);
    Editor().SetCurPtr(8, 0);  // inside "Hsus"
    ui->Key(kbShiftF4);
    ui->Key(kbAltL);
    EXPECT_TRUE(Dictionary().Contains("Hsus"));
    EXPECT_FALSE(Shows("Vorschläge"));
    Editor().SetCurPtr(17, 0);  // in "Wlet"
    ui->Key(kbShiftF4);
    EXPECT_TRUE(Shows("║  Welt ")) << Screen();
    ui->Key(kbEsc);
    EXPECT_EQ(Editor().GetText(0, Editor().BufLen()), "Hallo Hsus und Wlet, Ende\r\n");
}

// With Hunspell, a word the shipped dictionary holds only as the fold of ß or of an umlaut stops
// F4, and Shift+F4 offers the spelling Hunspell knows first; the words the user's own dictionary
// has beyond the shipped one and a word learned with Alt+L pass.
TEST_F(Spelling, FoldedSpellingsStopF4UnlessTheWordIsTheUsersOwn) {
    const std::string shipped = MakeTempDir();
    TDictionary d;
    d.Reset(shipped + "deutsch.wob");
    for (const char* w : {"Hallo", "und"}) ASSERT_TRUE(d.Insert(w));
    for (const char* w : {"Straße", "Fuß", "Über"}) {
        std::string cp;
        ASSERT_TRUE(Utf8ToCp437(w, cp));
        ASSERT_TRUE(d.Insert(cp));
    }
    ASSERT_TRUE(d.SaveToFile().Ok());
    ASSERT_TRUE(d.Insert("Fussballverein"));
    d.SetName(home + "deutsch.wob");
    ASSERT_TRUE(d.SaveToFile().Ok());
    WriteFile(shipped + "t.aff", "SET UTF-8\n");
    WriteFile(shipped + "t.dic", "6\nHallo\nund\nStraße\nFuß\nFußballverein\nÜber\n");
    WriteFile(home + "m.txt", "Hallo Strasse und Fussballverein Fuss Strasse Ueber\n");
    ui = std::make_unique<TUiApp>(80, 25, std::vector<TStartFile>{home + "m.txt"}, home,
                                  std::vector<std::string>{home, shipped},
                                  std::pair{shipped + "t.aff", shipped + "t.dic"});
    ui->Key(kbF4);
    ASSERT_EQ(Selected(), "Strasse");
    ui->Key(kbAltL);
    ui->Key(kbEnter);
    ui->Key(kbF4);
    EXPECT_EQ(Selected(), "Fuss");
    ui->Key(kbF4);
    ASSERT_EQ(Selected(), "Ueber");
    ui->Key(kbShiftF4);
    ui->Key(kbEnter);
    EXPECT_EQ(Editor().GetText(0, Editor().BufLen()),
              "Hallo Strasse und Fussballverein Fuss Strasse Über\r\n");
    ui->Key(kbF4);
    EXPECT_TRUE(Shows("Textende erreicht.")) << Screen();
    ui->Key(kbEnter);
    RemoveTree(shipped);
}

TEST_F(Spelling, TextLernenAddsTheNewWordsAfterAskingAndShowsTheCount) {
    Start("Hallo Neuwort und\n> Zitatwort\nZweitwort Neuwort\n");
    ui->Command(cmLearnText);
    EXPECT_TRUE(Shows("Alle im Text vorhandenen Wörter")) << Screen();
    // The question says how quoted lines are treated; by default they are left out, which is why
    // "Zitatwort" is not learned.
    EXPECT_TRUE(Shows("nicht berücksichtigt"));
    ui->Key(kbEnter);
    EXPECT_TRUE(Shows("Lernvorgang beendet.")) << Screen();
    // "Neuwort" occurs twice but counts once, and with "Zweitwort" that makes two.
    EXPECT_TRUE(Shows("Gelernte Wörter : 2"));
    EXPECT_TRUE(Shows("Taste drücken"));
    ui->Key('x');
    // Seven words from SetUp and the two new ones.
    EXPECT_TRUE(Shows("Zahl der Wörter : 9")) << Screen();
    ui->Key(kbEnter);
    EXPECT_TRUE(Dictionary().Contains("Neuwort") && Dictionary().Contains("Zweitwort"));
    EXPECT_FALSE(Dictionary().Contains("Zitatwort"));

    // Abbruch at the question learns nothing.
    ui->app->Config.SpellOptions = 0;
    ui->Command(cmLearnText);
    EXPECT_TRUE(Shows("werden berücksichtigt"));
    ui->Key(kbEsc);
    EXPECT_FALSE(Dictionary().Contains("Zitatwort"));
}

TEST_F(Spelling, EscStopsLearningAfterTheNextWordLookedUp) {
    Start("Eins Zwei Drei Vier\n");
    ui->Command(cmLearnText);
    // Both keys are queued at once, so Esc is already waiting when learning begins. Sent one after
    // the other, Esc would come only after all four words were learned.
    ui->console.Push({TEvent::Key(kbEnter), TEvent::Key(kbEsc)});
    ui->WaitIdle();
    EXPECT_TRUE(Shows("Gelernte Wörter : 1")) << Screen();
    ui->Key(kbEnter);  // the key that closes the progress box
    // "Eins" was stored before Esc took effect: 7 + 1 = 8. Stopping does not take learned words
    // back.
    EXPECT_TRUE(Shows("Zahl der Wörter : 8"));
    ui->Key(kbEnter);
    EXPECT_TRUE(Dictionary().Contains("Eins"));
    EXPECT_FALSE(Dictionary().Contains("Zwei"));

    // A text of one character asks nothing.
    ui->Command(cmNew);
    Type("A");
    ui->Command(cmLearnText);
    EXPECT_FALSE(Shows("Alle im Text"));
}

TEST_F(Spelling, WortEntfernenRemovesANormalisedWordOrSaysItIsMissing) {
    Start("Hallo\n");
    ui->Command(cmRemoveWord);
    EXPECT_TRUE(Shows("Zu entfernendes Wort :")) << Screen();
    TypeLine("haus");
    // The typed "haus" is normalised and removes the entry "Haus".
    EXPECT_FALSE(Dictionary().Contains("Haus"));
    EXPECT_TRUE(Dictionary().Modified());
    ui->Command(cmRemoveWord);
    TypeLine("Haus");
    // The message wraps before "vorhanden", and Shows sees single rows, so it is checked in two
    // parts.
    EXPECT_TRUE(Shows("Dieses Wort ist im Wörterbuch nicht ║")) << Screen();
    EXPECT_TRUE(Shows(" vorhanden "));
    ui->Key(kbEnter);
}

TEST_F(Spelling, NewAndSaveAskForANameThatIsNotNoname) {
    Start("Hallo\n");
    ui->Command(cmNewDictionary);
    EXPECT_TRUE(Shows("Neues Wörterbuch mit Namen")) << Screen();
    EXPECT_TRUE(Shows("NONAME.WOB wurde angelegt"));
    ui->Key(kbEnter);
    EXPECT_EQ(Dictionary().GetInfo().WordCount, 0u);
    EXPECT_EQ(ui->app->Config.Dictionary(), home + "deutsch.wob") << "New keeps the setting";
    ASSERT_TRUE(Dictionary().Insert("Eigen"));

    // New with a changed store: Abbruch changes nothing, Nein throws the words away.
    ui->Command(cmNewDictionary);
    EXPECT_TRUE(Shows("wurde geändert !")) << Screen();
    ui->Key(kbEsc);
    EXPECT_TRUE(Dictionary().Contains("Eigen"));

    ui->Command(cmSaveDictionary);  // unsaved: asks for a name
    EXPECT_TRUE(Shows("Speichern als")) << Screen();
    TypeLine(home + "NONAME.WOB");
    EXPECT_TRUE(Shows("Speichern als")) << "NONAME.WOB is refused";
    TypeLine(home + "eigen.wob");
    EXPECT_FALSE(Dictionary().Modified());
    EXPECT_EQ(ui->app->Config.Dictionary(), home + "eigen.wob");
    EXPECT_EQ(Dictionary().Name(), home + "eigen.wob");
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(home + "eigen.wob").Ok());
    EXPECT_TRUE(saved.Contains("Eigen"));

    // Save as onto an existing file asks first; Nein writes nothing.
    ASSERT_TRUE(Dictionary().Insert("Zweites"));
    ui->Command(cmSaveDictionaryAs);
    TypeLine(home + "deutsch.wob");
    EXPECT_TRUE(Shows("existiert bereits !")) << Screen();
    EXPECT_TRUE(Shows("Überschreiben ?"));
    const std::string before = ReadFile(home + "deutsch.wob");
    ui->Key('n');
    EXPECT_EQ(ReadFile(home + "deutsch.wob"), before);
    EXPECT_EQ(Dictionary().Name(), home + "eigen.wob");
}

TEST_F(Spelling, LoadShowsTheInfoOrTheReadErrorAndSaveAsTextExports) {
    Start("Hallo\n");
    TDictionary other;
    other.Reset(home + "anders.wob");
    ASSERT_TRUE(other.Insert("Anders"));
    ASSERT_TRUE(other.SaveToFile().Ok());
    WriteFile(home + "kaputt.wob", std::string("\x01\x00\x33\x00\x05\x00", 6));

    ui->Command(cmLoadDictionary);
    EXPECT_TRUE(Shows("Wörterbuch laden")) << Screen();
    TypeLine(home + "kaputt.wob");
    EXPECT_TRUE(Shows("Fehler beim Lesen der Datei")) << Screen();
    ui->Key(kbEnter);
    EXPECT_TRUE(Dictionary().Contains("Haus")) << "the store stays";
    EXPECT_EQ(ui->app->Config.Dictionary(), home + "deutsch.wob");

    ui->Command(cmLoadDictionary);
    TypeLine(home + "anders.wob");
    EXPECT_TRUE(Shows("Zahl der Wörter : 1")) << Screen();
    EXPECT_TRUE(Shows("Belegter Speicher : 7 Bytes"));
    ui->Key(kbEnter);
    EXPECT_EQ(ui->app->Config.Dictionary(), home + "anders.wob");

    ui->Command(cmSaveDictionaryAsText);
    EXPECT_TRUE(Shows("Als Text speichern")) << Screen();
    EXPECT_TRUE(Shows("anders.txt")) << "the dictionary's name with .txt is proposed";
    ui->Key(kbEnter);
    EXPECT_EQ(ReadFile(home + "anders.txt"), "Anders\r\n");

    ui->Command(cmDictionaryInfo);
    EXPECT_TRUE(Shows("Name : ")) << Screen();
    ui->Key(kbEnter);
}

TEST_F(Spelling, QuittingAsksAboutAChangedDictionaryAndSavesIt) {
    Start("Hallo\n");
    ASSERT_TRUE(Dictionary().Insert("Gelernt"));
    // Esc leaves the question unanswered: the program stays with the learned word.
    ui->Key(kbAltX);
    EXPECT_TRUE(Shows("wurde geändert !")) << Screen();
    ui->Key(kbEsc);
    EXPECT_FALSE(Shows("wurde geändert !")) << Screen();
    EXPECT_TRUE(Dictionary().Contains("Gelernt"));
    EXPECT_TRUE(Dictionary().Modified());
    ui->Key(kbAltX);
    EXPECT_TRUE(Shows("Das derzeitige Wörterbuch mit Namen")) << Screen();
    EXPECT_TRUE(Shows("wurde geändert !"));
    ui->Key('j');
    ui->console.WaitFinished();
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(home + "deutsch.wob").Ok());
    EXPECT_TRUE(saved.Contains("Gelernt"));
}

TEST_F(Spelling, AFailedSaveOnQuittingOffersAnotherName) {
    Start("Hallo\n");
    ASSERT_TRUE(Dictionary().Insert("Gelernt"));
    Dictionary().SetName(home + "fehlt/deutsch.wob");
    ui->Key(kbAltX);
    ui->Key('j');
    EXPECT_TRUE(Shows("Fehler beim Schreiben der Datei")) << Screen();
    ui->Key(kbEnter);
    EXPECT_TRUE(Shows("Speichern als")) << Screen();
    TypeLine(home + "gerettet.wob");
    ui->console.WaitFinished();
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(home + "gerettet.wob").Ok());
    EXPECT_TRUE(saved.Contains("Gelernt"));
}

TEST_F(Spelling, StartUpFindsTheDictionaryTheSettingsName) {
    // A name whose file moved to the program directory is found there.
    TConfig config;
    config.SetDictionary("/nirgends/deutsch.wob");
    // The settings are read at start, so they are written before Start.
    ASSERT_TRUE(SaveOptions(config, home + "tavio15.opt"));
    Start("Hallo\n");
    EXPECT_TRUE(Dictionary().Contains("Haus"));
    // The setting is corrected to the path where the file was found, not left at the one that
    // failed.
    EXPECT_EQ(ui->app->Config.Dictionary(), home + "deutsch.wob");
    ui.reset();

    config.SetDictionary("NONAME.WOB");
    ASSERT_TRUE(SaveOptions(config, home + "tavio15.opt"));
    Start("Hallo\n");
    // "NONAME.WOB" stands for an empty dictionary; "deutsch.wob" still lies in the directory but
    // is not loaded instead.
    EXPECT_EQ(Dictionary().Name(), "NONAME.WOB");
    EXPECT_EQ(Dictionary().GetInfo().WordCount, 0u);
    ui.reset();

    // A first start without any German dictionary: an empty one, no message.
    ::unlink((home + "tavio15.opt").c_str());
    ::unlink((home + "deutsch.wob").c_str());
    Start("Hallo\n");
    EXPECT_EQ(Dictionary().Name(), "NONAME.WOB");
    EXPECT_EQ(ui->app->Config.Dictionary(), "NONAME.WOB");
    EXPECT_FALSE(Shows("Fehler"));
}

// A damaged dictionary of the user's is said to be damaged, kept aside, and the shipped German
// one takes its place, on a first start too; learned words then go to the user's name again.
TEST_F(Spelling, ADamagedOwnDictionaryIsKeptAsideAndTheShippedOneUsed) {
    const std::string shipped = MakeTempDir();
    ASSERT_EQ(::rename((home + "deutsch.wob").c_str(), (shipped + "deutsch.wob").c_str()), 0);
    const std::string junk("\x02\x00\x33\x00\xFF\xFF", 6);
    for (bool firstStart : {true, false}) {
        WriteFile(home + "deutsch.wob", junk);
        if (!firstStart) {
            TConfig config;
            config.SetDictionary(home + "deutsch.wob");
            ASSERT_TRUE(SaveOptions(config, home + "tavio15.opt"));
        }
        WriteFile(home + "m.txt", "Hallo\n");
        ui = std::make_unique<TUiApp>(80, 25, std::vector<TStartFile>{home + "m.txt"}, home,
                                      std::vector<std::string>{home, shipped});
        EXPECT_TRUE(Shows("deutsch.wob ist beschädigt;")) << Screen();
        EXPECT_TRUE(Shows("das mitgelieferte Wörterbuch")) << Screen();
        EXPECT_TRUE(Shows(firstStart ? "Alte Datei: deutsch.wob.defekt"
                                     : "Alte Datei: deutsch.wob.defekt.1"))
            << Screen();
        ui->Key(kbEnter);
        EXPECT_TRUE(Dictionary().Contains("Haus"));
        EXPECT_EQ(Dictionary().Name(), home + "deutsch.wob");
        ASSERT_TRUE(Dictionary().Insert("Gelernt"));
        ui->Key(kbAltX);
        ui->Key('j');
        ui->console.WaitFinished();
        ui.reset();
        EXPECT_EQ(ReadFile(home + (firstStart ? "deutsch.wob.defekt" : "deutsch.wob.defekt.1")),
                  junk);
        TDictionary saved;
        ASSERT_TRUE(saved.LoadFromFile(home + "deutsch.wob").Ok());
        EXPECT_TRUE(saved.Contains("Haus"));
        EXPECT_TRUE(saved.Contains("Gelernt"));
    }
    RemoveTree(shipped);
}

TEST_F(Spelling, F8ShowsTheTranslationsOfAWord) {
    WriteFile(home + "uebers.txt",
              "*Haus\r\nhouse\r\nhome\r\nhouse\r\nHome\r\n*leer\r\n*Ende \r\nend\r\n");
    Start("Hallo\n");
    ui->Key(kbF8);
    EXPECT_TRUE(Shows("Übersetze")) << Screen();
    EXPECT_TRUE(Shows("Zu übersetzendes Wort :"));
    TypeLine("haus");
    std::string s = Screen();
    EXPECT_TRUE(Shows("═ haus ═")) << s;
    size_t home1 = s.find("  Home "), home2 = s.find("  home "), house = s.find("  house ");
    ASSERT_NE(house, std::string::npos) << s;
    EXPECT_TRUE(home1 < home2 && home2 < house) << "sorted, capitals first";
    EXPECT_EQ(s.find("  house ", house + 1), std::string::npos) << "duplicates once";
    ui->Key(kbEnter);

    ui->Key(kbF8);
    TypeLine("leer");  // an entry without translations: the list, empty
    EXPECT_TRUE(Shows("═ leer ═")) << Screen();
    ui->Key(kbEnter);

    ui->Key(kbF8);
    TypeLine("Ende");  // the header has a trailing space
    EXPECT_TRUE(Shows("Kein Übersetzung gefunden")) << Screen();
    ui->Key(kbEnter);
    ui.reset();

    // Without a list F8 does nothing.
    ::unlink((home + "uebers.txt").c_str());
    Start("Hallo\n");
    ui->Key(kbF8);
    EXPECT_FALSE(Shows("Übersetze"));
}

TEST_F(Spelling, F8StartsWithTheWordAtTheCursor) {
    std::string list;  // the word list holds code page 437
    ASSERT_TRUE(
        Utf8ToCp437("*Haus\r\nhouse\r\n*Häuser\r\nhouses\r\n*Tür\r\ndoor\r\n"
                    "a door that is much longer than the list is wide, shown whole\r\n",
                    list));
    WriteFile(home + "uebers.txt", list);
    Start("Das Haus - und Häuser\n");
    const auto lookUp = [&](uint32_t cursor) {
        ui->Run([&] { Editor().SetCurPtr(cursor, 0); });
        ui->Key(kbF8);
        EXPECT_TRUE(Shows("Übersetze")) << Screen();
    };
    lookUp(6);  // inside "Haus"
    ui->Key(kbEnter);
    EXPECT_TRUE(Shows("═ Haus ═")) << Screen();
    EXPECT_TRUE(Shows(" house ")) << Screen();
    ui->Key(kbEnter);

    lookUp(Editor().LineEnd(0));  // right behind "Häuser"
    ui->Key(kbEnter);
    EXPECT_TRUE(Shows("═ Häuser ═")) << Screen();
    ui->Key(kbEnter);

    // Typing replaces what is proposed.
    lookUp(6);
    TypeLine("Tür");
    EXPECT_TRUE(Shows("═ Tür ═")) << Screen();
    // A long entry goes on over the next rows.
    EXPECT_TRUE(Shows(" a door that is much longer than the ")) << Screen();
    EXPECT_TRUE(Shows("   list is wide, shown whole ")) << Screen();
    ui->Key(kbEnter);

    // Between words nothing is proposed: what is typed behind it stands alone.
    lookUp(9);
    ui->Key(kbEnd);
    TypeLine("haus");
    EXPECT_TRUE(Shows("═ haus ═")) << Screen();
    ui->Key(kbEnter);
}

}  // namespace

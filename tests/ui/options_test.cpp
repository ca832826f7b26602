// The option dialogs in the whole application: what they show, the settings they change, open
// editors following at once, numbers out of range refused, and the settings reaching the
// options file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Opens the option dialogs by command, works them by keyboard and follows each setting from the
// dialog into Config, on to the open editors and into the options file. The helpers take the
// running program as a parameter, since each test owns one. Expected texts are written in UTF-8,
// while the screen and the keys use code page 437, so typing converts one way and reading the
// screen the other. Settings count only once Enter has closed the dialog; Esc drops them.
void Type(TUiApp& ui, const std::string& utf8) {
    std::string cp;
    ASSERT_TRUE(Utf8ToCp437(utf8, cp));
    for (unsigned char c : cp) ui.console.Push(TEvent::Key(c));
    ui.WaitIdle();
}

std::vector<std::string> Box(TUiApp& ui, int x, int y, int width, int height) {
    std::vector<std::string> rows;
    for (int r = y; r < y + height; ++r) rows.push_back(ui.Text(r, x, width));
    return rows;
}

// Looks at each row by itself, so a message that wraps is found only by the part on one row.
bool Shows(TUiApp& ui, const std::string& utf8) {
    for (int y = 0; y < 25; ++y)
        if (ui.RowUtf8(y).find(utf8) != std::string::npos) return true;
    return false;
}

TEST(EditorOptions, ShowsTheSettingsAndEveryOpenEditorFollowsAtOnce) {
    TUiApp ui;
    ui.Command(cmNew);
    TMailEditor* first = FrontEditor(ui);
    Type(ui, "Aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk");
    ui.Command(cmNew);
    TMailEditor* second = FrontEditor(ui);
    ui.Command(cmEditorOptions);
    // 40 × 15, centred on the desktop: at (20, 5).
    EXPECT_EQ(Box(ui, 20, 5, 40, 15), (std::vector<std::string>{
                                          "╔═[■]══════ Editor Optionen ═══════════╗",
                                          "║                                      ║",
                                          "║  [X] Automat. Einrücken              ║",
                                          "║  [X] Einfügemodus                    ║",
                                          "║  [X] Windows Text-Konvertierung      ║",
                                          "║  [X] Time Slices                     ║",
                                          "║  [ ] Verz. beim Öffnen wechseln      ║",
                                          "║                                      ║",
                                          "║  Zeilenlänge für Textformat. :  70   ║",
                                          "║                                      ║",
                                          "║  Tab-Weite :   5                     ║",
                                          "║                                      ║",
                                          "║            OK   ▄   Abbruch ▄        ║",
                                          "║          ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀        ║",
                                          "╚══════════════════════════════════════╝",
                                      }));
    ui.Key(' ');  // auto-indent off (the focus starts on the check boxes)
    ui.Key(kbDown);
    ui.Key(' ');  // overwrite mode
    ui.Key(kbTab);
    Type(ui, "30");
    ui.Key(kbTab);
    Type(ui, "8");
    ui.Key(kbEnter);
    EXPECT_EQ(ui.app->Config.EditorOptions, eoWindowsConversion | eoTimeSlices);
    EXPECT_EQ(ui.app->Config.LineLength, 30);
    EXPECT_EQ(ui.app->Config.TabWidth, 8);
    for (TMailEditor* e : {first, second}) {
        EXPECT_FALSE(e->AutoIndent());
        EXPECT_TRUE(e->Overwrite());
        EXPECT_EQ(e->RightMargin(), 30);
        EXPECT_EQ(e->TabSize(), 8);
    }
    EXPECT_TRUE(second->GetState(sfCursorIns)) << "the block cursor of overwrite mode";

    // The front editor works with them: Tab to the next stop of 8, no indentation after Enter,
    // and typing wraps at column 30.
    ui.Key(kbIns);  // back to insert mode for typing
    ui.Key(kbTab);
    Type(ui, "eins\r");
    Type(ui, "Ein Satz, der länger ist als dreißig Zeichen");
    EXPECT_EQ(second->GetText(0, second->BufLen()),
              "        eins\r\nEin Satz, der länger ist als \r\ndreißig Zeichen");

    // Alt+T formats to the new length in the other window as well.
    ui.Key(kbF6);
    ASSERT_EQ(FrontEditor(ui), first);
    ui.Key(kbHome, kbShift);
    ui.Key(kbAltT);
    std::string formatted = first->GetText(0, first->BufLen());
    EXPECT_EQ(formatted.substr(0, formatted.find("\r\n")), "Aaa bbb ccc ddd eee fff ggg ");

    // Saved with the options: bytes 4-9 of the options file.
    ui.Command(cmSaveOptions);
    std::string opt = ReadFile(ui.home + "tavio15.opt");
    ASSERT_EQ(opt.size(), 522u);
    EXPECT_EQ(opt.substr(4, 6), std::string("\x0C\x00\x1E\x00\x08\x00", 6));
}

TEST(EditorOptions, NumbersOutOfRangeAreRefusedAndTheBordersAccepted) {
    TUiApp ui;
    ui.Command(cmEditorOptions);
    ui.Key(kbTab);
    // 19 and 201 lie just outside the allowed range, 200 is its upper border; likewise 41 and 0
    // for the tab width.
    Type(ui, "19");
    ui.Key(kbEnter);
    EXPECT_TRUE(Shows(ui, "Nur Zahlen im Bereich von 20 bis"));
    EXPECT_TRUE(Shows(ui, "200 sind zugelassen"));
    ui.Key(kbEnter);  // the message goes; the dialog stays
    EXPECT_TRUE(Shows(ui, "Editor Optionen"));
    // After a refusal the number stays in the field and is no longer replaced by typing, so it is
    // deleted digit by digit: two for 19, three for 201.
    ui.Key(kbBack);
    ui.Key(kbBack);
    Type(ui, "201");
    ui.Key(kbEnter);
    EXPECT_TRUE(Shows(ui, "Nur Zahlen im Bereich von 20 bis"));
    ui.Key(kbEnter);
    ui.Key(kbBack);
    ui.Key(kbBack);
    ui.Key(kbBack);
    Type(ui, "200");
    ui.Key(kbTab);
    Type(ui, "41");
    ui.Key(kbEnter);
    // This message names the range of the tab width, so the 200 in the field before it has been
    // accepted.
    EXPECT_TRUE(Shows(ui, "Nur Zahlen im Bereich von 0 bis 40"));
    ui.Key(kbEnter);
    ui.Key(kbBack);
    ui.Key(kbBack);
    Type(ui, "0");
    ui.Key(kbEnter);
    EXPECT_FALSE(Shows(ui, "Editor Optionen"));
    EXPECT_EQ(ui.app->Config.LineLength, 200);
    EXPECT_EQ(ui.app->Config.TabWidth, 0);

    // Letters cannot be typed, nor a fourth digit; Esc changes nothing.
    ui.Command(cmEditorOptions);
    ui.Key(kbTab);
    // The a and the x are refused, 1, 2 and 3 fill the field, and the 4 finds no room.
    Type(ui, "a12x34");
    EXPECT_EQ(Box(ui, 53, 13, 5, 1)[0], " 123 ");
    // 123 would be a valid length, so only Esc keeps the 200 in place.
    ui.Key(kbEsc);
    EXPECT_EQ(ui.app->Config.LineLength, 200);
}

TEST(SpellOptions, ShowsTheDefaultsAndChangesBothWordsOfTheSettings) {
    TUiApp ui;
    ui.Command(cmSpellOptions);
    // 40 × 13, centred on the desktop: at (20, 6); the test has no Hunspell dictionary.
    EXPECT_EQ(Box(ui, 20, 6, 40, 13), (std::vector<std::string>{
                                          "╔═[■]═══ Rechtschreib-Optionen ════════╗",
                                          "║                                      ║",
                                          "║ Sonderzeichen ersetzen               ║",
                                          "║  [ ] Quotes ausnehmen                ║",
                                          "║  [X] Warnung vor Beenden             ║",
                                          "║                                      ║",
                                          "║ Rechtschreibprüfung                  ║",
                                          "║  [X] Quotes ausnehmen                ║",
                                          "║  [X] Hunspell fragen                 ║",
                                          "║  (Hunspell-Wörterbuch fehlt)         ║",
                                          "║            OK   ▄   Abbruch ▄        ║",
                                          "║          ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀        ║",
                                          "╚══════════════════════════════════════╝",
                                      }));
    ui.Key(' ');  // Quotes ausnehmen (special characters) on
    ui.Key(kbTab);
    ui.Key(' ');  // Quotes ausnehmen (spelling) off
    ui.Key(kbEnter);
    EXPECT_EQ(ui.app->Config.SpecialOptions, soSkipQuotes | soWarnOnExit);
    EXPECT_EQ(ui.app->Config.SpellOptions, 0);
    ui.Command(cmSpellOptions);
    ui.Key(GetAltCode('H'));  // Hunspell fragen off: stored as a bit of its own
    ui.Key(kbEnter);
    EXPECT_EQ(ui.app->Config.SpellOptions, spNoSecondOpinion);
    ui.Command(cmSpellOptions);
    ui.Key(GetAltCode('H'));
    ui.Key(kbEnter);
    EXPECT_EQ(ui.app->Config.SpellOptions, 0);
    ui.Command(cmSpellOptions);
    ui.Key(GetAltCode('W'));  // Warnung vor Beenden off
    ui.Key(kbEsc);
    EXPECT_EQ(ui.app->Config.SpecialOptions, soSkipQuotes | soWarnOnExit) << "cancelled";
    ui.Command(cmSaveOptions);
    EXPECT_EQ(ReadFile(ui.home + "tavio15.opt").substr(0, 4), std::string("\x03\x00\x00\x00", 4));
}

}  // namespace

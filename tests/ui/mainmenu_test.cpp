// The menu bar, its menus, the status line and the context menu as the user sees them.
#include <gtest/gtest.h>

#include "app/commands.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Roles of the default palette.
constexpr uint8_t kMenuNormal = 0x17;
constexpr uint8_t kMenuDisabled = 0x18;
constexpr uint8_t kMenuShortcut = 0x1F;
constexpr uint8_t kMenuSelected = 0x30;

// Expects the rows (UTF-8 pictures) on screen with their first cell at (x, y).
void ExpectBox(TUiApp& ui, int x, int y, const std::vector<std::string>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        int row = y + static_cast<int>(i);
        EXPECT_EQ(ui.Text(row, x, TextWidth(rows[i])), rows[i]) << "screen row " << row;
    }
}

TEST(MainMenu, MenuBarAndStatusLineReadAsTheyShould) {
    TUiApp ui;
    EXPECT_EQ(ui.RowUtf8(0),
              "  Datei  Bearbeiten  Suchen  Rechtschr.  Option  Fenster  Info        524288 KB ");
    EXPECT_EQ(ui.RowUtf8(24),
              " F1 Hilfe  F2 Speichern  F3 Öffnen  Alt+F3 Schließen  Alt+X Beenden    12:34:56 ");
    EXPECT_EQ(ui.Attr(2, 0), kMenuShortcut);  // the D of Datei
    EXPECT_EQ(ui.Attr(3, 0), kMenuNormal);
    EXPECT_EQ(ui.Attr(1, 24), kMenuShortcut);  // "F1"
    EXPECT_EQ(ui.Attr(5, 24), kMenuNormal);
    EXPECT_EQ(ui.Attr(12, 24), kMenuDisabled);  // "F2 Speichern" needs an editor
    EXPECT_EQ(ui.Attr(25, 24), kMenuShortcut);  // "F3 Öffnen" works without one
    EXPECT_NE(ui.Row(24).find("Öffnen"), std::string::npos);
    EXPECT_NE(ui.Row(24).find("Schließen"), std::string::npos);
}

TEST(MainMenu, MenusDropDownWithTheirItemsKeysAndStates) {
    TUiApp ui;
    ui.Key(GetAltCode('D'));
    ExpectBox(ui, 1, 1,
              {"┌──────────────────────┐", "│  Neu                 │", "│  Öffnen...       F3  │",
               "│  Speichern       F2  │", "│  Speichern unter...  │", "│  Drucken             │",
               "├──────────────────────┤", "│  DOS aufrufen        │", "│  Beenden      Alt+X  │",
               "└──────────────────────┘"});
    EXPECT_EQ(ui.Attr(5, 2), kMenuSelected);  // "Neu" is the current item
    EXPECT_EQ(ui.Attr(4, 3), kMenuNormal);    // "Ö" of Öffnen
    EXPECT_EQ(ui.Attr(5, 3), kMenuShortcut);  // its shortcut "f"
    EXPECT_EQ(ui.Attr(4, 4), kMenuDisabled);  // Speichern
    EXPECT_EQ(ui.Attr(4, 6), kMenuDisabled);  // Drucken
    EXPECT_EQ(ui.Attr(4, 8), kMenuNormal);    // DOS aufrufen

    ui.Key(kbRight);  // the neighbouring menu opens in its place
    ExpectBox(ui, 8, 1,
              {"┌───────────────────────────────┐", "│  Rückgängig                   │",
               "│  Wiederherstellen     Strg+W  │", "│  Ausschneiden  Umschalt+Entf  │",
               "│  Kopieren         Strg+Einfg  │", "│  Einfügen     Umschalt+Einfg  │",
               "│  Datei einfügen...     Alt+A  │", "│  Löschen           Strg+Entf  │",
               "│  Zwischenablage anzeigen      │", "│  Quote                        │",
               "│  Text formatieren      Alt+T  │", "│  Internet Adresse...          │",
               "│  Zeichen einfügen...          │", "│  Rot13                        │",
               "│  UUencode...                  │", "└───────────────────────────────┘"});
    EXPECT_EQ(ui.Text(1, 0, 2), "░░");         // the first box is gone
    EXPECT_EQ(ui.Attr(11, 2), 0x38);           // Rückgängig: current, but disabled
    EXPECT_EQ(ui.Attr(12, 3), kMenuDisabled);  // Wiederherstellen
    EXPECT_EQ(ui.Attr(12, 4), kMenuDisabled);  // Ausschneiden
    EXPECT_EQ(ui.Attr(12, 9), kMenuNormal);    // Zwischenablage anzeigen

    ui.Key(kbEsc);
    EXPECT_EQ(ui.Text(2, 8, 3), "░░░");
    EXPECT_EQ(ui.Attr(10, 0), kMenuNormal);  // no title stays highlighted
}

TEST(MainMenu, RemainingMenusHoldTheirItems) {
    struct Case {
        char alt;
        int x;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {'S',
         20,
         {"┌─────────────────────────┐", "│  Suchen nach...  Alt+U  │",
          "│  Ersetzen...     Alt+E  │", "│  Weitersuchen       F7  │",
          "└─────────────────────────┘"}},
        {'R',
         28,
         {"┌──────────────────────────────┐", "│  Sonderzeichen ersetzen      │",
          "│  Rechtschreibprüfung     F4  │", "│  Vorschläge...  Umschalt+F4  │",
          "│  Neues Wörterbuch            │", "│  Wörterbuch laden...         │",
          "│  Wörterbuch speichern        │", "│  Wörterb. speich. unter...   │",
          "│  Als Text speichern...       │", "│  Wörterbuch Info             │",
          "│  Text lernen...              │", "│  Wort lernen...       Alt+L  │",
          "│  Wort entfernen...           │", "└──────────────────────────────┘"}},
        {'O',
         40,
         {"┌──────────────────────┐", "│  Rechtschreibung...  │", "│  Editor...           │",
          "│  Farben...           │", "│  Tools...            │", "│  Speichern           │",
          "└──────────────────────┘"}},
        {'F',
         48,
         {"┌───────────────────────┐", "│  Nebeneinander        │", "│  Überlappend          │",
          "│  Nächstes         F6  │", "│  Vorheriges  Strg+F6  │", "└───────────────────────┘"}},
        {'I', 57, {"┌─────────────┐", "│  Copyright  │", "└─────────────┘"}},
    };
    TUiApp ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Alt+") + c.alt);
        ui.Key(GetAltCode(c.alt));
        ExpectBox(ui, c.x, 1, c.rows);
        ui.Key(kbEsc);
    }
}

TEST(MainMenu, F10AndMouseOpenTheBar) {
    TUiApp ui;
    ui.Key(kbF10);
    EXPECT_EQ(ui.Attr(2, 0),
              0x3E);  // "Datei" highlighted, its shortcut in the selected shortcut colour
    EXPECT_EQ(ui.Attr(3, 0), kMenuSelected);
    ui.Key(kbDown);
    EXPECT_EQ(ui.Text(2, 1, 8), "│  Neu  ");
    ui.Key(kbEsc);

    ui.Click(10, 0);  // "Bearbeiten" stays open after a click on its title
    EXPECT_EQ(ui.Text(2, 8, 14), "│  Rückgängig ");
    ui.Click(30, 20);  // a click elsewhere closes it
    EXPECT_EQ(ui.Text(2, 8, 3), "░░░");
}

TEST(MainMenu, ChoosingBeendenEndsTheProgram) {
    TUiApp ui;
    ui.Key(GetAltCode('D'));
    ui.Key('b');
    EXPECT_TRUE(ui.Finished());
}

TEST(MainMenu, AltXEndsTheProgram) {
    TUiApp ui;
    ui.Key(kbAltX);
    EXPECT_TRUE(ui.Finished());
}

TEST(MainMenu, StatusLineClickRunsItsCommand) {
    TUiApp ui;
    ui.Click(60, 24);  // "Alt+X Beenden"
    EXPECT_TRUE(ui.Finished());
}

TEST(ContextMenu, OpensAtTheMouseClampedToTheScreen) {
    TUiApp ui;
    ui.Click(5, 3, mbRightButton);
    ExpectBox(ui, 6, 4,
              {"┌─────────────────────┐", "│  Ausschneiden       │", "│  Kopieren           │",
               "│  Einfügen           │", "│  Datei einfügen...  │", "│  Löschen            │",
               "│  Text formatieren   │", "└─────────────────────┘"});
    // Without an editor every item is disabled.
    EXPECT_EQ(ui.Attr(9, 6), kMenuDisabled);
    ui.Key(kbEsc);

    ui.Click(79, 24, mbRightButton);  // near the corner: the 23 × 8 box stays on screen
    EXPECT_EQ(ui.Text(17, 57, 23), "┌─────────────────────┐");
    EXPECT_EQ(ui.Text(24, 57, 23), "└─────────────────────┘");
    // A second right click while it is open does nothing.
    ui.Click(10, 10, mbRightButton);
    EXPECT_EQ(ui.Text(11, 11, 3), "░░░");
    EXPECT_EQ(ui.Text(17, 57, 1), "┌");
    ui.Key(kbEsc);  // leaves it: command 0 is queued and handled by nobody
    EXPECT_EQ(ui.Text(17, 57, 3), "░░░");
    EXPECT_FALSE(ui.Finished());
}

TEST(MainMenu, ScreenFollowsATerminalResize) {
    TUiApp ui;
    ui.Resize(100, 30);
    EXPECT_EQ(ui.console.Screen().Width(), 100);
    EXPECT_EQ(ui.Text(0, 89, 10), " 524288 KB");  // the gadget moved with the right edge
    EXPECT_EQ(ui.Text(29, 91, 9), "12:34:56 ");
    EXPECT_EQ(ui.Text(29, 0, 9), " F1 Hilfe");
    EXPECT_EQ(ui.Text(28, 99, 1), "░");
    ui.Resize(74, 20);
    EXPECT_EQ(ui.Text(19, 65, 9), "12:34:56 ");
    EXPECT_EQ(ui.Text(0, 63, 10), " 524288 KB");
    // Narrower than the menu titles and the figure together: the titles stay reachable.
    ui.Resize(73, 20);
    EXPECT_EQ(ui.Text(0, 49, 24), "Fenster  Info           ");
    ui.Resize(80, 25);
    EXPECT_EQ(ui.Text(0, 69, 10), " 524288 KB");
}

}  // namespace

namespace {

TEST(MainMenu, ATinyScreenAndBackRestoresEveryPlace) {
    TUiApp ui;
    std::string top = ui.Row(0), bottom = ui.Row(24);
    ui.Resize(2, 1);
    ui.Resize(40, 2);
    ui.Resize(80, 25);
    EXPECT_EQ(ui.Row(0), top);
    EXPECT_EQ(ui.Row(24), bottom);
    EXPECT_EQ(ui.app->DeskTop->GetBounds(), TRect(0, 1, 80, 24));
}

}  // namespace

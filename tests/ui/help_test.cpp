// Help in the whole application: F1 from a dialog, a menu item and the status line opens the topic
// of the topmost view, the help keys of the status line, the way back through the topics, the
// error box without a help file, and the about box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/helpcontexts.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"
#include "tv/helpviewer.h"
#include "tv/helpwindow.h"

namespace {

bool Shows(TUiApp& ui, const std::string& utf8) {
    for (int y = 0; y < 25; ++y)
        if (ui.RowUtf8(y).find(utf8) != std::string::npos) return true;
    return false;
}

// The help window runs on the desktop, or in front of an open menu in the application itself.
THelpViewer* Help(TUiApp& ui) {
    for (TView* v : {static_cast<TView*>(ui.app->Current), ui.app->DeskTop->Current})
        if (auto* w = dynamic_cast<THelpWindow*>(v)) return w->Viewer;
    return nullptr;
}

// The application with the help file built beside the program copied into its directory.
struct THelpUi {
    TUiApp ui;
    THelpUi() { std::filesystem::copy_file(TAVIO_HELP_FILE, ui.home + "tavio15.hlp"); }
};

TEST(Help, F1InADialogShowsItsTopicAndEscGoesBackToTheDialog) {
    THelpUi h;
    TUiApp& ui = h.ui;
    ui.Command(cmEditorOptions);
    ui.Key(kbF1);
    ASSERT_NE(Help(ui), nullptr);
    EXPECT_EQ(Help(ui)->Context(), hcEditorOptions);
    // 50 × 18, centred on the desktop: at (15, 3).
    EXPECT_EQ(Cp437GlyphsToUtf8(ui.Row(3).substr(15, 50)),
              "╔═[■]════════════════ Hilfe ═════════════════[↑]═╗");
    EXPECT_EQ(ui.RowUtf8(24).rfind(" F1 Hilfe-Übersicht  Alt+F1 Vorheriges Thema  ", 0), 0u);
    EXPECT_TRUE(ui.app->HelpInUse);
    ui.Key(kbEsc);
    EXPECT_EQ(Help(ui), nullptr);
    EXPECT_FALSE(ui.app->HelpInUse);
    EXPECT_TRUE(Shows(ui, "Editor Optionen")) << "the dialog is still open";
    EXPECT_EQ(ui.RowUtf8(24).substr(0, 10), " F1 Hilfe ");
    ui.Key(kbEsc);
}

TEST(Help, F1OnAMenuItemAndOnTheStatusLineAndInTheFileDialog) {
    THelpUi h;
    TUiApp& ui = h.ui;
    ui.Key(GetAltCode('O'));  // the menu "Option"
    ui.Key(kbDown);           // "Editor..."
    ui.Key(kbF1);
    ASSERT_NE(Help(ui), nullptr);
    EXPECT_EQ(Help(ui)->Context(), hcEditorOptions);
    ui.Key(kbEsc);
    ui.Key(kbEsc);
    ui.Key(kbEsc);

    ui.Click(3, 24);  // "F1 Hilfe" on the status line, with only the desktop: the index
    ASSERT_NE(Help(ui), nullptr);
    EXPECT_EQ(Help(ui)->Context(), hcIndex);
    ui.Key(kbEsc);

    ui.Command(cmOpen);
    ui.Key(kbF1);
    ASSERT_NE(Help(ui), nullptr);
    EXPECT_EQ(Help(ui)->Context(), hcOpen);
    ui.Key(kbEsc);
    ui.Key(kbEsc);
}

TEST(Help, F1OnAnOpenMenuShowsTheHelpWindowInFrontOfTheMenu) {
    THelpUi h;
    TUiApp& ui = h.ui;
    ui.Key(GetAltCode('B'));  // the menu "Bearbeiten", whose box reaches far down the screen
    ASSERT_TRUE(Shows(ui, "Zwischenablage anzeigen"));
    ui.Key(kbF1);
    ASSERT_NE(Help(ui), nullptr);
    EXPECT_EQ(Help(ui)->Context(), hcUndo);
    // The whole window, frame and text, stands where it stands over the desktop; no item of the
    // menu box shows through.
    EXPECT_EQ(Cp437GlyphsToUtf8(ui.Row(3).substr(15, 50)),
              "╔═[■]════════════════ Hilfe ═════════════════[↑]═╗");
    EXPECT_EQ(Cp437GlyphsToUtf8(ui.Row(20).substr(15, 50)).substr(0, 3), "╚");
    EXPECT_FALSE(Shows(ui, "Zwischenablage anzeigen"));
    EXPECT_EQ(ui.RowUtf8(24).rfind(" F1 Hilfe-Übersicht  Alt+F1 Vorheriges Thema  ", 0), 0u);
    ui.Key(kbEsc);
    EXPECT_EQ(Help(ui), nullptr);
    EXPECT_TRUE(Shows(ui, "Zwischenablage anzeigen")) << "the menu is open again, drawn whole";
    ui.Key(kbEsc);
    ui.Key(kbEsc);
    EXPECT_FALSE(Shows(ui, "Zwischenablage anzeigen"));
}

TEST(Help, JumpsThroughReferencesAndAltF1GoesBackAndForth) {
    THelpUi h;
    TUiApp& ui = h.ui;
    ui.Key(kbF1);
    THelpViewer* v = Help(ui);
    ASSERT_NE(v, nullptr);
    // A → B → C by following the first reference of each topic.
    ui.Key(kbEnter);
    uint16_t a = v->Context();
    ASSERT_FALSE(v->Topic().CrossRefs.empty());
    ui.Key(kbEnter);
    uint16_t b = v->Context();
    ASSERT_FALSE(v->Topic().CrossRefs.empty());
    ui.Key(kbEnter);
    uint16_t c = v->Context();
    ASSERT_NE(b, c);
    ui.Key(kbAltF1);
    EXPECT_EQ(v->Context(), b);
    ui.Key(kbAltF1);
    EXPECT_EQ(v->Context(), c);
    ui.Key(kbF1);  // inside the help window: the index, no second window
    EXPECT_EQ(v->Context(), hcIndex);
    EXPECT_EQ(Help(ui), v);
    static_cast<void>(a);
    ui.Key(kbEsc);
    EXPECT_EQ(Help(ui), nullptr);
}

TEST(Help, OnASmallScreenTheWindowFitsTheDesktop) {
    TUiApp ui(40, 14);
    std::filesystem::copy_file(TAVIO_HELP_FILE, ui.home + "tavio15.hlp");
    ui.Key(kbF1);
    THelpViewer* v = Help(ui);
    ASSERT_NE(v, nullptr);
    TView* w = ui.app->DeskTop->Current;
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 12));
    EXPECT_EQ(Cp437GlyphsToUtf8(ui.Row(1).substr(0, 1)), "╔");
    for (int i = 0; i < v->LineCount(); ++i) EXPECT_LE(v->LineText(i).size(), 36u) << i;
    ui.Key(kbEsc);
}

TEST(Help, WithoutTheHelpFileF1ShowsTheErrorBoxEachTime) {
    TUiApp ui;
    for (int i = 0; i < 2; ++i) {
        ui.Key(kbF1);
        EXPECT_TRUE(Shows(ui, "Konnte Hilfe-Datei nicht öffnen.")) << "F1 number " << i + 1;
        EXPECT_TRUE(Shows(ui, "Fehler"));
        ui.Key(kbEnter);
        EXPECT_FALSE(Shows(ui, "Konnte Hilfe-Datei"));
        EXPECT_FALSE(ui.app->HelpInUse);
    }
}

TEST(Help, ADamagedHelpFileIsRefusedLikeAMissingOne) {
    TUiApp ui;
    std::filesystem::copy_file(TAVIO_HELP_FILE, ui.home + "tavio15.hlp");
    std::filesystem::resize_file(ui.home + "tavio15.hlp", 100);
    ui.Key(kbF1);
    EXPECT_TRUE(Shows(ui, "Konnte Hilfe-Datei nicht öffnen."));
    ui.Key(kbEnter);
}

TEST(AboutBox, ShowsTheVersionAndTheMakers) {
    TUiApp ui;
    ui.Command(cmAbout);
    EXPECT_TRUE(Shows(ui, "Information"));
    EXPECT_TRUE(Shows(ui, "Tavio Version 1.5 Beta1"));
    EXPECT_TRUE(Shows(ui, "von den Tavio-Entwicklern"));
    ui.Key(kbEnter);
    EXPECT_FALSE(Shows(ui, "Tavio Version"));
}

}  // namespace

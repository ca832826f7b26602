// The help window on a compiled help file: what it shows and in which colours, references chosen
// by Tab, Enter and the mouse, the index on F1, and the way back through the history on Alt+F1.
#include "tv/helpwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "help/helpcompiler.h"
#include "tests/tv/tvharness.h"
#include "tv/desktop.h"
#include "tv/helpviewer.h"

namespace {

// Colour roles of the application palette: the help window's entries 133-140.
constexpr uint8_t kFrameActive = 134;
// The viewer's own three colours; the tests compare them with the attribute read from a single
// screen cell.
constexpr uint8_t kText = 138;
constexpr uint8_t kReference = 139;
constexpr uint8_t kSelected = 140;

// Four topics with the context numbers 0 to 3. A reference is written {text:topic}, and only its
// text reaches the screen: {zurück zu A:A} shows "zurück zu A" and leads to topic A. The
// guillemets stand outside the braces and so belong to the plain text. The column numbers and jump
// targets in the tests depend on this wording and on the order of the references.
const char* const kSource =
    ".topic Index = 0\n"
    "Inhalt\n"
    "\n"
    " {Thema A:A}\n"
    " {Thema B:B}\n"
    ".topic A = 1\n"
    "Thema A führt zu »{B:B}« und zu »{C:C}«.\n"
    ".topic B = 2\n"
    "Thema B führt zu »{C:C}«.\n"
    ".topic C = 3\n"
    "Thema C ist lang. Wörter über Wörter, die umbrochen werden, bis der Platz nicht mehr reicht "
    "und der Text weiter unten steht, so dass man blättern muss: eins zwei drei vier fünf sechs "
    "sieben acht neun zehn elf zwölf dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn "
    "neunzehn zwanzig einundzwanzig zweiundzwanzig dreiundzwanzig vierundzwanzig "
    "fünfundzwanzig sechsundzwanzig siebenundzwanzig achtundzwanzig neunundzwanzig dreißig "
    "einunddreißig zweiunddreißig dreiunddreißig vierunddreißig fünfunddreißig sechsunddreißig "
    "siebenunddreißig achtunddreißig neununddreißig vierzig einundvierzig zweiundvierzig "
    "dreiundvierzig vierundvierzig fünfundvierzig sechsundvierzig siebenundvierzig "
    "achtundvierzig neunundvierzig fünfzig und am Ende ein Verweis »{zurück zu A:A}«.\n";

// A 60 × 22 screen: the 50 × 18 window stands centred on the desktop at (5, 2); its viewer shows
// 46 × 16 cells from (7, 3).
struct THelpFixture {
    TTvHarness ui{60, 22};
    // Set only while the window is open; it points into an object owned by the job in the
    // constructor.
    THelpWindow* window = nullptr;

    // Opens the window on the topic with this context number. Run comes back while ExecView is
    // still waiting for input, so the tests can send keys and look at the screen. The job outlives
    // the constructor, yet the captured reference to file stays harmless: file is moved into the
    // window before ExecView starts to wait. Once ExecView returns, window is cleared because w
    // dies with the job.
    explicit THelpFixture(uint16_t context) {
        std::string bytes;
        THelpSourceError error;
        EXPECT_TRUE(CompileHelp(kSource, bytes, error)) << error.Message;
        auto file = std::make_unique<THelpFile>();
        EXPECT_TRUE(file->Load(bytes));
        ui.Run([this, &file, context] {
            auto w = std::make_unique<THelpWindow>(std::move(file), context);
            window = w.get();
            ui.app->DeskTop->ExecView(w.get());
            window = nullptr;
        });
    }
    THelpViewer& Viewer() { return *window->Viewer; }
    // Row 0 is the viewer's top row, screen row 3; the text comes padded to 46 cells.
    std::string Line(int row) { return ui.Box(7, 3 + row, 46, 1)[0]; }
    uint16_t Shown() { return Viewer().Context(); }
};

TEST(HelpWindow, ShowsTheTopicInItsFrameWithReferencesInTheirColours) {
    THelpFixture f(1);
    std::vector<std::string> top = f.ui.Box(5, 2, 50, 4);
    EXPECT_EQ(top[0], "╔═[■]════════════════ Hilfe ═════════════════[↑]═╗");
    EXPECT_EQ(top[1], "║ Thema A führt zu »B« und zu »C«.               ▲");
    EXPECT_EQ(top[2], "║                                                ▓");
    EXPECT_EQ(f.ui.Attr(5, 2), kFrameActive);
    // Columns count from the viewer's left edge at 7. In "Thema A führt zu »B« und zu »C«." the
    // first mark stands at 17, B at 18, C at 29 and the closing mark at 30.
    EXPECT_EQ(f.ui.Attr(7, 3), kText);
    EXPECT_EQ(f.ui.Attr(7 + 17, 3), kText) << "the marks are text";
    EXPECT_EQ(f.ui.Attr(7 + 18, 3), kSelected) << "the first reference is selected";
    EXPECT_EQ(f.ui.Attr(7 + 29, 3), kReference);
    EXPECT_EQ(f.ui.Attr(7 + 30, 3), kText);
    f.ui.Key(kbTab);
    EXPECT_EQ(f.ui.Attr(7 + 18, 3), kReference);
    EXPECT_EQ(f.ui.Attr(7 + 29, 3), kSelected);
    f.ui.Key(kbTab);  // round to the first again
    EXPECT_EQ(f.Viewer().Selected(), 0);
    // Going backwards wraps as well: from reference 0 to reference 1, the last one.
    f.ui.Key(kbShiftTab);
    EXPECT_EQ(f.Viewer().Selected(), 1);
    f.ui.Key(kbEsc);
    // Esc ends ExecView, and with it the job started by the constructor.
    EXPECT_TRUE(f.ui.JobDone());
}

TEST(HelpWindow, JumpsAndGoesBackThroughTheHistory) {
    THelpFixture f(1);
    f.ui.Key(kbEnter);  // A → B
    EXPECT_EQ(f.Shown(), 2);
    EXPECT_EQ(f.Line(0).rfind("Thema B führt zu »C«.  ", 0), 0u) << f.Line(0);
    f.ui.Key(kbEnter);  // B → C
    EXPECT_EQ(f.Shown(), 3);
    // The history holds the topics that were left, oldest first; the one on display, 3, is not in
    // it.
    EXPECT_EQ(f.Viewer().History(), (std::deque<uint16_t>{1, 2}));
    f.ui.Key(kbAltF1);
    EXPECT_EQ(f.Shown(), 2) << "back to B";
    // Going back records the topic being left too, so a second Alt+F1 returns to it instead of
    // going further back to A.
    f.ui.Key(kbAltF1);
    EXPECT_EQ(f.Shown(), 3) << "and to C again";
    f.ui.Key(kbF1);
    EXPECT_EQ(f.Shown(), 0) << "F1 shows the index";
    EXPECT_EQ(f.Line(0).rfind("Inhalt ", 0), 0u);
    // Row 1 is the blank line of the source, so the first reference stands in row 2, without its
    // braces and target.
    EXPECT_EQ(f.Line(2).rfind(" Thema A ", 0), 0u);
}

TEST(HelpWindow, TheCommandsOfTheStatusLineWorkLikeTheKeys) {
    THelpFixture f(2);
    // The window has no fixed numbers for these commands; whoever opens it fills them in, and the
    // test picks two of its own.
    f.window->IndexCommand = 1009;
    f.window->PreviousCommand = 1010;
    f.ui.Run([&] { f.ui.app->PutEvent(TEvent::Command(1009)); });
    EXPECT_EQ(f.Shown(), 0);
    f.ui.Run([&] { f.ui.app->PutEvent(TEvent::Command(1010)); });
    EXPECT_EQ(f.Shown(), 2);
}

TEST(HelpWindow, AClickOnAReferenceFollowsIt) {
    THelpFixture f(0);
    // The index has "Inhalt", a blank row, then Thema A and Thema B in rows 2 and 3. Column 3
    // falls inside the word "Thema", behind the leading space.
    f.ui.Click(7 + 3, 3 + 3);  // "Thema B" in the fourth row
    EXPECT_EQ(f.Shown(), 2);
    // Topic B fits on one line, so row 1 is already empty.
    f.ui.Click(7 + 3, 3 + 1);  // plain text: nothing happens
    EXPECT_EQ(f.Shown(), 2);
}

TEST(HelpWindow, LongTopicsWrapBetweenWordsAndScroll) {
    THelpFixture f(3);
    EXPECT_GT(f.Viewer().LineCount(), 16);
    for (int i = 0; i < f.Viewer().LineCount(); ++i) {
        // Topic C is a single paragraph without blank lines, so front and back have a character to
        // look at.
        std::string line = f.Viewer().LineText(i);
        EXPECT_LE(line.size(), 46u);
        EXPECT_NE(line.front(), ' ') << i;
        EXPECT_NE(line.back(), ' ') << i;
    }
    EXPECT_EQ(f.Line(0).rfind("Thema C ist lang. ", 0), 0u);
    // The only reference stands below the view; selecting it brings it into sight.
    EXPECT_EQ(f.Viewer().TopLine(), 0);
    f.ui.Key(kbTab);
    int last = f.Viewer().LineCount() - 1;
    // The view scrolls just far enough: with 16 rows, a top line of last - 15 puts the last line
    // into the bottom row, which is row 15.
    EXPECT_EQ(f.Viewer().TopLine(), last - 15);
    EXPECT_NE(f.Line(15).find("zurück zu A"), std::string::npos) << f.Line(15);
    f.ui.Key(kbHome);
    EXPECT_EQ(f.Viewer().TopLine(), 0);
    f.ui.Key(kbPgDn);
    // A page is 15 lines, one less than the view, so one line stays visible; last - 15 caps it
    // when the topic ends sooner.
    EXPECT_EQ(f.Viewer().TopLine(), std::min(15, last - 15));
    f.ui.Key(kbUp);
    EXPECT_EQ(f.Viewer().TopLine(), std::min(15, last - 15) - 1);
}

TEST(HelpWindow, KeepsNoMoreThanElevenTopicsInTheHistory) {
    THelpFixture f(1);
    // Enter and F1 alternate, and each of the 14 keys changes the topic: A to B, to the index, to
    // A, to the index and so on. That leaves more topics than the history can hold.
    for (int i = 0; i < 14; ++i) f.ui.Key(i % 2 ? kbF1 : kbEnter);
    EXPECT_EQ(f.Viewer().History().size(), THelpViewer::kHistorySize);
}

}  // namespace

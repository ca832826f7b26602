// German message boxes: layout, centring and line breaks, and the answers keys give.
#include "tv/msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/waitbox.h"

namespace {

// Colour roles of the application palette (grey dialogs).
constexpr uint8_t kFrameActive = 33;
constexpr uint8_t kStaticText = 37;
constexpr uint8_t kButtonNormal = 41;
constexpr uint8_t kButtonSelected = 43;
constexpr uint8_t kButtonShortcut = 45;
constexpr uint8_t kButtonShadow = 46;

// A 44 × 13 screen: the desktop is rows 1-11, the 40 × 9 box stands at (2, 2).
struct TBoxFixture {
    TTvHarness ui{44, 13};
    uint16_t result = 0;

    // The lambda holds its own copies of text and options because Run returns while MessageBox is
    // still open in the program's thread, after this call's parameters are gone. For the same
    // reason result keeps its old value until a key or click ends the box.
    void Show(std::string text, uint16_t options) {
        ui.Run([this, text, options] { result = MessageBox(text, options); });
    }
};

TEST(MessageBox, CentredFirstLineBrokenSecondLineAndThreeButtons) {
    TBoxFixture f;
    // The literal is split after \x03 because a hex escape takes in all hex digits that follow,
    // and the E of "Erste" is one. The \x03 centres just the line it begins: the line after \r
    // starts at the left again.
    f.Show(
        "\x03"
        "Erste Zeile\rZweite Zeile",
        mfConfirmation | mfYesNoCancel);
    // The box is centred on the desktop: (44 - 40) / 2 = 2 columns in, and (11 - 9) / 2 = 1 row
    // below desktop row 1, which gives (2, 2).
    EXPECT_EQ(f.ui.Box(2, 2, 40, 9), (std::vector<std::string>{
                                         "╔═[■]════════ Bestätigung ═════════════╗",
                                         "║                                      ║",
                                         "║              Erste Zeile             ║",
                                         "║  Zweite Zeile                        ║",
                                         "║                                      ║",
                                         "║                                      ║",
                                         "║      Ja   ▄     Nein  ▄   Abbruch ▄  ║",
                                         "║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║",
                                         "╚══════════════════════════════════════╝",
                                     }));
    EXPECT_EQ(f.ui.Attr(2, 2), kFrameActive);
    // The text area is 35 cells wide from x 5, so the 11 letters of the first line begin at 5 +
    // (35 - 11) / 2 = 17.
    EXPECT_EQ(f.ui.Attr(17, 4), kStaticText);
    EXPECT_EQ(f.ui.Attr(6, 8), kButtonSelected);  // the first button has the focus
    EXPECT_EQ(f.ui.Attr(9, 8), kButtonShortcut);  // its J
    EXPECT_EQ(f.ui.Attr(18, 8), kButtonNormal);
    EXPECT_EQ(f.ui.Attr(14, 8), kButtonShadow);
    f.ui.Key(kbEsc);
    EXPECT_TRUE(f.ui.JobDone());
}

TEST(MessageBox, KeysAnswerWithTheirButtonsCommand) {
    struct TCase {
        const char* Name;
        uint16_t Options;
        std::vector<uint16_t> Keys;
        uint16_t Expected;
    };
    // The cases cover the letter in either case, Alt with the letter, and the focus going round:
    // Shift+Tab from the first button reaches the last. Esc gives cmCancel even where the box has
    // no such button.
    const std::vector<TCase> cases = {
        {"J", mfYesNoCancel, {'j'}, cmYes},
        {"N", mfYesNoCancel, {'n'}, cmNo},
        {"Alt+N", mfYesNoCancel, {GetAltCode('N')}, cmNo},
        {"Enter on the first button", mfYesNoCancel, {kbEnter}, cmYes},
        {"Tab, Enter", mfYesNoCancel, {kbTab, kbEnter}, cmNo},
        {"Shift+Tab, Space", mfYesNoCancel, {kbShiftTab, ' '}, cmCancel},
        {"Esc with Yes, No, Cancel", mfYesNoCancel, {kbEsc}, cmCancel},
        {"Esc with OK only", mfOKButton, {kbEsc}, cmCancel},
        {"K on OK", mfOKButton, {'k'}, cmOK},
        {"J with Yes and No", mfYesButton | mfNoButton, {'J'}, cmYes},
    };
    for (const TCase& c : cases) {
        // Each case needs a fresh box, so that the focus starts on the first button and result
        // starts at 0 rather than at the answer before.
        TBoxFixture f;
        f.Show("Frage", mfError | c.Options);
        for (uint16_t k : c.Keys) f.ui.Key(k);
        EXPECT_TRUE(f.ui.JobDone()) << c.Name;
        EXPECT_EQ(f.result, c.Expected) << c.Name;
    }
}

TEST(MessageBox, MouseOnAButtonAndOnTheCloseIcon) {
    TBoxFixture f;
    f.Show("Frage", mfWarning | mfYesNoCancel);
    // Text takes the row first, unlike Attr and Box. The title is 9 cells in a 40-cell frame, so
    // it begins at 2 + (40 - 9) / 2 = 17.
    EXPECT_EQ(f.ui.Text(2, 17, 9), " Warnung ");
    // Held down, the button shows itself pressed onto its shadow; released beside it, nothing
    // happens.
    f.ui.MouseDown(20, 8);  // "Nein"
    // Pressed, the label moves one cell right, from x 20 to 21, and the shadow cells turn blank.
    EXPECT_EQ(f.ui.Box(17, 8, 10, 2), (std::vector<std::string>{"    Nein  ", "          "}));
    // Cell 30 is already the A of "Abbruch". The release there answers for neither button, since
    // the press began on "Nein".
    f.ui.MouseMove(30, 8);
    EXPECT_EQ(f.ui.Box(17, 8, 10, 2), (std::vector<std::string>{"   Nein  ▄", "  ▀▀▀▀▀▀▀▀"}));
    f.ui.MouseUp(30, 8);
    EXPECT_FALSE(f.ui.JobDone());
    f.ui.Click(20, 8);
    EXPECT_EQ(f.result, cmNo);
    // A second box can open in the same fixture because the first job has returned. The result
    // still holds cmNo here, so the cmCancel below must come from the close icon.
    f.Show("Frage", mfInformation | mfOKButton);
    f.ui.Click(5, 2);  // [■]
    EXPECT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.result, cmCancel);
}

TEST(MessageBox, ArgumentsAreFormattedAndLongTextWraps) {
    TBoxFixture f;
    f.ui.Run([&] {
        f.result = MessageBox("Name : %s\rZahl der Wörter : %d", {"NONAME.WOB", 1234},
                              mfInformation | mfOKButton);
    });
    // Box counts cells, not bytes: the ö fills one cell although it is two bytes in UTF-8.
    EXPECT_EQ(f.ui.Box(5, 4, 30, 2), (std::vector<std::string>{
                                         "Name : NONAME.WOB             ",
                                         "Zahl der Wörter : 1234        ",
                                     }));
    f.ui.Key(kbEnter);
    EXPECT_EQ(f.result, cmOK);
    f.Show(
        "\x03"
        "Drucker ist nicht betriebsbereit.Druckvorgang wiederholen ?",
        mfError | mfYesButton | mfNoButton);
    // The lines break at blanks within 35 cells. "betriebsbereit.Druckvorgang" has no blank and
    // moves down whole, as 17 + 1 + 27 = 45 is too wide. Each part is centred by itself: (35 - 17)
    // / 2 = 9 blanks before the first.
    EXPECT_EQ(f.ui.Box(5, 4, 35, 3), (std::vector<std::string>{
                                         "         Drucker ist nicht         ",
                                         "    betriebsbereit.Druckvorgang    ",
                                         "           wiederholen ?           ",
                                     }));
}

TEST(WaitBox, ShowsItsCentredTextUntilItGoes) {
    TTvHarness ui(40, 12);
    // The wait box lives as long as the lambda's local object. By the time Run returns it has been
    // destroyed, so the check below sees the desktop's pattern again.
    ui.Run([&] {
        TWaitBoxShown wait("Lade Wörterbuch...");
        // The screen is shown at once, without a pass through the event loop.
        EXPECT_EQ(ui.Box(5, 3, 30, 5)[2], "║     Lade Wörterbuch...     ║");
    });
    EXPECT_EQ(ui.Box(5, 3, 30, 1)[0], "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░");
}

}  // namespace

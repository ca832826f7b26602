// Whole dialogs run modally on the memory screen: data records in and out, focus and shortcut
// keys, validators that keep a dialog open, histories, and buttons that follow the command set.
#include "tv/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/history.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/shortstr.h"

namespace {

constexpr uint8_t kLabelNormal = 38;
constexpr uint8_t kLabelSelected = 39;
constexpr uint8_t kButtonNormal = 41;
constexpr uint8_t kButtonDisabled = 44;
constexpr uint8_t kInputSelected = 51;

struct [[gnu::packed]] TStyleRecord {
    TShortStr<20> Name;
    uint16_t Style;
    uint16_t Align;
};
static_assert(sizeof(TStyleRecord) == 25);

// 40 × 14: a name with its history, three check boxes, three radio buttons, OK and Abbruch.
std::unique_ptr<TDialog> MakeStyleDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "Stil");
    d->Options |= ofCentered;
    auto* name =
        static_cast<TInputLine*>(d->Insert(std::make_unique<TInputLine>(TRect(10, 2, 32, 3), 20)));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), "~N~ame", name));
    d->Insert(std::make_unique<THistory>(TRect(32, 2, 35, 3), name, 7));
    d->Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 4, 21, 7), std::vector<std::string>{"~F~ett", "~S~chräg", "~U~nterstrichen"}));
    d->Insert(std::make_unique<TRadioButtons>(
        TRect(22, 4, 38, 7), std::vector<std::string>{"~L~inks", "~M~itte", "~R~echts"}));
    d->Insert(std::make_unique<TButton>(TRect(8, 10, 18, 12), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(22, 10, 32, 12), "Abbruch", cmCancel, bfNormal));
    return d;
}

// The style dialog on a 44 × 16 screen: it stands at (2, 1).
struct TStyleFixture {
    TTvHarness ui{44, 16};
    TStyleRecord rec{};
    uint16_t result = 0;

    TStyleFixture() {
        rec.Name.Set("Brief");
        rec.Style = 0b101;
        rec.Align = 2;
    }
    void Open() {
        ui.Run([this] { result = ui.app->ExecuteDialog(MakeStyleDialog(), rec); });
    }
    std::vector<std::string> Picture() { return ui.Box(2, 1, 40, 14); }
};

TEST(Dialog, ControlsShowTheRecordAndGiveItBackChanged) {
    TStyleFixture f;
    f.Open();
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{
                               "╔═[■]════════════ Stil ════════════════╗",
                               "║                                      ║",
                               "║  Name    Brief                ▐↓▌    ║",
                               "║                                      ║",
                               "║   [X] Fett           ( ) Links       ║",
                               "║   [ ] Schräg         ( ) Mitte       ║",
                               "║   [X] Unterstrichen  (•) Rechts      ║",
                               "║                                      ║",
                               "║                                      ║",
                               "║                                      ║",
                               "║           OK   ▄     Abbruch ▄       ║",
                               "║         ▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀       ║",
                               "║                                      ║",
                               "╚══════════════════════════════════════╝",
                           }));
    // The name field has the focus with its text selected, and its label is lit.
    EXPECT_EQ(f.ui.Attr(13, 3), kInputSelected);
    EXPECT_EQ(f.ui.Attr(6, 3), kLabelSelected);
    f.ui.Type("Antwort");  // replaces the selected text
    f.ui.Key(kbTab);       // to the check boxes
    EXPECT_EQ(f.ui.Attr(6, 3), kLabelNormal);
    f.ui.Key(' ');  // Fett off
    f.ui.Key(kbDown);
    f.ui.Key(' ');      // Schräg on
    f.ui.Key(kbTab);    // to the radio buttons, on "Rechts"
    f.ui.Key(kbUp);     // moving chooses: "Mitte"
    f.ui.Key(kbEnter);  // the default button
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.result, cmOK);
    EXPECT_EQ(f.rec.Name.Str(), "Antwort");
    EXPECT_EQ(+f.rec.Style, 0b110);
    EXPECT_EQ(+f.rec.Align, 1);
}

TEST(Dialog, CancelLeavesTheRecordAlone) {
    TStyleFixture f;
    f.Open();
    f.ui.Type("Antwort");
    f.ui.Key(GetAltCode('F'));
    f.ui.Key(kbEsc);
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.result, cmCancel);
    EXPECT_EQ(f.rec.Name.Str(), "Brief");
    EXPECT_EQ(+f.rec.Style, 0b101);
}

TEST(Dialog, ShortcutsFocusAndPressWhereTheFocusedControlLeavesTheLetter) {
    struct TCase {
        const char* Name;
        std::vector<uint16_t> Keys;
        std::string ExpectName;  // the record's name after OK
        uint16_t ExpectStyle;
        uint16_t ExpectAlign;
    };
    const std::vector<TCase> cases = {
        // Letters go into the focused name field, Alt+letters reach the other controls.
        {"typing k", {'k', kbEnter}, "k", 0b101, 2},
        {"Alt+S ticks Schräg", {GetAltCode('S'), kbEnter}, "Brief", 0b111, 2},
        {"Alt+M chooses Mitte", {GetAltCode('M'), kbEnter}, "Brief", 0b101, 1},
        // With the focus on the check boxes, a plain letter works their items or, when none has
        // it, the buttons and labels: k presses O~K~.
        {"Tab, s, k", {kbTab, 's', 'k'}, "Brief", 0b111, 2},
        {"Tab, l, Enter", {kbTab, 'l', kbEnter}, "Brief", 0b101, 0},
        {"Tab, n, x, Enter", {kbTab, 'n', 'x', kbEnter}, "x", 0b101, 2},
        {"Shift+Tab to Abbruch, Enter", {kbShiftTab, kbEnter}, "Brief", 0b101, 2},
    };
    for (const TCase& c : cases) {
        TStyleFixture f;
        f.Open();
        for (uint16_t k : c.Keys) f.ui.Key(k);
        ASSERT_TRUE(f.ui.JobDone()) << c.Name;
        EXPECT_EQ(f.rec.Name.Str(), c.ExpectName) << c.Name;
        EXPECT_EQ(+f.rec.Style, c.ExpectStyle) << c.Name;
        EXPECT_EQ(+f.rec.Align, c.ExpectAlign) << c.Name;
    }
}

TEST(Dialog, ClicksFocusAndWorkTheControls) {
    TStyleFixture f;
    f.Open();
    f.ui.Click(7, 6);    // the check box "Schräg"
    f.ui.Click(27, 5);   // the radio button "Links"
    f.ui.Click(14, 11);  // OK
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(+f.rec.Style, 0b111);
    EXPECT_EQ(+f.rec.Align, 0);
}

// A number field of 3 digits that must lie in 20-200, as the option dialogs use.
class TRangeCheck : public TFilterValidator {
public:
    TRangeCheck() : TFilterValidator("0123456789") {}
    bool IsValid(const std::string& text) override {
        if (text.empty() || !TFilterValidator::IsValid(text)) return false;
        int v = std::stoi(text);
        return v >= 20 && v <= 200;
    }
    void Error() override {
        MessageBox("\x03Nur Zahlen im Bereich von %d bis %d sind zugelassen", {20, 200},
                   mfError | mfOKButton);
    }
};

struct [[gnu::packed]] TNumbersRecord {
    TShortStr<3> Length;
    TShortStr<3> Tab;
};
static_assert(sizeof(TNumbersRecord) == 8);

std::unique_ptr<TDialog> MakeNumbersDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Zahlen");
    d->Options |= ofCentered;
    auto* length = static_cast<TInputLine*>(d->Insert(
        std::make_unique<TInputLine>(TRect(20, 2, 25, 3), 3, std::make_unique<TRangeCheck>())));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 19, 3), "~Z~eilenlänge", length));
    auto* tab = static_cast<TInputLine*>(d->Insert(std::make_unique<TInputLine>(
        TRect(20, 4, 25, 5), 3, std::make_unique<TFilterValidator>("0123456789"))));
    d->Insert(std::make_unique<TLabel>(TRect(2, 4, 19, 5), "Ta~b~-Weite", tab));
    d->Insert(std::make_unique<TButton>(TRect(9, 6, 19, 8), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(21, 6, 31, 8), "Abbruch", cmCancel, bfNormal));
    return d;
}

bool ScreenHas(TTvHarness& ui, const std::string& text) {
    for (int y = 0; y < 25; ++y)
        if (ui.Row(y).find(text) != std::string::npos) return true;
    return false;
}

TEST(Dialog, RefusedFieldKeepsTheDialogOpenAndTakesTheFocus) {
    TTvHarness ui;
    TNumbersRecord rec{};
    rec.Length.Set("70");
    rec.Tab.Set("5");
    uint16_t result = 0;
    ui.Run([&] { result = ui.app->ExecuteDialog(MakeNumbersDialog(), rec); });
    ui.Type("a");  // not a digit: refused, the text stays
    // The dialog stands at (20, 7), the field at (40, 9).
    EXPECT_EQ(ui.Text(9, 40, 5), " 70  ");
    ui.Type("19");
    ui.Key(kbTab);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenHas(ui, "Nur Zahlen im Bereich von 20 bis"));
    ui.Key(kbEnter);  // closes the message
    EXPECT_FALSE(ui.JobDone());
    EXPECT_FALSE(ScreenHas(ui, "Nur Zahlen"));
    // The field in error has the focus again: its label is lit and typing replaces its text.
    EXPECT_EQ(ui.Attr(24, 9), kLabelSelected);
    ui.Type("2001");  // a fourth digit does not fit
    ui.Key(kbEnter);
    ASSERT_TRUE(ui.JobDone());
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(rec.Length.Str(), "200");
    EXPECT_EQ(rec.Tab.Str(), "5");
}

TEST(Dialog, CancelDoesNotAskTheValidators) {
    TTvHarness ui;
    TNumbersRecord rec{};
    rec.Length.Set("5");
    uint16_t result = 0;
    ui.Run([&] { result = ui.app->ExecuteDialog(MakeNumbersDialog(), rec); });
    ui.Key(kbEsc);
    ASSERT_TRUE(ui.JobDone());
    EXPECT_EQ(result, cmCancel);
}

TEST(Dialog, HistoryListFillsTheFieldAndOkRecordsIt) {
    TStyleFixture f;
    f.ui.Run([&] {
        f.ui.app->History().Add(7, "alt1");
        f.ui.app->History().Add(7, "alt2");
    });
    f.Open();
    f.ui.Key(kbDown);
    // The list covers the field from a row above; the newest entry first.
    EXPECT_EQ(f.ui.Box(11, 2, 24, 4), (std::vector<std::string>{
                                          "╔═[■]══════════════════╗",
                                          "║ alt2                 ▲",
                                          "║ alt1                 ■",
                                          "║                      ▒",
                                      }));
    f.ui.Key(kbDown);
    f.ui.Key(kbEnter);
    EXPECT_EQ(f.Picture()[2], "║  Name    alt1                 ▐↓▌    ║");
    f.ui.Key(kbEnter);
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.rec.Name.Str(), "alt1");
    const THistoryStore& h = f.ui.app->History();
    EXPECT_EQ(h.Count(7), 2);
    EXPECT_EQ(h.Entry(7, 0), "alt1");

    // A cancelled dialog records nothing; Esc in the list leaves the field alone.
    f.Open();
    f.ui.Type("neu");
    f.ui.Key(kbDown);
    f.ui.Key(kbEsc);
    EXPECT_EQ(f.Picture()[2], "║  Name    neu                  ▐↓▌    ║");
    f.ui.Key(kbEsc);
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(h.Count(7), 2);
}

// Ends with whatever command reaches it, so that every button's press can be seen.
class TEndingDialog : public TDialog {
public:
    using TDialog::TDialog;
    void HandleEvent(TEvent& event) override {
        TDialog::HandleEvent(event);
        if (event.What == evCommand) {
            EndModal(event.Message.Command);
            ClearEvent(event);
        }
    }
};

TEST(Dialog, ButtonFollowsTheCommandSet) {
    constexpr uint16_t cmPrintIt = 200;
    TTvHarness ui(40, 12);
    uint16_t result = 0;
    ui.Run([&] {
        ui.app->DisableCommand(cmPrintIt);
        auto d = std::make_unique<TEndingDialog>(TRect(0, 0, 30, 8), "Test");
        d->Options |= ofCentered;
        d->Insert(std::make_unique<TButton>(TRect(3, 2, 15, 4), "~D~rucken", cmPrintIt, bfNormal));
        d->Insert(std::make_unique<TButton>(TRect(16, 2, 27, 4), "Abbruch", cmCancel, bfNormal));
        result = ui.app->ExecuteDialog(std::move(d));
    });
    // The dialog stands at (5, 2), the button's face at (9, 4); disabled, it is greyed.
    EXPECT_EQ(ui.Attr(11, 4), kButtonDisabled);
    ui.Key(GetAltCode('D'));
    EXPECT_FALSE(ui.JobDone());
    ui.Run([&] { ui.app->EnableCommand(cmPrintIt); });
    EXPECT_EQ(ui.Attr(11, 4), kButtonNormal);
    ui.Key(GetAltCode('D'));
    ASSERT_TRUE(ui.JobDone());
    EXPECT_EQ(result, cmPrintIt);
}

// A terminal made smaller moves a dialog in, its size and its controls as they were; when there
// is room again it takes back its place. A move meanwhile is the place to keep.
TEST(Dialog, ADialogMovesInForASmallerOwnerAndBackWhenThereIsRoom) {
    TGroup owner(TRect(0, 0, 80, 25));
    TView* d = owner.Insert(std::make_unique<TDialog>(TRect(10, 5, 50, 15), "Breit"));
    TView* wide = static_cast<TDialog*>(d)->Insert(std::make_unique<TView>(TRect(2, 2, 38, 8)));
    owner.ChangeBounds(TRect(0, 0, 20, 6));
    EXPECT_EQ(d->GetBounds(), TRect(0, 0, 40, 10));
    EXPECT_EQ(wide->GetBounds(), TRect(2, 2, 38, 8));
    owner.ChangeBounds(TRect(0, 0, 45, 12));
    EXPECT_EQ(d->GetBounds(), TRect(5, 2, 45, 12));
    owner.ChangeBounds(TRect(0, 0, 80, 25));
    EXPECT_EQ(d->GetBounds(), TRect(10, 5, 50, 15));

    owner.ChangeBounds(TRect(0, 0, 20, 6));
    d->MoveTo(1, 0);
    owner.ChangeBounds(TRect(0, 0, 80, 25));
    EXPECT_EQ(d->GetBounds(), TRect(1, 0, 41, 10));
    EXPECT_EQ(wide->GetBounds(), TRect(2, 2, 38, 8));
}

}  // namespace

// Number fields: the range validator's verdicts, the 16-bit data of the number input line, and
// a running dialog that refuses a number out of range with the German message.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/tv/tvharness.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/numinputline.h"
#include "tv/validator.h"

namespace {

// Both ends of the range belong to it. Leading zeros do not count against a number however many
// there are, while a number too large for 16 bits is refused instead of wrapping round into the
// range.
TEST(NumRangeValidator, AcceptsOnlyDecimalNumbersInTheRange) {
    struct TCase {
        const char* Text;
        uint16_t Min, Max;
        bool Valid;
    } cases[] = {
        {"20", 20, 200, true},
        {"200", 20, 200, true},
        {"19", 20, 200, false},
        {"201", 20, 200, false},
        {"70", 20, 200, true},
        {"", 20, 200, false},
        {"0", 0, 40, true},
        {"40", 0, 40, true},
        {"41", 0, 40, false},
        {"007", 0, 40, true},
        {"4a", 0, 40, false},
        {" 4", 0, 40, false},
        {"-1", 0, 40, false},
        {"65535", 0, 65535, true},
        {"99999999999", 0, 65535, false},
        {"000000000000000000005", 0, 40, true},
    };
    for (const TCase& c : cases) {
        TNumRangeValidator v(c.Min, c.Max);
        EXPECT_EQ(v.IsValid(c.Text), c.Valid) << '"' << c.Text << "\" in " << c.Min << "-" << c.Max;
    }
    // IsValidInput judges a text that is still being typed and is looser than IsValid: 123 passes
    // although the range ends at 40, since the full check comes when the dialog is to close.
    TNumRangeValidator v(0, 40);
    std::string typed = "12x";
    EXPECT_FALSE(v.IsValidInput(typed, false)) << "only digits can be typed";
    typed = "123";
    EXPECT_TRUE(v.IsValidInput(typed, false)) << "a number out of range may stand while typing";
}

TEST(NumInputLine, DataIsTheNumberItShows) {
    // Five digits are enough for 65535, the largest value the 16-bit data can hold.
    TNumInputLine line(TRect(0, 0, 6, 1), 5);
    struct TCase {
        uint16_t In;
        const char* Shown;
    } shown[] = {{0, "0"}, {5, "5"}, {70, "70"}, {200, "200"}, {65535, "65535"}};
    for (const TCase& c : shown) {
        line.SetData(&c.In);
        EXPECT_EQ(line.Data, c.Shown);
    }
    struct TBack {
        const char* Text;
        uint16_t Out;
    } back[] = {{"", 0}, {"42", 42}, {"007", 7}, {"65536", 0}, {"70000", 70000 - 65536}};
    // The text is set directly here, past the keyboard and its limits, so GetData meets numbers
    // beyond 16 bits. It keeps their low 16 bits: 70000 becomes 4464, and an empty text gives 0.
    for (const TBack& c : back) {
        line.Data = c.Text;
        // A start value that no case expects proves that GetData wrote both bytes, also where the
        // answer is 0.
        uint16_t out = 0xABCD;
        line.GetData(&out);
        EXPECT_EQ(out, c.Out) << '"' << c.Text << '"';
    }
    EXPECT_EQ(line.DataSize(), 2u);
}

// A dialog with one number field (3 digits, 20-200) at screen (4, 5) and an OK button.
struct TNumberDialog {
    // The dialog is 40 × 9 and the desktop is rows 1-13, so the dialog stands at x (44 - 40) / 2 =
    // 2 and y 1 + (13 - 9) / 2 = 3. The field at (2, 2) inside it is then at (4, 5).
    TTvHarness ui{44, 15};
    uint16_t value = 70;
    uint16_t result = 0;

    void Open() {
        ui.Run([this] {
            auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 9), "Zahl");
            d->Options |= ofCentered;
            d->Insert(std::make_unique<TNumInputLine>(
                TRect(2, 2, 8, 3), 3, std::make_unique<TNumRangeValidator>(20, 200)));
            // As the default button, OK answers Enter while the focus is in the number field,
            // which is how the tests below try to close the dialog.
            d->Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
            // The value goes into the field when the dialog opens and is written back when it
            // closes with OK; a cancel leaves it alone.
            result = ui.app->ExecuteDialog(std::move(d), value);
        });
    }
    // The search goes row by row, so a message that wraps has to be looked for in pieces, one for
    // each line.
    bool ScreenHas(const std::string& text) {
        for (int y = 0; y < 15; ++y)
            if (ui.Box(0, y, 44, 1)[0].find(text) != std::string::npos) return true;
        return false;
    }
};

TEST(NumInputLine, RefusesNumbersOutOfRangeWithTheMessageAndKeepsTheDialog) {
    TNumberDialog f;
    f.Open();
    EXPECT_EQ(f.ui.Box(4, 5, 6, 1)[0], " 70   ");
    // The first digit replaces the 70 the dialog opened with, so the field ends as 19, one below
    // the least value.
    f.ui.Type("1x9");  // the letter cannot be typed
    EXPECT_EQ(f.ui.Box(4, 5, 6, 1)[0], " 19   ");
    f.ui.Key(kbEnter);
    EXPECT_TRUE(f.ScreenHas("Nur Zahlen im Bereich von 20 bis"));
    EXPECT_TRUE(f.ScreenHas("200 sind zugelassen"));
    f.ui.Key(kbEnter);  // the message goes, the dialog stays with the field focused
    EXPECT_FALSE(f.ui.JobDone());
    EXPECT_FALSE(f.ScreenHas("Nur Zahlen"));
    f.ui.Key(kbBack);
    f.ui.Key(kbBack);
    f.ui.Type("2001");  // a fourth digit does not fit
    EXPECT_EQ(f.ui.Box(4, 5, 6, 1)[0], " 200  ");
    f.ui.Key(kbEnter);
    EXPECT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.result, cmOK);
    // The upper end of the range is accepted, and closing with OK has stored it.
    EXPECT_EQ(f.value, 200);
}

TEST(NumInputLine, AnEmptyFieldIsRefusedToo) {
    TNumberDialog f;
    f.Open();
    f.ui.Key(kbBack);
    f.ui.Key(kbEnter);
    EXPECT_TRUE(f.ScreenHas("200 sind zugelassen"));
    // The first Esc closes the message and the second the dialog behind it.
    f.ui.Key(kbEsc);
    f.ui.Key(kbEsc);  // cancelling needs no valid number and changes nothing
    EXPECT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.result, cmCancel);
    EXPECT_EQ(f.value, 70);
}

}  // namespace

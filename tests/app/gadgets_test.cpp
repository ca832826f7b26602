// The clock and the free-memory figure.
#include "app/gadgets.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FormatsTwoDigitsEach) {
    // The time source is only a placeholder here, since FormatTimeStr works on the numbers passed
    // to it.
    TClockDisplay clock(TRect(0, 0, 9, 1), [] { return TLocalTime{}; });
    EXPECT_EQ(clock.FormatTimeStr(0, 0, 0), "00:00:00");
    EXPECT_EQ(clock.FormatTimeStr(9, 5, 30), "09:05:30");
    EXPECT_EQ(clock.FormatTimeStr(23, 59, 59), "23:59:59");
}

TEST(Clock, TakesANewTimeOnlyWhenTheSecondMoved) {
    TLocalTime now{10, 0, 0};
    // The clock reads the variable through a reference, so each change to it below is what the
    // next Update sees.
    TClockDisplay clock(TRect(0, 0, 9, 1), [&] { return now; });
    clock.Update();
    EXPECT_EQ(clock.TimeStr, "10:00:00");
    now.Minute = 1;  // same second: nothing to redraw
    clock.Update();
    EXPECT_EQ(clock.TimeStr, "10:00:00");
    // The second goes from 0 to 1, so the whole time is taken over, including the hour and the
    // minute.
    now = {0, 0, 1};
    clock.Update();
    EXPECT_EQ(clock.TimeStr, "00:00:01");
}

TEST(FreeMemory, FigureFitsItsFieldInKbOrALargerUnit) {
    struct Case {
        uint64_t bytes;
        const char* shown;
    };
    // A width of 10 leaves seven digits beside the blank and the unit. 9999999 KB just fits, one
    // more moves to MB, and the division drops the fraction: 10000000 / 1024 = 9765.6 is shown as
    // 9765.
    const Case cases[] = {
        {0, "      0 KB"},
        {63 * 1024, "     63 KB"},
        {9999999ull * 1024, "9999999 KB"},
        {10000000ull * 1024, "   9765 MB"},
        {24ull * 1024 * 1024 * 1024, "  24576 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(TFreeMemoryDisplay::FormatMemory(c.bytes, 10), c.shown);
}

}  // namespace

#include "app/progressbar.h"
#include "tests/ui/uiharness.h"

namespace {

TEST(ProgressBar, MessageAndRoundedPercentage) {
    struct Case {
        int32_t min, max, value;
        const char* line;
    };
    // The percentage is the value times 100 divided by max - min, so 450 of 999 gives 45.05, shown
    // as 45. An empty range shows the message alone, which avoids dividing by zero, and values
    // above the maximum are not cut to 100.
    const Case cases[] = {
        {0, 0, 0, "Lade..."},
        {0, 999, 450, "Lade... 45 %"},
        {0, 999, 1000, "Lade... 100 %"},
        {0, 1, 2, "Lade... 200 %"},
        {0, 199, 1, "Lade... 1 %"},  // 0.5025 rounds up
        {0, 200, 1, "Lade... 1 %"},  // exactly a half: away from zero
        // 500 MB: the product of position and 100 does not fit 32 bits.
        {0, 524287999, 262144000, "Lade... 50 %"},
    };
    TProgressBar bar(TRect(0, 0, 71, 1));
    bar.SetText("Lade...");
    for (const Case& c : cases) {
        bar.SetValues(c.min, c.max, c.value);
        EXPECT_EQ(bar.LineText(), c.line) << c.min << "," << c.max << "," << c.value;
    }
}

TEST(ProgressBar, TakesTheStatusLinePlaceAndGivesItBack) {
    TUiApp ui;
    std::string status = ui.Row(24);
    ui.app->ProgressBar->SetText("Speichere...");
    ui.app->ProgressBar->SetValues(0, 99, 50);
    ui.app->ShowProgress();
    ui.Refresh();
    // 50 * 100 / 99 = 50.5 is rounded to 51. The text has 17 characters and 54 blanks fill the
    // bar's 71 columns, leaving the last 9 of the row to the clock.
    EXPECT_EQ(ui.Row(24), "Speichere... 51 %" + std::string(54, ' ') + "12:34:56 ");
    ui.app->HideProgress();
    ui.Refresh();
    EXPECT_EQ(ui.Row(24), status);
}

}  // namespace

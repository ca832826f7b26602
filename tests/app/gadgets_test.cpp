// The clock and the free-memory figure.
#include <gtest/gtest.h>

#include "app/gadgets.h"

namespace {

TEST(Clock, FormatsTwoDigitsEach) {
    TClockDisplay clock(TRect(0, 0, 9, 1), [] { return TLocalTime{}; });
    EXPECT_EQ(clock.FormatTimeStr(0, 0, 0), "00:00:00");
    EXPECT_EQ(clock.FormatTimeStr(9, 5, 30), "09:05:30");
    EXPECT_EQ(clock.FormatTimeStr(23, 59, 59), "23:59:59");
}

TEST(Clock, TakesANewTimeOnlyWhenTheSecondMoved) {
    TLocalTime now{10, 0, 0};
    TClockDisplay clock(TRect(0, 0, 9, 1), [&] { return now; });
    clock.Update();
    EXPECT_EQ(clock.TimeStr, "10:00:00");
    now.Minute = 1;  // same second: nothing to redraw
    clock.Update();
    EXPECT_EQ(clock.TimeStr, "10:00:00");
    now = {0, 0, 1};
    clock.Update();
    EXPECT_EQ(clock.TimeStr, "00:00:01");
}

TEST(FreeMemory, FigureFitsItsFieldInKbOrALargerUnit) {
    struct Case {
        uint64_t bytes;
        const char* shown;
    };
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

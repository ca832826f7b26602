// Local wall-clock time, replaceable in tests.
#pragma once

#include <functional>

struct TLocalTime {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

using TClockSource = std::function<TLocalTime()>;

TLocalTime LocalTimeNow();

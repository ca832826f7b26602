/*
 * Splits the current system time into local hours, minutes and seconds.
 */
#include "sys/clock.h"

#include <ctime>

TLocalTime LocalTimeNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_hour, tm.tm_min, tm.tm_sec};
}

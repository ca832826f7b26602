// The clock at the right end of the status row and the free-memory figure in the menu row.
#pragma once

#include <cstdint>
#include <string>

#include "sys/clock.h"
#include "sys/memory.h"
#include "tv/view.h"

class TClockDisplay : public TView {
public:
    TClockDisplay(const TRect& bounds, TClockSource clock);
    void Draw() override;
    virtual std::string FormatTimeStr(int hour, int minute, int second);
    // Redraws when the second has moved on by at least Refresh.
    virtual void Update();

    uint8_t Refresh = 1;
    uint16_t LastTime[6] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::string TimeStr;

private:
    TClockSource clock_;
};

class TFreeMemoryDisplay : public TView {
public:
    TFreeMemoryDisplay(const TRect& bounds, TMemorySource memory);
    void Draw() override;
    void Update();
    // The figure as drawn in a field of the given width: KB, or a larger unit when KB would
    // not fit.
    static std::string FormatMemory(uint64_t bytes, int width);

    uint64_t OldMem = 0;
    // Below this many bytes the figure blinks.
    static constexpr uint64_t kLowMemory = 64000;

private:
    TMemorySource memory_;
    uint64_t latest_ = 0;
    bool haveLatest_ = false;
};

/*
 * Two small views that redraw themselves from idle calls. Each has a source function given at
 * construction; Update reads it and calls DrawView only when the value has changed enough, and
 * Draw paints one line. The last shown value is kept in the view for that comparison.
 */
#include "app/gadgets.h"

#include <cstdio>
#include <string>

TClockDisplay::TClockDisplay(const TRect& bounds, TClockSource clock)
    : TView(bounds), clock_(std::move(clock)) {
    GrowMode = gfGrowAll;
}

std::string TClockDisplay::FormatTimeStr(int hour, int minute, int second) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
    return buf;
}

void TClockDisplay::Update() {
    TLocalTime t = clock_();
    // The 16-bit difference wraps, so a new minute counts as progress: 0 - 59 gives 65477. The
    // starting 0xFFFF makes the first call draw too, as 0 - 0xFFFF gives 1.
    auto diff = static_cast<uint16_t>(static_cast<uint16_t>(t.Second) - LastTime[5]);
    if (diff >= Refresh) {
        LastTime[3] = static_cast<uint16_t>(t.Hour);
        LastTime[4] = static_cast<uint16_t>(t.Minute);
        LastTime[5] = static_cast<uint16_t>(t.Second);
        TimeStr = FormatTimeStr(t.Hour, t.Minute, t.Second);
        DrawView();
    }
}

void TClockDisplay::Draw() {
    TDrawBuffer b(Size.x);
    uint8_t color = MapColor(2);
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, TimeStr, color);
    WriteLine(0, 0, Size.x, 1, b);
}

TFreeMemoryDisplay::TFreeMemoryDisplay(const TRect& bounds, TMemorySource memory)
    : TView(bounds), memory_(std::move(memory)) {
    GrowMode = gfGrowLoX | gfGrowHiX;
}

std::string TFreeMemoryDisplay::FormatMemory(uint64_t bytes, int width) {
    static const char* const units[] = {" KB", " MB", " GB", " TB"};
    uint64_t value = bytes / 1024;
    int field = width - 3 < 1 ? 1 : width - 3;
    int unit = 0;
    // In width 10 the number has 7 places: 16777216 KB has 8 digits and becomes "  16384 MB".
    while (unit < 3 && std::to_string(value).size() > static_cast<size_t>(field)) {
        value /= 1024;
        ++unit;
    }
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<size_t>(field))
        digits.insert(0, static_cast<size_t>(field) - digits.size(), ' ');
    return digits + units[unit];
}

void TFreeMemoryDisplay::Draw() {
    // The figure Update just read, so an idle call asks the system only once.
    OldMem = haveLatest_ ? latest_ : memory_();
    haveLatest_ = false;
    uint8_t color = MapColor(2);
    if (OldMem < kLowMemory) color |= 0x80;
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, FormatMemory(OldMem, Size.x), color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TFreeMemoryDisplay::Update() {
    latest_ = memory_();
    if (latest_ == OldMem) return;
    haveLatest_ = true;
    DrawView();
    // If DrawView did not reach Draw, a later Draw would otherwise show this old figure.
    haveLatest_ = false;
}

// A small box with a centred text, shown while a wait without measurable amount runs (no events
// are handled meanwhile). It has no frame icons: it cannot be moved or closed.
#pragma once

#include <string_view>

#include "tv/dialog.h"

class TWaitBox : public TDialog {
public:
    // 30 × 5, centred on the desktop; a message without the centring mark 0x03 gets one.
    explicit TWaitBox(std::string_view message);
};

// Puts a wait box on the desktop and shows the screen at once; the box goes when this does.
class TWaitBoxShown {
public:
    explicit TWaitBoxShown(std::string_view message);
    ~TWaitBoxShown();
    TWaitBoxShown(const TWaitBoxShown&) = delete;
    TWaitBoxShown& operator=(const TWaitBoxShown&) = delete;

private:
    TWaitBox* box_ = nullptr;
};

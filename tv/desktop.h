// The area between menu bar and status line that holds the windows.
#pragma once

#include "tv/group.h"

class TBackground;

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;
    // Arranges the tileable windows side by side in r (desktop coordinates).
    void Tile(const TRect& r);
    // Arranges the tileable windows overlapping, each one step right and down of the previous.
    void Cascade(const TRect& r);

    TBackground* Background = nullptr;
    static constexpr char32_t DefaultBkgrnd = U'░';

private:
    std::vector<TView*> Tileable() const;
};

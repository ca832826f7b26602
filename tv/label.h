// The caption of a control: its ~x~ letter (Alt+x, or x alone when the focused control takes no
// letters) or a click focuses the linked control, and it lights up while that control has the
// focus.
#pragma once

#include "tv/statictext.h"

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    TView* Link;
    bool Light = false;

private:
    void FocusLink(TEvent& event);
};

// The shortcut letter of a text with '~' markers, upper-cased (German umlauts too); 0 if none.
char32_t HotKey(std::string_view text);
// Whether a key event asks for the shortcut letter c: Alt+c always, c alone when the owner is in
// its post-process phase (the focused view did not take the key) or when plainToo is set.
bool IsHotKey(const TEvent& event, char32_t c, const TView* view, bool plainToo = false);

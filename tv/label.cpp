/*
 * Draws a caption and passes the focus to its linked control. A click or a matching key ends in
 * FocusLink, while focus broadcasts make the label look at the link's state again and redraw if
 * its light changed. HotKey and IsHotKey are free functions that find and match the shortcut
 * letter.
 */
#include "tv/label.h"

#include "sys/unicode.h"
#include "tv/group.h"

namespace {
const TPalette kLabelPalette = "\x07\x08\x09\x09";

}  // namespace

char32_t HotKey(std::string_view text) {
    size_t p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    char32_t cp = 0;
    (void)ReadTextChar(text.substr(p + 1), cp);
    return UpperChar(cp);
}

bool IsHotKey(const TEvent& event, char32_t c, const TView* view, bool plainToo) {
    if (event.What != evKeyDown || c == 0) return false;
    const uint16_t alt = c < 0x80 ? GetAltCode(static_cast<char>(c)) : 0;
    // A zero alt means that no Alt code exists for c, so it must not be compared with the key
    // code.
    if (alt != 0 && event.KeyDown.KeyCode == alt) return true;
    bool plain = plainToo || (view->Owner && view->Owner->Phase == TPhase::PostProcess);
    const uint8_t scan = event.KeyDown.ScanCode();
    // The typed character is upper-cased before the comparison, so c must already be upper case,
    // as HotKey returns it.
    return plain && (scan == 0 || scan == kbGlyphScan) && UpperChar(TypedChar(event.KeyDown)) == c;
}

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TStaticText(bounds, std::move(text)), Link(link) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette& TLabel::GetPalette() const { return kLabelPalette; }

void TLabel::Draw() {
    uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.x);
    b.MoveCStr(1, Text, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    if (Link && (Link->Options & ofSelectable) && !Link->GetState(sfDisabled)) Link->Focus();
    // The event is used up even when the link cannot take the focus.
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink(event);
    } else if (event.What == evKeyDown) {
        if (IsHotKey(event, HotKey(Text), this)) FocusLink(event);
    } else if (event.What == evBroadcast && Link &&
               (event.Message.Command == cmReceivedFocus ||
                event.Message.Command == cmReleasedFocus)) {
        // The link's own state decides, not the sender of the broadcast.
        bool light = Link->GetState(sfFocused);
        if (light != Light) {
            Light = light;
            DrawView();
        }
    }
}

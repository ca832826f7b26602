/*
 * Draws a push button with a shadow and turns a click, its shortcut, the space bar or the default
 * broadcast into the command or broadcast that Press sends. The default role passes between
 * buttons by broadcast: a button that gains the focus grabs it, and the bfDefault button gives it
 * up until it is released again. State changes that alter the colours redraw the button at once.
 */
#include "tv/button.h"

#include "tv/group.h"
#include "tv/label.h"

namespace {
// Normal, default, selected and disabled text; normal, default and selected shortcut; shadow.
const TPalette kButtonPalette = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
constexpr char32_t kShadowTop = U'▄';
constexpr char32_t kShadowSide = U'█';
constexpr char32_t kShadowBottom = U'▀';
}  // namespace

TButton::TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(std::move(title)),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
    // Pre- and post-processing let the button see its shortcut while another view has the focus.
    // Broadcasts must be in the mask for the default role and for command changes to arrive.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    // Only the starting state is set here; later changes come in through cmCommandSetChanged.
    if (!CommandEnabled(command)) State |= sfDisabled;
}

const TPalette& TButton::GetPalette() const { return kButtonPalette; }

void TButton::Draw() { DrawState(false); }

// The face spans columns 1 … width-2 with the shadow beside and below it; pressed, the face moves
// one column right onto its shadow.
void TButton::DrawState(bool down) {
    uint8_t cShadow = MapColor(8);
    uint16_t cButton;
    if (GetState(sfDisabled)) {
        cButton = GetColor(0x0404);
    } else {
        // The low byte is the palette entry for the text, the high byte the one for the shortcut
        // letter: 0x0703 takes entry 3 for selected text and entry 7 for its shortcut.
        cButton = GetColor(0x0501);
        if (GetState(sfActive)) {
            if (GetState(sfSelected))
                cButton = GetColor(0x0703);
            else if (AmDefault)
                cButton = GetColor(0x0602);
        }
    }
    int s = Size.x - 1;
    int titleRow = Size.y / 2 - 1;
    TDrawBuffer b(Size.x);
    for (int y = 0; y + 1 < Size.y; ++y) {
        b.MoveChar(0, ' ', static_cast<uint8_t>(cButton), Size.x);
        b.PutAttribute(0, cShadow);
        int face;
        if (down) {
            b.PutAttribute(1, cShadow);
            face = 2;
        } else {
            b.PutAttribute(s, cShadow);
            b.PutChar(s, y == 0 ? kShadowTop : kShadowSide);
            face = 1;
        }
        if (y == titleRow) {
            int faceWidth = s - 1;
            int len = CStrLen(Title);
            // At width 10, s is 9 and the face is 8 cells wide; a 4-cell title gets l = 2 and
            // starts in column 3, or in column 4 when pressed.
            int l = (Flags & bfLeftJust) ? 1 : (faceWidth - len) / 2;
            if (l < 0) l = 0;
            b.MoveCStr(face + l, Title, cButton);
            // A title wider than the face must not cover the shadow.
            if (!down && face + l + len > s) {
                b.PutChar(s, y == 0 ? kShadowTop : kShadowSide);
                b.PutAttribute(s, cShadow);
            }
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    b.MoveChar(0, ' ', cShadow, Size.x);
    // Starts in column 2, one to the right of the face, so the shadow looks offset: at width 10 it
    // covers columns 2 to 9.
    if (!down) b.MoveChar(2, kShadowBottom, cShadow, s - 1);
    WriteLine(0, Size.y - 1, Size.x, 1, b);
}

void TButton::Press() {
    if (Flags & bfBroadcast) {
        // A broadcast reaches the owner's views before Press returns, while a command is left for
        // the event loop to fetch.
        Message(Owner, evBroadcast, Command, this);
    } else {
        PutEvent(TEvent::Command(Command, this));
    }
}

void TButton::MakeDefault(bool enable) {
    // The bfDefault button never grabs or releases; its AmDefault follows the broadcasts of the
    // others.
    if (Flags & bfDefault) return;
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // The base class has already stored the new state, which DrawState reads to choose the
    // colours.
    if (state & (sfSelected | sfActive | sfDisabled)) DrawView();
    if (state & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            if (GetState(sfDisabled)) break;
            // Leaves out column 0 and the bottom shadow row but includes the right shadow column,
            // where the face lies while pressed.
            TRect click(1, 0, Size.x, Size.y - 1);
            bool down = false;
            do {
                bool inside = click.Contains(MakeLocal(event.Mouse.Where));
                // Redraws only when the pointer crosses the edge, not on each move.
                if (inside != down) {
                    down = inside;
                    DrawState(down);
                }
            } while (MouseEvent(event, evMouseMove));
            if (event.What == evMouseUp) down = click.Contains(MakeLocal(event.Mouse.Where));
            if (down) Press();
            DrawState(false);
            ClearEvent(event);
            break;
        }
        case evKeyDown:
            if (IsHotKey(event, HotKey(Title), this) ||
                (GetState(sfFocused) && event.KeyDown.KeyCode == ' ')) {
                Press();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            switch (event.Message.Command) {
                case cmDefault:
                    // A disabled default button leaves the event uncleared, so nothing is pressed.
                    if (AmDefault && !GetState(sfDisabled)) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if (Flags & bfDefault) {
                        AmDefault = event.Message.Command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                case cmCommandSetChanged: {
                    bool disabled = !CommandEnabled(Command);
                    if (disabled != GetState(sfDisabled)) SetState(sfDisabled, disabled);
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

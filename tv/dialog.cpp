#include "tv/dialog.h"

#include <algorithm>
#include <vector>

TDialog::TDialog(const TRect& bounds, std::string title)
    : TWindow(bounds, std::move(title), wnNoNumber) {
    Palette = dpGrayDialog;
    GrowMode = 0;
    Flags = wfMove | wfClose;
}

const TPalette& TDialog::GetPalette() const {
    switch (Palette) {
        case dpBlueDialog:
            return Palettes::BlueDialog;
        case dpCyanDialog:
            return Palettes::CyanDialog;
        default:
            return Palettes::GrayDialog;
    }
}

void TDialog::Draw() {
    TDrawBuffer b(Size.x);
    // The fill must precede the window's own drawing, which would otherwise be painted over.
    b.MoveChar(0, ' ', MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
    TWindow::Draw();
}

void TDialog::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    // A dialog keeps the size it was made with, even below the smallest window or beyond a
    // screen made smaller.
    min.x = std::min(min.x, Size.x);
    min.y = std::min(min.y, Size.y);
    max.x = std::max(max.x, Size.x);
    max.y = std::max(max.y, Size.y);
}

void TDialog::CalcBounds(TRect& bounds, TPoint delta) const {
    if (!Owner) {
        TWindow::CalcBounds(bounds, delta);
        return;
    }
    if (!fitted_) wanted_ = GetBounds();
    // The size stays: controls cut to a smaller dialog would not grow back with it, and the owner
    // clips what does not fit.
    const TPoint room = Owner->Size;
    const int width = wanted_.b.x - wanted_.a.x;
    const int height = wanted_.b.y - wanted_.a.y;
    const int x = std::clamp(wanted_.a.x, 0, std::max(0, room.x - width));
    const int y = std::clamp(wanted_.a.y, 0, std::max(0, room.y - height));
    bounds = TRect(x, y, x + width, y + height);
    fitted_ = bounds != wanted_;
    followingOwner_ = true;
}

void TDialog::ChangeBounds(const TRect& bounds) {
    // Moved or resized by the user (or the program): that is the place to come back to.
    if (!followingOwner_) fitted_ = false;
    followingOwner_ = false;
    TWindow::ChangeBounds(bounds);
}

void TDialog::SetState(uint16_t state, bool enable) {
    TWindow::SetState(state, enable);
    // A modal dialog is the active one, whether or not its owner selected it.
    if (state & sfModal) TGroup::SetState(sfActive, enable || GetState(sfSelected));
}

void TDialog::ResetCurrent() {
    auto usable = [](const TView* v) {
        return v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->Options & ofSelectable);
    };
    // Membership is tested before usable, so a Current that is no longer a child is not looked
    // into.
    if (Current && IndexOf(Current) >= 0 && usable(Current)) return;
    for (TView* v : Children()) {
        if (usable(v)) {
            SetCurrent(v, true);
            return;
        }
    }
    SetCurrent(nullptr, true);
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        if (event.KeyDown.KeyCode == kbEsc) {
            ClearEvent(event);
            // Esc goes through HandleEvent again as a command, so it takes the same path as a
            // cancel button and ends the dialog only when it is modal.
            TEvent cancel = TEvent::Command(cmCancel);
            HandleEvent(cancel);
        } else if (event.KeyDown.KeyCode == kbEnter) {
            ClearEvent(event);
            Message(this, evBroadcast, cmDefault, nullptr);
        }
    } else if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                // Outside a modal run the command is left uncleared here, for others to handle.
                if (GetState(sfModal)) {
                    EndModal(event.Message.Command);
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    }
}

bool TDialog::Valid(uint16_t command) {
    if (command == cmCancel) return true;
    if (command == cmReleasedFocus) return TWindow::Valid(command);
    // In tab order, so that the first field in error speaks.
    std::vector<TView*> copy = Children();
    // Iterates over a copy and checks membership again, because a control's Valid may change the
    // list of children. The first refusal stops the round, so later controls are not asked.
    for (TView* v : copy)
        if (IndexOf(v) >= 0 && !v->Valid(command)) return false;
    return true;
}

uint16_t TDialog::Execute() {
    uint16_t result = TWindow::Execute();
    if (result != cmCancel) Message(this, evBroadcast, cmRecordHistory, nullptr);
    return result;
}

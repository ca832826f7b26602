/*
 * Shows either a timed note or the hints for the current help context, and turns keys and clicks
 * into commands. Update, called from the program's Idle, expires the note and picks the matching
 * item list through FindItems. Drawing and hit testing both walk that list from the left, so their
 * widths have to agree.
 */
#include "tv/statusline.h"

#include <chrono>

#include "tv/program.h"

namespace {
int64_t NowMs() {
    using namespace std::chrono;
    // The steady clock is used so that setting the system time cannot shorten or prolong a note.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

TMenuColors::TMenuColors(const TView& view)
    : Normal(view.GetColor(0x0301)),
      Select(view.GetColor(0x0604)),
      NormDisabled(view.GetColor(0x0202)),
      SelDisabled(view.GetColor(0x0505)) {}

std::vector<TStatusItem> StdStatusKeys() {
    return {{"", kbAltX, cmQuit},   {"", kbF10, cmMenu},      {"", kbAltF3, cmClose},
            {"", kbF5, cmZoom},     {"", kbCtrlF5, cmResize}, {"", kbF6, cmNext},
            {"", kbShiftF6, cmPrev}};
}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
    Options |= ofPreProcess;
    EventMask |= evBroadcast;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    // Starts with context 0, so hints covering it show before the first Update.
    helpCtx_ = 0;
    FindItems();
}

const TPalette& TStatusLine::GetPalette() const { return Palettes::StatusLine; }

// The first definition whose range holds the context wins, so narrow ranges belong before wide
// ones. items_ points into Defs and holds only while Defs stays unchanged; without a match it is
// null.
void TStatusLine::FindItems() {
    items_ = nullptr;
    for (const TStatusDef& d : Defs) {
        if (helpCtx_ >= d.Min && helpCtx_ <= d.Max) {
            items_ = &d.Items;
            return;
        }
    }
}

void TStatusLine::ShowNote(std::string text) {
    note_ = std::move(text);
    noteSinceMs_ = NowMs();
    DrawView();
}

void TStatusLine::Update() {
    if (!note_.empty() && NowMs() - noteSinceMs_ >= NoteMs) {
        note_.clear();
        DrawView();
    }
    uint16_t h = TProgram::Application ? TProgram::Application->GetHelpCtx() : hcNoContext;
    // Redraws only on a change, since this runs on each idle pass.
    if (h != helpCtx_) {
        helpCtx_ = h;
        FindItems();
        DrawView();
    }
}

void TStatusLine::Draw() { DrawSelect(-1); }

void TStatusLine::DrawSelect(int selected) {
    TMenuColors colors(*this);
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', static_cast<uint8_t>(colors.Normal), Size.x);
    int x = 0;
    if (!note_.empty()) {
        b.MoveStr(1, note_, static_cast<uint8_t>(colors.Normal));
    } else if (items_) {
        for (size_t i = 0; i < items_->size(); ++i) {
            const TStatusItem& it = (*items_)[i];
            // Hidden keys take no space here, and ItemAt skips them in the same way.
            if (it.Text.empty()) continue;
            int l = CStrLen(it.Text);
            if (x + l < Size.x) {
                bool sel = static_cast<int>(i) == selected;
                uint16_t color = colors.For(!CommandEnabled(it.Command), sel);
                b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
                b.MoveCStr(x + 1, it.Text, color);
                b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(color), 1);
            }
            // An item takes its text plus a blank on both sides, so texts of 7 and 10 cells start
            // their items at 0 and 9. The position advances even if the item did not fit.
            x += l + 2;
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
}

int TStatusLine::ItemAt(TPoint local) const {
    if (!items_ || local.y != 0) return -1;
    int x = 0;
    for (size_t i = 0; i < items_->size(); ++i) {
        const TStatusItem& it = (*items_)[i];
        if (it.Text.empty()) continue;
        // Same width as in DrawSelect: the text and its two blanks, so a click on a blank hits the
        // item too.
        int w = CStrLen(it.Text) + 2;
        if (local.x >= x && local.x < x + w) return static_cast<int>(i);
        x += w;
    }
    return -1;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            // A click means the hints: the note makes way for them.
            if (!note_.empty()) {
                note_.clear();
                DrawView();
            }
            int item = -1;
            do {
                TPoint m = MakeLocal(event.Mouse.Where);
                int now = GetExtent().Contains(m) ? ItemAt(m) : -1;
                // Redraws only when the mouse enters another item or leaves them, with -1 meaning
                // no highlight.
                if (now != item) {
                    item = now;
                    DrawSelect(item);
                }
            } while (MouseEvent(event, evMouseMove));
            // The button may be released somewhere other than the last reported move, so the item
            // is looked up again.
            if (event.What == evMouseUp) {
                TPoint m = MakeLocal(event.Mouse.Where);
                item = GetExtent().Contains(m) ? ItemAt(m) : -1;
            }
            // The command is queued instead of handled here, so it comes back through the event
            // loop as an event of its own.
            if (item >= 0 && items_ && CommandEnabled((*items_)[item].Command))
                PutEvent(TEvent::Command((*items_)[item].Command));
            ClearEvent(event);
            DrawView();
            break;
        }
        case evKeyDown:
            if (!items_) break;
            // Keys are matched in item order, so an earlier item wins over a later one.
            for (const TStatusItem& it : *items_) {
                if (it.KeyCode == event.KeyDown.KeyCode && CommandEnabled(it.Command)) {
                    // Replaces the key in the caller's event. A key whose command is disabled is
                    // left as it is, unless a later item matches it.
                    event = TEvent::Command(it.Command);
                    return;
                }
            }
            break;
        case evBroadcast:
            // Enabled and disabled items differ in colour, so the hints must be drawn again.
            if (event.Message.Command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}

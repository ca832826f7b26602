/*
 * Runs menus as nested modal loops over a shared tree of items. HandleEvent puts the triggering
 * event back and executes the view; Execute reads it again, lets TrackMouse or HandleKey move
 * CurrentItem and name an action, and ChooseCurrent turns that action into a submenu or a command.
 * A submenu is a TMenuBox executed from inside its parent's loop, and a command it returns closes
 * the parents on the way up. An event that a box cannot use is put back, so the parent reads it
 * next. The bar and the box differ in where items lie and how they are drawn.
 */
#include "tv/menuview.h"

#include <algorithm>

#include "sys/unicode.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/statusline.h"

namespace {
// Each line of the frame is given as left end, filler and right end, the order in which
// TMenuBox::Draw reads them.
constexpr char32_t kBoxTop[] = {U'┌', U'─', U'┐'};
constexpr char32_t kBoxSide = U'│';
constexpr char32_t kBoxSeparator[] = {U'├', U'─', U'┤'};
constexpr char32_t kBoxBottom[] = {U'└', U'─', U'┘'};

}  // namespace

// The parent is not owned and must outlive this view; OpenSubMenu ensures that by destroying the
// box before it returns to the parent's loop.
TMenuView::TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent)
    : TView(bounds), Menu(std::move(menu)), ParentMenu(parent) {
    EventMask |= evBroadcast;
}

const TPalette& TMenuView::GetPalette() const { return Palettes::MenuView; }

uint16_t TMenuView::GetHelpCtx() {
    if (Menu && CurrentItem >= 0 && CurrentItem < static_cast<int>(Menu->Items.size()))
        return Menu->Items[CurrentItem].HelpCtx;
    // Without a current item the parent answers, whose current item is the one that opened this
    // box.
    if (ParentMenu) return ParentMenu->GetHelpCtx();
    return HelpCtx;
}

int TMenuView::FindShortcut(char32_t c) const {
    // Zero stands for no letter on both sides: it is refused here, so items without a shortcut
    // cannot match, and callers may pass on the 0 of GetAltChar unchecked.
    if (!Menu || c == 0) return -1;
    c = UpperChar(c);
    for (size_t i = 0; i < Menu->Items.size(); ++i) {
        const TMenuItem& it = Menu->Items[i];
        // The first of several items with the same letter wins, and disabled items are found too.
        if (!it.IsSeparator() && ShortcutOf(it.Name) == c) return static_cast<int>(i);
    }
    return -1;
}

int TMenuView::ItemAt(TPoint global) const {
    if (!Menu) return -1;
    TPoint p = MakeLocal(global);
    for (size_t i = 0; i < Menu->Items.size(); ++i) {
        if (Menu->Items[i].IsSeparator()) continue;
        if (GetItemRect(static_cast<int>(i)).Contains(p)) return static_cast<int>(i);
    }
    return -1;
}

void TMenuView::MoveCurrent(int delta) {
    int n = static_cast<int>(Menu->Items.size());
    if (n == 0) return;
    // With no current item the search starts just outside the list, so that the first step lands
    // on item 0 going forward or on the last item going back.
    int i = CurrentItem < 0 ? (delta > 0 ? -1 : n) : CurrentItem;
    for (int k = 0; k < n; ++k) {
        // The remainder of a negative number is negative in C++, hence the added n: from item 0 of
        // 5 a step of -1 gives -1, then 4.
        i = ((i + delta) % n + n) % n;
        // At most n steps are tried, so a menu made of separators alone leaves CurrentItem as it
        // was instead of looping forever.
        if (!Menu->Items[i].IsSeparator()) {
            CurrentItem = i;
            return;
        }
    }
}

bool TMenuView::MouseInOwnerMenus(TPoint global) const {
    for (const TMenuView* m = ParentMenu; m; m = m->ParentMenu)
        if (m->MouseInView(global)) return true;
    return false;
}

// Searches the whole tree below this view with a stack of menus still to visit. A menu's own items
// are compared before those of its submenus, and a key code on a submenu item is ignored. Disabled
// items are returned as well, so callers check CommandEnabled. The result points into the tree and
// lasts only as long as the item list is left alone.
TMenuItem* TMenuView::HotKey(uint16_t keyCode) {
    if (!Menu || keyCode == 0) return nullptr;
    std::vector<TMenu*> stack{Menu.get()};
    while (!stack.empty()) {
        TMenu* m = stack.back();
        stack.pop_back();
        for (TMenuItem& it : m->Items) {
            if (it.SubMenu)
                stack.push_back(it.SubMenu.get());
            else if (!it.IsSeparator() && it.KeyCode == keyCode)
                return &it;
        }
    }
    return nullptr;
}

bool TMenuView::UpdateMenu(TMenu& menu) {
    bool changed = false;
    for (TMenuItem& it : menu.Items) {
        if (it.SubMenu) {
            // The |= always makes the call, so later submenus are updated even after a change has
            // been found.
            changed |= UpdateMenu(*it.SubMenu);
        } else if (!it.IsSeparator() && it.Command != 0) {
            bool disabled = !CommandEnabled(it.Command);
            if (disabled != it.Disabled) {
                it.Disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}

// Expects CurrentItem to be an item with a submenu. Returns the command chosen in the box, or 0 if
// it closed without one.
uint16_t TMenuView::OpenSubMenu() {
    const TMenuItem& item = Menu->Items[CurrentItem];
    TRect r = GetItemRect(CurrentItem);
    // A box opens below an item of the bar, but to the right of an item of another box. The item's
    // local rectangle is moved by Origin because the new box is placed in the owner's coordinates.
    TPoint a = IsBar() ? TPoint{Origin.x + r.a.x, Origin.y + r.b.y}
                       : TPoint{Origin.x + r.b.x, Origin.y + r.a.y};
    // The owner's size is the lower right limit within which FitBounds places the box.
    TPoint limit = Owner ? Owner->Size : TPoint{a.x + 80, a.y + 25};
    auto box = std::make_unique<TMenuBox>(TRect(a, limit), item.SubMenu, this);
    if (!Owner) return 0;
    return Owner->ExecView(box.get());
}

TMenuView::TAction TMenuView::TrackMouse(const TEvent& e, bool& autoSelect) {
    const TPoint where = e.Mouse.Where;
    switch (e.What) {
        case evMouseDown:
            // A press outside ends this menu. A box hands the press back, so its parent can judge
            // it by its own area; the bar, having no parent, drops it.
            if (!MouseInView(where)) return TAction::Return;
            if (const int i = ItemAt(where); i >= 0) CurrentItem = i;
            // From now on the bar opens a box for each item that becomes current and has a
            // submenu.
            if (IsBar()) autoSelect = true;
            return TAction::Nothing;
        case evMouseUp:
            if (MouseInView(where)) {
                const int i = ItemAt(where);
                // Releasing the button on a separator or the frame leaves the menu open.
                if (i < 0) return TAction::Nothing;
                CurrentItem = i;
                return TAction::Select;
            }
            // A release outside closes the bar only; a box stays open for further keys or clicks.
            if (!MouseInOwnerMenus(where) && IsBar()) return TAction::Return;
            return TAction::Nothing;
        case evMouseMove:
            if (!e.Mouse.Buttons) return TAction::Nothing;
            if (MouseInView(where)) {
                if (const int i = ItemAt(where); i >= 0) CurrentItem = i;
                return TAction::Nothing;
            }
            // Dragged onto another item of the parent menu: this box closes so that the parent
            // can open that item.
            if (ParentMenu && ParentMenu->MouseInView(where) && ParentMenu->ItemAt(where) >= 0 &&
                ParentMenu->ItemAt(where) != ParentMenu->CurrentItem)
                return TAction::Return;
            return TAction::Nothing;
        default:
            return TAction::Nothing;
    }
}

TMenuView::TAction TMenuView::HandleKey(TEvent& e, bool& autoSelect, uint16_t& command) {
    const uint16_t key = e.KeyDown.KeyCode;
    switch (key) {
        case kbUp:
        case kbDown:
            if (!IsBar())
                MoveCurrent(key == kbUp ? -1 : 1);
            else if (key == kbDown)
                autoSelect = true;
            return TAction::Nothing;
        case kbLeft:
        case kbRight:
            if (IsBar()) {
                MoveCurrent(key == kbLeft ? -1 : 1);
                return TAction::Nothing;
            }
            // A box closes and hands the key to its parent menu; the bar moves on with it.
            return ParentMenu ? TAction::Return : TAction::Nothing;
        case kbHome:
        case kbEnd:
            if (!IsBar()) {
                // Starting just outside the list lets MoveCurrent skip separators at either end.
                CurrentItem = key == kbHome ? -1 : static_cast<int>(Menu->Items.size());
                MoveCurrent(key == kbHome ? 1 : -1);
            }
            return TAction::Nothing;
        case kbEnter:
            if (IsBar()) autoSelect = true;
            return TAction::Select;
        // In a box opened from another box the event is cleared, so Esc closes that one level
        // only.
        case kbEsc:
            // Esc in a box of the bar reaches the bar as well.
            if (!ParentMenu || !ParentMenu->IsBar()) ClearEvent(e);
            return TAction::Return;
        default:
            return HandleLetterKey(e.KeyDown, autoSelect, command);
    }
}

TMenuView::TAction TMenuView::HandleLetterKey(const TKeyDownEvent& key, bool& autoSelect,
                                              uint16_t& command) {
    const char alt = GetAltChar(key.KeyCode);
    // Alt+letter in a box is meant for the bar, which opens that letter's menu.
    if (alt && ParentMenu) return TAction::Return;
    int i = -1;
    if (alt)
        i = FindShortcut(alt);
    else if (const char32_t typed = TypedChar(key); typed >= ' ')
        i = FindShortcut(typed);
    if (i >= 0) {
        CurrentItem = i;
        if (IsBar()) autoSelect = true;
        return TAction::Select;
    }
    // The key codes of the whole tree count, not just those of the box that is open, so the search
    // starts at the outermost menu.
    TMenuView* top = this;
    while (top->ParentMenu) top = top->ParentMenu;
    if (TMenuItem* p = top->HotKey(key.KeyCode); p && CommandEnabled(p->Command)) {
        // ChooseCurrent sees this command right afterwards, clears the key and ends the loop.
        command = p->Command;
        return TAction::Return;
    }
    return TAction::Nothing;
}

// Runs after each event, with command coming in as 0 unless a key code has already named one.
// Returns the action Execute goes on with.
TMenuView::TAction TMenuView::ChooseCurrent(TEvent& e, TAction action, bool autoSelect,
                                            uint16_t& command) {
    const bool hasItem = CurrentItem >= 0 && CurrentItem < static_cast<int>(Menu->Items.size());
    // With autoSelect a submenu opens even though the event itself asked for nothing, for example
    // after Right has moved the bar to its next item.
    if (hasItem && Menu->Items[CurrentItem].SubMenu &&
        (action == TAction::Select || (action == TAction::Nothing && autoSelect))) {
        if (e.What == evMouseUp) ClearEvent(e);
        command = OpenSubMenu();
        // A command from the box closes this menu too. If the box closed without one, the loop
        // goes on and reads the event that the box may have put back.
        if (command != 0)
            action = TAction::Return;
        else if (action == TAction::Select)
            action = TAction::Nothing;
    } else if (hasItem && action == TAction::Select) {
        command = Menu->Items[CurrentItem].Command;
    }
    // Clearing the event keeps Execute from putting it back once it has led to a command.
    if (command != 0 && CommandEnabled(command)) {
        ClearEvent(e);
        return TAction::Return;
    }
    // A disabled command is dropped, and since Select does not end the loop, choosing a disabled
    // item leaves the menu open.
    command = 0;
    return action;
}

// Returns the chosen command, or 0 if the menu was left without one. Left or Right in a box shows
// the path of an event: the box returns, puts the key back, each parent box does the same, and the
// bar finally moves and, with autoSelect set, opens the next box.
uint16_t TMenuView::Execute() {
    // Whether the bar opens the box of whatever item becomes current (after a click or Down).
    bool autoSelect = false;
    uint16_t result = 0;
    TAction action = TAction::Nothing;
    if (CurrentItem < 0 && Menu && !Menu->Items.empty()) {
        // The menu opens on the item it was last left on. Default is clamped in case it lies
        // outside the list, and a separator passes the selection on to the next item.
        CurrentItem = std::clamp(Menu->Default, 0, static_cast<int>(Menu->Items.size()) - 1);
        if (Menu->Items[CurrentItem].IsSeparator()) MoveCurrent(1);
    }
    DrawView();
    TEvent e;
    do {
        action = TAction::Nothing;
        const int shown = CurrentItem;
        GetEvent(e);
        switch (e.What) {
            case evNothing:
                // Without this check the modal loop would keep running while the program is
                // aborting.
                if (TProgram::Application && TProgram::Application->Aborting())
                    action = TAction::Return;
                break;
            case evMouseDown:
            case evMouseUp:
            case evMouseMove:
                action = TrackMouse(e, autoSelect);
                break;
            case evKeyDown:
                action = HandleKey(e, autoSelect, result);
                break;
            case evCommand:
                if (e.Message.Command == cmMenu) {
                    autoSelect = false;
                    // cmMenu closes the boxes one after another until it reaches the bar, which
                    // stays active with its boxes closed.
                    if (ParentMenu) action = TAction::Return;
                } else {
                    action = TAction::Return;
                }
                break;
            default:
                break;
        }
        // The new item is drawn before ChooseCurrent, which may open a box and not return until
        // that box closes.
        if (shown != CurrentItem) DrawView();
        action = ChooseCurrent(e, action, autoSelect, result);
    } while (action != TAction::Return);

    // A box hands what it could not use back to its parent menu.
    if (e.What != evNothing && (ParentMenu || e.What == evCommand)) PutEvent(e);
    if (CurrentItem >= 0) {
        // The position is kept in the shared menu because a box is destroyed after use. Resetting
        // CurrentItem takes the highlight off a bar that is no longer active.
        Menu->Default = CurrentItem;
        CurrentItem = -1;
        DrawView();
    }
    return result;
}

void TMenuView::HandleEvent(TEvent& event) {
    if (!Menu) return;
    auto doSelect = [&] {
        // The event goes back first, so that the loop in Execute reads it as its own first event:
        // the click or Alt+letter that activated the menu also picks the item.
        PutEvent(event);
        uint16_t command = Owner ? Owner->ExecView(this) : 0;
        // The command is posted as an event, so it is handled after the modal loop has ended.
        if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(command));
        ClearEvent(event);
    };
    switch (event.What) {
        case evMouseDown:
            doSelect();
            break;
        case evKeyDown:
            // An Alt+letter that opens a menu comes before an item with the same key code. Other
            // key codes post their command without showing the menu.
            if (FindShortcut(GetAltChar(event.KeyDown.KeyCode)) >= 0) {
                doSelect();
            } else if (TMenuItem* p = HotKey(event.KeyDown.KeyCode);
                       p && CommandEnabled(p->Command)) {
                PutEvent(TEvent::Command(p->Command));
                ClearEvent(event);
            }
            break;
        case evCommand:
            if (event.Message.Command == cmMenu) doSelect();
            break;
        case evBroadcast:
            // The Disabled flags are brought up to date here, and the view is redrawn only if one
            // of them changed.
            if (event.Message.Command == cmCommandSetChanged && UpdateMenu(*Menu)) DrawView();
            break;
        default:
            break;
    }
}

TMenuBar::TMenuBar(const TRect& bounds, std::shared_ptr<TMenu> menu)
    : TMenuView(bounds, std::move(menu), nullptr) {
    // The right edge follows the owner's width, and pre-processing lets the bar see keys before
    // the focused view does.
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
}

TRect TMenuBar::GetItemRect(int index) const {
    int x = 1;
    for (int i = 0; i < index && i < static_cast<int>(Menu->Items.size()); ++i)
        x += CStrLen(Menu->Items[i].Name) + 2;
    int l = index < static_cast<int>(Menu->Items.size()) ? CStrLen(Menu->Items[index].Name) : 0;
    return TRect(x, 0, x + l + 2, 1);
}

void TMenuBar::Draw() {
    TMenuColors colors(*this);
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', static_cast<uint8_t>(colors.Normal), Size.x);
    int x = 1;
    for (size_t i = 0; i < Menu->Items.size(); ++i) {
        const TMenuItem& it = Menu->Items[i];
        int l = CStrLen(it.Name);
        // An item too long for the rest of the bar is left out, but x still moves on past it.
        if (x + l < Size.x) {
            bool selected = static_cast<int>(i) == CurrentItem;
            uint16_t color = colors.For(it.Disabled, selected);
            b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
            b.MoveCStr(x + 1, it.Name, color);
            b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(color), 1);
        }
        x += l + 2;
    }
    WriteLine(0, 0, Size.x, 1, b);
}

// Takes the wanted upper left corner in bounds.a and the limit in bounds.b, and returns the
// rectangle the box will cover.
TRect TMenuBox::FitBounds(TRect bounds, const TMenu& menu) {
    // The height starts at 2 for the top and bottom lines of the frame.
    int w = 10, h = 2;
    for (const TMenuItem& it : menu.Items) {
        if (!it.IsSeparator()) {
            // Three cells on either side of the text hold the frame and blanks. "Open" with the
            // key text "F3" needs 4 + 6 + 2 + 2 = 14 cells.
            int l = CStrLen(it.Name) + 6;
            if (it.Command == 0)
                l += 3;
            else if (!it.Param.empty())
                l += CStrLen(it.Param) + 2;
            w = std::max(w, l);
        }
        ++h;
    }
    // If the box does not fit to the right of the wanted corner, it is pushed back against the
    // limit: a width of 14 at column 70 with the limit 80 starts at 66. The height is treated the
    // same way.
    if (bounds.a.x + w < bounds.b.x)
        bounds.b.x = bounds.a.x + w;
    else
        bounds.a.x = std::max(0, bounds.b.x - w);
    if (bounds.a.y + h < bounds.b.y)
        bounds.b.y = bounds.a.y + h;
    else
        bounds.a.y = std::max(0, bounds.b.y - h);
    return bounds;
}

TMenuBox::TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent)
    : TMenuView(FitBounds(bounds, *menu), menu, parent) {
    State |= sfShadow;
    Options |= ofPreProcess;
}

// Row 0 is the frame, and every item, separators included, takes one row, so the row is the index
// plus one.
TRect TMenuBox::GetItemRect(int index) const { return TRect(2, index + 1, Size.x - 2, index + 2); }

void TMenuBox::Draw() {
    TMenuColors colors(*this);
    auto frame = static_cast<uint8_t>(colors.Normal);
    int w = Size.x;
    TDrawBuffer b(w);
    auto line = [&](const char32_t* chars) {
        b.MoveChar(0, chars[1], frame, w);
        b.PutChar(0, chars[0]);
        b.PutChar(w - 1, chars[2]);
    };
    int y = 0;
    line(kBoxTop);
    WriteLine(0, y++, w, 1, b);
    // Stopping before the last row keeps it free for the bottom frame when the box is lower than
    // its menu; y then already stands on that row.
    for (size_t i = 0; i < Menu->Items.size() && y < Size.y - 1; ++i, ++y) {
        const TMenuItem& it = Menu->Items[i];
        if (it.IsSeparator()) {
            line(kBoxSeparator);
        } else {
            bool selected = static_cast<int>(i) == CurrentItem;
            uint16_t color = colors.For(it.Disabled, selected);
            b.MoveChar(0, kBoxSide, frame, 1);
            b.MoveChar(1, ' ', static_cast<uint8_t>(color), w - 2);
            b.MoveChar(w - 1, kBoxSide, frame, 1);
            b.MoveCStr(3, it.Name, color);
            if (it.SubMenu) {
                b.MoveChar(w - 4, U'►', static_cast<uint8_t>(color), 1);
            } else if (!it.Param.empty()) {
                // Aligned to the right so that a frame cell and two blanks follow: in a box 14
                // wide "F3" starts at cell 9.
                b.MoveStr(w - 3 - TextWidth(it.Param), it.Param, static_cast<uint8_t>(color));
            }
        }
        WriteLine(0, y, w, 1, b);
    }
    line(kBoxBottom);
    WriteLine(0, y, w, 1, b);
}

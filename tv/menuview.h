// Menu views: the bar along the top row and the boxes that drop down from it or pop up.
#pragma once

#include <memory>

#include "tv/menu.h"
#include "tv/view.h"

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);

    // Runs the menu modally; returns the chosen command or 0 when it was left without one.
    uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    uint16_t GetHelpCtx() override;
    const TPalette& GetPalette() const override;

    // Bounds (owner coordinates) of item i.
    virtual TRect GetItemRect(int index) const = 0;
    // The item whose key is keyCode, searched through all submenus; nullptr if none.
    TMenuItem* HotKey(uint16_t keyCode);
    // Marks items disabled or enabled after the command set; true if anything changed.
    bool UpdateMenu(TMenu& menu);

    std::shared_ptr<TMenu> Menu;
    TMenuView* ParentMenu;
    int CurrentItem = -1;

protected:
    bool IsBar() const { return Size.y == 1 && !ParentMenu; }
    int FindShortcut(char32_t c) const;
    int ItemAt(TPoint global) const;
    void MoveCurrent(int delta);
    // Opens the box of the current item's submenu and runs it.
    uint16_t OpenSubMenu();
    bool MouseInOwnerMenus(TPoint global) const;

private:
    enum class TAction { Nothing, Select, Return };
    // One mouse event of the modal loop: follows the pointer with CurrentItem and tells whether
    // the menu selects it or closes. autoSelect is set when a click on the bar should open boxes.
    TAction TrackMouse(const TEvent& e, bool& autoSelect);
    // One key of the modal loop: moves CurrentItem, selects or closes. A hot key of the whole
    // menu tree sets command and closes. Esc is cleared unless a box of the bar gives it back.
    TAction HandleKey(TEvent& e, bool& autoSelect, uint16_t& command);
    // A letter picks the item it is the shortcut of; anything else may be a hot key.
    TAction HandleLetterKey(const TKeyDownEvent& key, bool& autoSelect, uint16_t& command);
    // Acts on what the event made of the current item: opens its submenu (also when autoSelect
    // asks) or takes its command. command is left set only to an enabled command, and then the
    // menu closes (Return).
    TAction ChooseCurrent(TEvent& e, TAction action, bool autoSelect, uint16_t& command);
};

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::shared_ptr<TMenu> menu);
    void Draw() override;
    TRect GetItemRect(int index) const override;
};

class TMenuBox : public TMenuView {
public:
    // Shrinks or moves bounds to the size the items need.
    TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);
    void Draw() override;
    TRect GetItemRect(int index) const override;

    static TRect FitBounds(TRect bounds, const TMenu& menu);
};

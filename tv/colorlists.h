// The two lists of a colour dialog: the groups (desktop, menus, dialogs, ...) and the items of the
// focused group, each item naming the application palette entry it edits. Focusing a group
// shows its items with the one last chosen in it; focusing an item tells the owner which entry
// to edit (cmNewColorIndex, InfoPtr the entry number).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/listviewer.h"

constexpr uint16_t cmNewColorItem = 74;    // InfoPtr: the TColorGroup now shown
constexpr uint16_t cmNewColorIndex = 75;   // InfoPtr: the palette entry (1-255) as an integer
constexpr uint16_t cmSaveColorIndex = 76;  // InfoPtr: the item focused in the group, an integer

struct TColorItem {
    std::string Name;  // code page 437
    uint8_t Index;     // application palette entry, 1-based
};

struct TColorGroup {
    std::string Name;
    std::vector<TColorItem> Items;
    int Index = 0;  // the item last chosen
};

class TColorGroupList : public TListViewer {
public:
    // groups must outlive the list.
    TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::vector<TColorGroup>& groups);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void HandleEvent(TEvent& event) override;

private:
    std::vector<TColorGroup>& groups_;
};

class TColorItemList : public TListViewer {
public:
    TColorItemList(const TRect& bounds, TScrollBar* vScrollBar);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void HandleEvent(TEvent& event) override;
    // The palette entry of the focused item, 0 when there is none.
    uint8_t Entry() const;

private:
    TColorGroup* group_ = nullptr;
};

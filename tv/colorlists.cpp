/*
 * Links two list viewers through broadcasts sent to their owner. When a group gets the focus, its
 * address goes out; the item list adopts it, sets its range and focuses the remembered item. That
 * focus sends the item number back, to be stored in the focused group, and then the palette entry
 * to edit. The item list holds a bare pointer into the vector of groups, so the vector must not
 * reallocate while a group is shown.
 */
#include "tv/colorlists.h"

#include <algorithm>
#include <cstdint>

#include "tv/group.h"

namespace {
void* AsInfo(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int FromInfo(const void* info) { return static_cast<int>(reinterpret_cast<intptr_t>(info)); }
}  // namespace

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar,
                                 std::vector<TColorGroup>& groups)
    : TListViewer(bounds, 1, nullptr, vScrollBar), groups_(groups) {
    SetRange(static_cast<int>(groups_.size()));
}

std::string TColorGroupList::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(groups_.size())) return {};
    return groups_[static_cast<size_t>(item)].Name.substr(0, static_cast<size_t>(maxLen));
}

// The base call must come first: the broadcast makes the item list answer with cmSaveColorIndex,
// which is stored under Focused and would otherwise land in the group being left.
void TColorGroupList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (item >= 0 && item < static_cast<int>(groups_.size()))
        Message(Owner, evBroadcast, cmNewColorItem, &groups_[static_cast<size_t>(item)]);
}

void TColorGroupList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmSaveColorIndex && Focused >= 0 &&
        Focused < static_cast<int>(groups_.size()))
        groups_[static_cast<size_t>(Focused)].Index = FromInfo(event.Message.InfoPtr);
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {
    SetRange(0);
}

std::string TColorItemList::GetText(int item, int maxLen) {
    if (!group_ || item < 0 || item >= static_cast<int>(group_->Items.size())) return {};
    return group_->Items[static_cast<size_t>(item)].Name.substr(0, static_cast<size_t>(maxLen));
}

uint8_t TColorItemList::Entry() const {
    if (!group_ || Focused < 0 || Focused >= static_cast<int>(group_->Items.size())) return 0;
    return group_->Items[static_cast<size_t>(Focused)].Index;
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    Message(Owner, evBroadcast, cmSaveColorIndex, AsInfo(item));
    // Entry gives 0 when there is no group or no such item, so nothing is announced then; real
    // entries start at 1.
    if (uint8_t entry = Entry()) Message(Owner, evBroadcast, cmNewColorIndex, AsInfo(entry));
}

void TColorItemList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorItem) {
        group_ = static_cast<TColorGroup*>(event.Message.InfoPtr);
        int n = group_ ? static_cast<int>(group_->Items.size()) : 0;
        // Taken first: a new range may move the focus, which is saved into the group.
        int remembered = group_ ? group_->Index : 0;
        SetRange(n);
        if (n > 0) FocusItem(std::clamp(remembered, 0, n - 1));
        DrawView();
    }
}

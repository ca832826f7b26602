/*
 * Feeds the list viewer from a vector of strings that belongs to the caller. Range is a copy of
 * its size, so a vector that has grown or shrunk must be handed to NewList again.
 */
#include "tv/listbox.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
    SetRange(0);
}

std::string TListBox::GetText(int item, int maxLen) {
    if (!list_ || item < 0 || item >= static_cast<int>(list_->size())) return {};
    const std::string& s = (*list_)[static_cast<size_t>(item)];
    return maxLen >= 0 ? s.substr(0, static_cast<size_t>(maxLen)) : s;
}

void TListBox::NewList(std::vector<std::string>* list) {
    list_ = list;
    SetRange(list_ ? static_cast<int>(list_->size()) : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

void TListBox::GetData(void* rec) {
    TListBoxRec r;
    r.List = list_;
    r.Selection = static_cast<uint16_t>(Focused);
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    NewList(r.List);
    // NewList has focused item 0; a saved selection beyond the list is clamped to its last item.
    FocusItemNum(r.Selection);
    DrawView();
}

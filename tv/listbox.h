// A list viewer over a list of texts the caller keeps. Data record: the list's address and the
// focused item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/listviewer.h"

struct TListBoxRec {
    std::vector<std::string>* List = nullptr;
    uint16_t Selection = 0;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

    size_t DataSize() override { return sizeof(TListBoxRec); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    std::string GetText(int item, int maxLen) override;
    // Shows list (not owned; nullptr for none) from its first item.
    virtual void NewList(std::vector<std::string>* list);
    std::vector<std::string>* List() const { return list_; }

private:
    std::vector<std::string>* list_ = nullptr;
};

// The tools dialog (the six tools in a list, to change or run) and the dialog that changes one
// tool.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mailtools/tooltable.h"
#include "tv/dialog.h"
#include "tv/listbox.h"

class TMailApp;

// Row i reads «Tool i+1:  TITLE (Umschalt+Fi+5)», "[Frei]" standing for an empty title.
class TToolListBox : public TListBox {
public:
    using TListBox::TListBox;
    std::string GetText(int item, int maxLen) override;
};

// Data record of the tool edit dialog: Title, Path and Arguments as short strings of at most 80
// characters, the layout of a tool in "tool.dat".
struct TToolEditRec {
    char Title[kToolRecordSize] = {};
    char Path[kToolRecordSize] = {};
    char Arguments[kToolRecordSize] = {};
};
static_assert(sizeof(TToolEditRec) == 3 * kToolRecordSize);

TToolEditRec ToolEditRec(const TToolEntry& tool);
TToolEntry ToolFromRec(const TToolEditRec& rec);

std::unique_ptr<TDialog> MakeToolEditDialog();

class TToolsDialog : public TDialog {
public:
    // titles holds one element per tool (empty for an empty title); it must outlive the dialog.
    TToolsDialog(TMailApp& app, std::vector<std::string>& titles);
    void HandleEvent(TEvent& event) override;

    TToolListBox* List = nullptr;

private:
    TMailApp& app_;
    std::vector<std::string>& titles_;
};

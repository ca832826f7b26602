// Printing the marked text or the whole text on LPT1 or LPT2.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/dialog.h"

class TProgram;
class TEditableText;

// Data record of the print dialog.
struct TPrintDialogRec {
    uint16_t Port = 0;   // 0 LPT1, 1 LPT2
    uint16_t Range = 0;  // 0 marked text, 1 whole document
};
static_assert(sizeof(TPrintDialogRec) == 4);

// Without a selection "~M~arkierter Text" cannot be chosen.
std::unique_ptr<TDialog> MakePrintDialog(bool hasSelection);

void PrintText(TProgram& app, TEditableText& editor);

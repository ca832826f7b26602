// The German dialogs of searching: "Text suchen" and "Text ersetzen".
#pragma once

#include <cstdint>
#include <memory>

struct TFindDialogRec;
struct TReplaceDialogRec;

class TDialog;

// The dialogs, ready to run with their data records (the input lines, then the options word).
std::unique_ptr<TDialog> MakeFindDialog();
std::unique_ptr<TDialog> MakeReplaceDialog();

// Run the dialogs modally on the record: cmOK with the record changed, or cmCancel.
uint16_t ExecFindDialog(TFindDialogRec& rec);
uint16_t ExecReplaceDialog(TReplaceDialogRec& rec);

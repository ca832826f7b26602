// The German dialogs of searching: "Text suchen" and "Text ersetzen".
#pragma once

#include <cstdint>
#include <memory>

struct TFindDialogRec;
struct TReplaceDialogRec;

class TDialog;
class TProgram;

// The dialogs, ready to run with their data records (the input lines, then the options word).
std::unique_ptr<TDialog> MakeFindDialog();
std::unique_ptr<TDialog> MakeReplaceDialog();

// Run the dialogs modally in app on the record: cmOK with the record changed, or cmCancel.
uint16_t ExecFindDialog(TProgram& app, TFindDialogRec& rec);
uint16_t ExecReplaceDialog(TProgram& app, TReplaceDialogRec& rec);

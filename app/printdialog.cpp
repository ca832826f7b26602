#include "app/printdialog.h"

#include <memory>

#include "app/helpcontexts.h"
#include "app/syserror.h"
#include "app/texts.h"
#include "editor/texteditor.h"
#include "mailtools/printing.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/msgbox.h"
#include "tv/program.h"

TDialog* MakePrintDialog(bool hasSelection) {
    auto* d = new TDialog(TRect(0, 0, 34, 10), "Drucken");
    d->Options |= ofCentered;
    d->HelpCtx = hcPrint;
    d->Insert(std::make_unique<TRadioButtons>(TRect(3, 2, 31, 3),
                                              std::vector<std::string>{"LPT~1~", "LPT~2~"}));
    auto* range = static_cast<TRadioButtons*>(d->Insert(std::make_unique<TRadioButtons>(
        TRect(3, 4, 31, 6),
        std::vector<std::string>{Cp("~M~arkierter Text"), Cp("~G~esamtes Dokument")})));
    if (!hasSelection) range->SetButtonState(0x1, false);
    d->Insert(std::make_unique<TButton>(TRect(5, 7, 15, 9), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(19, 7, 29, 9), "Abbruch", cmCancel, bfNormal));
    return d;
}

void PrintText(TTextEditor& editor) {
    TProgram* app = TProgram::Application;
    if (!app) return;
    const bool selected = editor.SelStart < editor.SelEnd;
    TPrintDialogRec rec;
    rec.Range = selected ? 0 : 1;
    if (app->ExecuteDialog(MakePrintDialog(selected), &rec) == cmCancel) return;
    const bool whole = rec.Range == 1 || !selected;
    const std::string text =
        whole ? editor.GetText(0, editor.BufLen) : editor.GetText(editor.SelStart, editor.SelEnd);
    auto retry = [] {
        // Only "Nein" gives up; Esc asks the printer again.
        return MessageBox(Cp("\x03"
                             "Drucker ist nicht betriebsbereit. Druckvorgang wiederholen ?"),
                          mfError | mfYesButton | mfNoButton) != cmNo;
    };
    // The printer's own failures are answered by the question, never by a device error box.
    const bool failSysErrors = FailSysErrors;
    FailSysErrors = true;
    const TPrintResult result = PrintText(text, PrinterTarget(rec.Port == 1 ? 1 : 0), retry);
    FailSysErrors = failSysErrors;
    if (result == TPrintResult::Incomplete)
        MessageBox(Cp("\x03"
                      "Der Drucker hat nicht den ganzen Text angenommen."),
                   mfError | mfOKButton);
}

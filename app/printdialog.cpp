/*
 * Asks for printer and range, takes a copy of the text and sends it out while reporting progress.
 * PrintText here runs the dialog and hands the text to the overload from mailtools/printing.h,
 * which calls back through two hooks: one asks whether to try again after a failure, the other
 * moves the progress line and checks for Esc. The outcome is reported only after the progress line
 * is gone. In the box texts \r starts a new line and \x03 centres it.
 */
#include "app/printdialog.h"

#include <memory>

#include "app/childreports.h"
#include "app/helpcontexts.h"
#include "app/syserror.h"
#include "editor/editabletext.h"
#include "editor/editorcontext.h"
#include "editor/progress.h"
#include "mailtools/printing.h"
#include "sys/cp437.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/filepath.h"
#include "tv/msgbox.h"
#include "tv/program.h"

// Printer first, range second: the two groups are inserted in the order of the fields in
// TPrintDialogRec.
std::unique_ptr<TDialog> MakePrintDialog(bool hasSelection) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 34, 10), "Drucken");
    d->Options |= ofCentered;
    d->HelpCtx = hcPrint;
    d->Insert(std::make_unique<TRadioButtons>(TRect(3, 2, 31, 3),
                                              std::vector<std::string>{"LPT~1~", "LPT~2~"}));
    auto* range = static_cast<TRadioButtons*>(d->Insert(std::make_unique<TRadioButtons>(
        TRect(3, 4, 31, 6), std::vector<std::string>{std::string("~M~arkierter Text"),
                                                     std::string("~G~esamtes Dokument")})));
    // The argument is a bit mask of buttons, so 0x1 disables the first one, "Markierter Text".
    if (!hasSelection) range->SetButtonState(0x1, false);
    d->Insert(std::make_unique<TButton>(TRect(5, 7, 15, 9), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(19, 7, 29, 9), "Abbruch", cmCancel, bfNormal));
    return d;
}

namespace {

// Why the printer failed, as a line of its own (code page 437), with what a command wrote to its
// standard error.
std::string FailureText(const TPrintFailure& failure, const std::string& command) {
    // When no command ran to its end there is only an error number to explain. Otherwise the text
    // names the command, how it ended and what it wrote as errors.
    if (!failure.CommandEnded) return "\r\x03" + ErrorReason(failure.Error) + ".";
    const std::string shown = DisplayName(command);
    const TChildEnd& end = failure.Command;
    return std::string(
               "\r\x03"
               "Der Druckbefehl \u00BB") +
           shown + std::string("\u00AB ") + EndReason(end.Status(), end.Signal != 0) + "." +
           ErrorLinesText(failure.ErrorLines);
}

}  // namespace

void PrintText(TProgram& app, TEditableText& editor) {
    // An empty selection has equal ends and counts as none.
    const bool selected = editor.SelStart() < editor.SelEnd();
    TPrintDialogRec rec;
    rec.Range = selected ? 0 : 1;
    if (app.ExecuteDialog(MakePrintDialog(selected), rec) == cmCancel) return;
    // Without a selection the whole text is printed whatever the record says, so an empty range
    // never goes to the printer.
    const bool whole = rec.Range == 1 || !selected;
    const std::string text = whole ? editor.GetText(0, editor.BufLen())
                                   : editor.GetText(editor.SelStart(), editor.SelEnd());
    // Any value other than 1 means LPT1.
    const TPrinterTarget target = PrinterTarget(rec.Port == 1 ? 1 : 0);
    TPrintHooks hooks;
    // Both hooks capture local variables by reference, so they are valid only during this call of
    // PrintText.
    hooks.Retry = [&](const TPrintFailure& failure) {
        // Only "Nein" gives up; Esc asks the printer again.
        return ReportInSizedBox(app,
                                std::string("\x03"
                                            "Drucker ist nicht betriebsbereit.") +
                                    FailureText(failure, target.Name) +
                                    std::string("\r\x03"
                                                "Druckvorgang wiederholen ?"),
                                mfError | mfYesButton | mfNoButton) != cmNo;
    };
    TPrintOutcome outcome;
    {
        // The text goes out in pieces while the progress line shows how far, and Esc ends it.
        TProgressScope progress(editor.Context(), std::string("Drucke... (Esc bricht ab)"));
        hooks.Progress = [&](uint64_t done, uint64_t total) {
            // Waiting for the command once all is sent shows 100 %.
            progress.Step(total + 1, done);
            // False ends the printing, either on Esc or because the program is about to end.
            return !EscPressedOrEnding(app);
        };
        // This is the overload that does the sending, not a recursive call. The enclosing block
        // then removes the progress line before a box or note appears.
        outcome = PrintText(text, true, target, hooks);
    }
    // Once the input has ended nobody can answer a box, so the outcome goes unreported.
    if (app.Console().InputEnded()) return;
    switch (outcome.Result) {
        case TPrintResult::Printed: {
            app.ShowNote(std::string("Gedruckt: ") + DisplayName(target.Name));
            break;
        }
        case TPrintResult::Aborted:
            MessageBox(std::string("\x03"
                                   "Drucken abgebrochen."),
                       mfInformation | mfOKButton);
            break;
        case TPrintResult::Incomplete:
            ReportInSizedBox(app,
                             std::string("\x03"
                                         "Der Drucker hat nicht den ganzen Text angenommen.") +
                                 FailureText(outcome.Failure, target.Name),
                             mfError | mfOKButton);
            break;
        // Any other result ends without a further message.
        default:
            break;
    }
}

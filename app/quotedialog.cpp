/*
 * Asks for the quote prefix in a small modal dialog. AskQuotePrefix copies the prefix into a
 * short-string record, runs the dialog from MakeQuoteDialog on it and copies the result back
 * unless it was cancelled. MaxQuotePrefixLen sizes both the input line and the record, so the two
 * always agree.
 */
#include "app/quotedialog.h"

#include <memory>

#include "mailtools/quote.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/shortstr.h"

std::unique_ptr<TDialog> MakeQuoteDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), std::string("Quote Zeichen"));
    d->Options |= ofCentered;
    auto* line = static_cast<TInputLine*>(d->Insert(
        std::make_unique<TInputLine>(TRect(20, 2, 32, 3), static_cast<int>(MaxQuotePrefixLen))));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 16, 3), std::string("Quote-Zeichen"), line));
    d->Insert(std::make_unique<TButton>(TRect(8, 6, 18, 8), std::string("O~K~"), cmOK, bfDefault));
    d->Insert(
        std::make_unique<TButton>(TRect(22, 6, 32, 8), std::string("Abbruch"), cmCancel, bfNormal));
    // The cursor starts in the input line, not on a button.
    line->Select();
    return d;
}

bool AskQuotePrefix(TProgram& app, std::string& prefix) {
    TShortStr<MaxQuotePrefixLen> record{};
    record.Set(prefix);
    // On cancel the caller's prefix stays as it was.
    if (app.ExecuteDialog(MakeQuoteDialog(), record) == cmCancel) return false;
    prefix = record.Str();
    return true;
}

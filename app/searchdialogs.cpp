/*
 * Builds the find and replace dialogs and runs them on the caller's records. Both are put together
 * from the same helpers, so their search fields behave alike and share one history list through
 * hiSearchText. The data moves in insertion order: the search text, in the replace dialog also the
 * new text, then the word of check boxes. The caller learns from the returned command whether the
 * dialog was cancelled.
 */
#include "app/searchdialogs.h"

#include <memory>
#include <string>
#include <vector>

#include "app/helpcontexts.h"
#include "editor/search.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"

namespace {

// An input line for a search text with its label and its history button.
TInputLine* AddTextField(TDialog& dialog, const TRect& bounds, const TRect& labelBounds,
                         const char* label, uint8_t historyId) {
    // The label and the history button both need this pointer, so the line is inserted first. The
    // dialog owns it.
    auto* line = static_cast<TInputLine*>(
        dialog.Insert(std::make_unique<TInputLine>(bounds, static_cast<int>(MaxFindLen))));
    dialog.Insert(std::make_unique<TLabel>(labelBounds, std::string(label), line));
    // The button takes the three cells right of the field: a field ending at column 32 puts it on
    // 32 to 34, which the dialog's width has to allow for.
    dialog.Insert(std::make_unique<THistory>(
        TRect(bounds.b.x, bounds.a.y, bounds.b.x + 3, bounds.b.y), line, historyId));
    return line;
}

// The position of a text is its bit number. The first two are the same in both dialogs, so bits 0
// and 1 mean the same in both records; replacing adds bits 2 and 3 behind them.
std::vector<std::string> Options(bool replacing) {
    std::vector<std::string> items = {std::string("Groß-/Kleinschre~i~b."),
                                      std::string("~N~ur ganze Wörter")};
    if (replacing) {
        items.push_back(std::string("Mit ~B~estätigung"));
        items.push_back(std::string("~A~lles ersetzen"));
    }
    return items;
}

}  // namespace

std::unique_ptr<TDialog> MakeFindDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 38, 12), std::string("Text suchen"));
    d->Options |= ofCentered;
    d->HelpCtx = hcFind;
    TInputLine* find =
        AddTextField(*d, TRect(3, 3, 32, 4), TRect(2, 2, 15, 3), "~S~uchen nach", hiSearchText);
    d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 5, 35, 7), Options(false)));
    d->Insert(std::make_unique<TButton>(TRect(7, 9, 17, 11), std::string("O~K~"), cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(21, 9, 31, 11), std::string("Abbruch"), cmCancel,
                                        bfNormal));
    // Selected last, so that typing goes straight into the search text.
    find->Select();
    return d;
}

std::unique_ptr<TDialog> MakeReplaceDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 16), std::string("Text ersetzen"));
    d->Options |= ofCentered;
    d->HelpCtx = hcReplace;
    TInputLine* find =
        AddTextField(*d, TRect(3, 3, 34, 4), TRect(2, 2, 15, 3), "~S~uchen nach", hiSearchText);
    // Wide enough for the whole German label.
    AddTextField(*d, TRect(3, 6, 34, 7), TRect(2, 5, 18, 6), "~E~rsetzen durch", hiReplaceText);
    // Four rows for the four options, against two in the find dialog; a further option needs
    // another row here.
    d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 8, 37, 12), Options(true)));
    d->Insert(
        std::make_unique<TButton>(TRect(8, 13, 18, 15), std::string("O~K~"), cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(22, 13, 32, 15), std::string("Abbruch"), cmCancel,
                                        bfNormal));
    find->Select();
    return d;
}

// The record supplies the initial values and receives the entries, so the caller has to check for
// cmCancel before using it.
uint16_t ExecFindDialog(TProgram& app, TFindDialogRec& rec) {
    return app.ExecuteDialog(MakeFindDialog(), rec);
}

uint16_t ExecReplaceDialog(TProgram& app, TReplaceDialogRec& rec) {
    return app.ExecuteDialog(MakeReplaceDialog(), rec);
}

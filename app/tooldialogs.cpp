/*
 * Shows the tools in a list and lets the user change or run one. For a change the tool is copied
 * into a TToolEditRec, edited in a dialog of its own, checked, and only then written back to the
 * application's table and to the titles the list shows. Only memory changes here; writing tool.dat
 * is left to SaveToolsQuietly.
 */
#include "app/tooldialogs.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/commands.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "app/tools.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/button.h"
#include "tv/formatstr.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/statictext.h"

namespace {

// Writes a short string: a length byte, then the bytes without a terminator, so "ls" becomes 2,
// 'l', 's'. Longer text is cut at kToolFieldLength bytes; field needs one byte more than that for
// the length.
void PutField(char* field, const std::string& text) {
    const size_t n = std::min(text.size(), kToolFieldLength);
    field[0] = static_cast<char>(n);
    std::memcpy(field + 1, text.data(), n);
}

std::string GetField(const char* field) {
    // A length byte beyond the limit, say 200, is held to kToolFieldLength, so the read stays
    // inside the field.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), kToolFieldLength);
    return std::string(field + 1, n);
}

}  // namespace

std::string TToolListBox::GetText(int item, int maxLen) {
    // The title is fetched without a limit, because maxLen applies to the finished row and is used
    // below.
    std::string title = std::string(TListBox::GetText(item, -1));
    if (title.empty()) title = "[Frei]";
    // Item 0 gives "Tool 1" with F5, item 5 "Tool 6" with F10; the key number is padded to two
    // places so that the closing brackets line up.
    std::string text =
        FormatStr(std::string("Tool %1d:  %-12s (Umschalt+F%-2d)"), {item + 1, title, item + 5});
    if (maxLen >= 0) text.resize(FitWidth(text, maxLen));
    return text;
}

TToolEditRec ToolEditRec(const TToolEntry& tool) {
    TToolEditRec rec;
    PutField(rec.Title, tool.Title);
    PutField(rec.Path, tool.Path);
    PutField(rec.Arguments, tool.Arguments);
    return rec;
}

TToolEntry ToolFromRec(const TToolEditRec& rec) {
    return {std::string(GetField(rec.Title)), std::string(GetField(rec.Path)),
            std::string(GetField(rec.Arguments))};
}

std::unique_ptr<TDialog> MakeToolEditDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 45, 14), std::string("Tool ändern"));
    d->Options |= ofCentered;
    d->HelpCtx = hcToolEdit;
    struct TField {
        int Y;
        const char* Label;
    };
    // The order has to be that of TToolEditRec's members: the dialog's data passes through the
    // input lines in the order they were inserted. Swapping two entries would put the path into
    // the title.
    for (TField f : {TField{2, "~T~itel : "}, TField{5, "~P~fad : "},
                     TField{8, "~K~ommandozeilen-Argumente : "}}) {
        TView* line = d->Insert(std::make_unique<TInputLine>(TRect(2, f.Y + 1, 38, f.Y + 2),
                                                             static_cast<int>(kToolFieldLength)));
        d->Insert(std::make_unique<TLabel>(TRect(2, f.Y, 38, f.Y + 1), std::string(f.Label), line));
    }
    // The one way to tell a filter from a tool on the file, where it is written.
    d->Insert(std::make_unique<TStaticText>(
        TRect(2, 10, 43, 11), std::string("\"|\" vorn: Filter f\u00FCr Text/Markierung")));
    d->Insert(std::make_unique<TButton>(TRect(7, 11, 17, 13), "Ok", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(26, 11, 37, 13), "Abbruch", cmCancel, bfNormal));
    return d;
}

TToolsDialog::TToolsDialog(TMailApp& app, std::vector<std::string>& titles)
    : TDialog(TRect(0, 0, 45, 12), "Tools"), app_(app), titles_(titles) {
    Options |= ofCentered;
    HelpCtx = hcTools;
    List = static_cast<TToolListBox*>(
        Insert(std::make_unique<TToolListBox>(TRect(3, 2, 40, 8), 1, nullptr)));
    // The list keeps pointing at the caller's vector, which is how a title changed in HandleEvent
    // reaches the screen.
    List->NewList(&titles_);
    Insert(std::make_unique<TButton>(TRect(4, 9, 14, 11), std::string("Ä~n~dern"), cmToolChange,
                                     bfDefault));
    Insert(std::make_unique<TButton>(TRect(15, 9, 28, 11), std::string("~A~usführen"), cmToolRun,
                                     bfNormal));
    Insert(std::make_unique<TButton>(TRect(29, 9, 40, 11), "Abbruch", cmCancel, bfNormal));
    List->Select();
}

void TToolsDialog::HandleEvent(TEvent& event) {
    if (event.What == evCommand && List->Range > 0) {
        // Keeps the index within app_.Tools whatever the list reports as focused.
        const int i = std::clamp(List->Focused, 0, kToolCount - 1);
        if (event.Message.Command == cmToolChange) {
            ClearEvent(event);
            // Editing works on a copy, so cancelling leaves the tool as it was.
            TToolEditRec rec = ToolEditRec(app_.Tools[static_cast<size_t>(i)]);
            // rec keeps what was typed, so the continue after a refusal opens a new dialog with
            // the same text. The loop ends by the break after storing, or by any result other than
            // cmOK.
            while (app_.ExecuteDialog(MakeToolEditDialog(), rec) == cmOK) {
                TToolEntry edited = ToolFromRec(rec);
                // tool.dat holds code page 437: a tool it cannot hold is refused, never stored
                // changed, and comes back as typed to be mended or given up.
                if (!FitsCp437(edited.Title) || !FitsCp437(edited.Path) ||
                    !FitsCp437(edited.Arguments)) {
                    MessageBox(std::string("\x03"
                                           "Eintrag enthält Zeichen, die tool.dat nicht "
                                           "speichern kann."),
                               mfError | mfOKButton);
                    continue;
                }
                TToolEntry& tool = app_.Tools[static_cast<size_t>(i)];
                tool = std::move(edited);
                // Taken from tool, since edited has been moved from by now. The list draws from
                // titles_, so without this line it would go on showing the old title.
                titles_[static_cast<size_t>(i)] = tool.Title;
                List->DrawView();
                break;
            }
            return;
        }
        if (event.Message.Command == cmToolRun) {
            ClearEvent(event);
            // The dialog is still open while the tool runs; FrontEditorWindow passes it over, as
            // it accepts only a TEditorWindow. cmCancel just closes the dialog, and EditTools
            // ignores the result.
            RunTool(app_, i);
            EndModal(cmCancel);
            return;
        }
    }
    TDialog::HandleEvent(event);
}

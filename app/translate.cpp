/*
 * Looks up a word in a translation list and shows the outcome. Translate opens the list before
 * asking, so an unreadable list ends it without a dialog; it then hands WordAtCursor's proposal to
 * the dialog and searches for the word that comes back. The list is opened anew on each call.
 */
#include "app/translate.h"

#include <optional>

#include "app/mailapp.h"
#include "app/spelldialogs.h"
#include "editor/editabletext.h"
#include "spell/translation.h"
#include "tv/msgbox.h"
#include "tv/waitbox.h"

namespace {
// A selection longer than this is no phrase to look up.
constexpr uint32_t kMaxProposalBytes = 200;

// The result is a view into the caller's characters, so copy it before they go.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string WordAtCursor(const TEditableText& editor) {
    if (editor.HasSelection()) {
        const uint32_t start = editor.SelStart(), end = editor.SelEnd();
        // Entries may be phrases ("zu Hause"): a selection within a line is taken as it stands.
        if (end - start <= kMaxProposalBytes && editor.LineEnd(start) >= end)
            return std::string(TrimBlanks(editor.GetText(start, end)));
    }
    // Also reached when the selection is over 200 bytes or crosses a line end; one of blanks alone
    // has already returned empty.
    uint32_t start = 0, end = 0;
    if (!editor.WordAround(editor.CurPtr(), start, end) || end - start > kMaxProposalBytes)
        return {};
    return editor.GetText(start, end);
}

void Translate(TMailApp& app) { Translate(app, nullptr); }

void Translate(TMailApp& app, const TEditableText* editor) {
    std::string path = app.DataFile("uebers.txt");
    TTranslationFile list;
    if (path.empty() || !list.Open(path).Ok()) return;
    std::optional<std::string> word = RunTranslateDialog(app, editor ? WordAtCursor(*editor) : "");
    if (!word) return;
    TTranslationResult result;
    {
        // The literal is split because a hex escape swallows following hex digits, here the B. The
        // block destroys the wait box before a result appears.
        TWaitBoxShown wait(
            std::string("\x03"
                        "Bitte warten..."));
        result = list.Find(*word);
    }
    if (result.Found)
        RunTranslationResult(app, *word, result.Translations);
    else
        MessageBox(std::string("\x03Kein Übersetzung gefunden"), mfInformation | mfOKButton);
}

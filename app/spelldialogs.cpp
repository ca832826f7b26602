/*
 * Builds the dialogs of the spelling and translation commands and turns what the user did into a
 * plain result. Text on screen is UTF-8, while the dictionary's words are in code page 437:
 * AskWord converts what was typed on its way out, and RunTranslationResult converts the other way
 * for display. RunSuggestDialog stays in UTF-8 throughout. TLearnDialog is not run modally from
 * here; its owner inserts it and calls ShowCount as the count grows.
 */
#include "app/spelldialogs.h"

#include <memory>

#include "app/helpcontexts.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/button.h"
#include "tv/formatstr.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/listbox.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/scrollbar.h"
#include "tv/shortstr.h"

namespace {
// Sizes both the input line and the record that fills it. The two have to agree, because the
// dialog moves its data in and out through that record.
constexpr int kMaxWordLen = 36;

// A dialog asking for one word: the input line focused, its label above, OK and Abbruch below.
std::optional<std::string> AskWord(TProgram& app, TRect bounds, const char* title,
                                   const char* label, TRect lineBounds, TRect labelBounds, int okX,
                                   int buttonY, uint16_t helpCtx, const std::string& proposal) {
    auto d = std::make_unique<TDialog>(bounds, std::string(title));
    d->Options |= ofCentered;
    d->HelpCtx = helpCtx;
    auto* line =
        static_cast<TInputLine*>(d->Insert(std::make_unique<TInputLine>(lineBounds, kMaxWordLen)));
    d->Insert(std::make_unique<TLabel>(labelBounds, std::string(label), line));
    // Both buttons are placed from okX alone: 10 cells each with 4 between them. RunWordDialog's
    // okX of 8 gives 8 to 18 and 22 to 32, which leaves 8 cells on either side of its 40 wide
    // dialog.
    d->Insert(std::make_unique<TButton>(TRect(okX, buttonY, okX + 10, buttonY + 2),
                                        std::string("O~K~"), cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(okX + 14, buttonY, okX + 24, buttonY + 2),
                                        std::string("Abbruch"), cmCancel, bfNormal));
    // Selected only after the buttons are in, so that typing goes to the line at once.
    line->Select();
    TShortStr<kMaxWordLen> record{};
    record.Set(std::string(proposal));
    // The dialog is handed over here, and line belongs to it, so line must not be used below; the
    // typed word is taken from record instead.
    if (app.ExecuteDialog(std::move(d), record) == cmCancel) return std::nullopt;
    // Words are looked up and stored in code page 437, as the dictionary holds them.
    std::string word;
    if (!Utf8ToCp437(record.Str(), word)) {
        MessageBox(std::string("\x03Wort enthält Zeichen, die das Wörterbuch nicht speichern kann"),
                   mfError | mfOKButton);
        return std::nullopt;
    }
    // Only cancelling or an unstorable word gives nullopt. An empty line accepted with OK is no
    // special case here, so LearnWord tests for an empty word itself.
    return word;
}
}  // namespace

std::optional<std::string> RunWordDialog(TProgram& app, bool learning,
                                         const std::string& proposal) {
    return AskWord(
        app, TRect(0, 0, 40, 8), learning ? "Wort lernen" : "Wort entfernen",
        learning ? "Zu lernendes Wort : " : "Zu entfernendes Wort : ", TRect(2, 3, 38, 4),
        TRect(2, 2, 38, 3), 8, 5, learning ? hcLearnWord : hcRemoveWord, proposal);
}

std::optional<std::string> RunTranslateDialog(TProgram& app, const std::string& proposal) {
    return AskWord(app, TRect(0, 0, 45, 7), "Übersetze",
                   "Zu übersetzendes Wort : ", TRect(2, 2, 38, 3), TRect(2, 1, 38, 2), 10, 4,
                   hcIndex, proposal);
}

namespace {
// Rows of at most width cells: an entry too wide is broken after its last space that fits (or
// between characters when none does), and its further rows are indented by two spaces.
void AppendWrapped(std::vector<std::string>& rows, std::string_view entry, int width) {
    constexpr std::string_view kIndent = "  ";
    bool first = true;
    for (;;) {
        // Further rows lose the two cells of the indent, so that indent and text together still
        // keep to width.
        const int room = first ? width : width - static_cast<int>(kIndent.size());
        std::string row = first ? std::string() : std::string(kIndent);
        if (TextWidth(entry) <= room) {
            rows.push_back(row.append(entry));
            return;
        }
        // The search for a space looks one byte past what fits, so a word ending exactly at the
        // edge stays whole. "Haus und Hof" at width 8: cut is 8, the space at index 8 is found,
        // and the rows are "Haus und" and "  Hof".
        size_t cut = FitWidth(entry, room);
        const size_t space = entry.substr(0, cut + 1).rfind(' ');
        if (space != std::string_view::npos && space > 0) cut = space;
        // Not even one character fits: it is taken all the same, since a cut of 0 would never
        // shorten entry and the loop would not end.
        if (cut == 0) cut = ClusterLength(entry);
        rows.push_back(row.append(entry.substr(0, cut)));
        entry.remove_prefix(cut);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        // Nothing but spaces was left over; without this return a row holding only the indent
        // would follow.
        if (entry.empty()) return;
        first = false;
    }
}
}  // namespace

void RunTranslationResult(TProgram& app, const std::string& word,
                          std::vector<std::string>& translations) {
    // word comes in code page 437, the form RunTranslateDialog returns, and is converted for the
    // title.
    auto d = std::make_unique<TDialog>(TRect(0, 0, 45, 15), Cp437ToUtf8(word));
    d->Options |= ofCentered;
    auto* bar =
        static_cast<TScrollBar*>(d->Insert(std::make_unique<TScrollBar>(TRect(42, 2, 43, 11))));
    auto* list =
        static_cast<TListBox*>(d->Insert(std::make_unique<TListBox>(TRect(2, 2, 42, 11), 1, bar)));
    // The list shows them on the screen; the caller keeps its code page 437 forms. A row shows
    // one cell less than the list is wide.
    std::vector<std::string> shown;
    for (const std::string& t : translations)
        AppendWrapped(shown, Cp437ToUtf8(t), list->Size.x - 1);
    // The list works on shown itself through the pointer, so shown has to live until ExecuteDialog
    // returns.
    list->NewList(&shown);
    d->Insert(
        std::make_unique<TButton>(TRect(18, 12, 28, 14), std::string("O~K~"), cmOK, bfDefault));
    list->Select();
    app.ExecuteDialog(std::move(d));
}

namespace {
// A double click on a suggestion takes it, as Enter does.
class TSuggestDialog : public TDialog {
public:
    using TDialog::TDialog;
    void HandleEvent(TEvent& event) override {
        // The list reports the chosen item by broadcast. Ending with cmOK makes it the same as
        // pressing the default button, so RunSuggestDialog needs no case of its own for it.
        if (event.What == evBroadcast && event.Message.Command == cmListItemSelected &&
            GetState(sfModal)) {
            ClearEvent(event);
            EndModal(cmOK);
            return;
        }
        TDialog::HandleEvent(event);
    }
};
}  // namespace

TSuggestAnswer RunSuggestDialog(TProgram& app, const std::string& word,
                                std::vector<std::string> suggestions) {
    auto d = std::make_unique<TSuggestDialog>(TRect(0, 0, 46, 16), std::string("Vorschläge"));
    d->Options |= ofCentered;
    d->HelpCtx = hcSuggest;
    std::string shown = word;
    // The word gets at most 30 cells: 29 of its own and the "…". With the 9 cells of "Statt »" and
    // "«:" that makes 39, which fits the 42 cells of the text.
    if (TextWidth(shown) > 30) shown = shown.substr(0, FitWidth(shown, 29)) + "…";
    d->Insert(std::make_unique<TStaticText>(TRect(2, 2, 44, 3), "Statt »" + shown + "«:"));
    auto* bar =
        static_cast<TScrollBar*>(d->Insert(std::make_unique<TScrollBar>(TRect(30, 4, 31, 14))));
    auto* list =
        static_cast<TListBox*>(d->Insert(std::make_unique<TListBox>(TRect(2, 4, 30, 14), 1, bar)));
    // Covers the first row of the empty list; it is inserted after the list so that it lies in
    // front of it.
    if (suggestions.empty())
        d->Insert(
            std::make_unique<TStaticText>(TRect(3, 4, 29, 5), std::string("Keine Vorschläge")));
    d->Insert(
        std::make_unique<TButton>(TRect(32, 4, 44, 6), std::string("~E~rsetzen"), cmOK, bfDefault));
    // cmYes serves as the third outcome, distinct from cmOK for replacing and cmCancel for
    // leaving.
    d->Insert(
        std::make_unique<TButton>(TRect(32, 7, 44, 9), std::string("~L~ernen"), cmYes, bfNormal));
    d->Insert(std::make_unique<TButton>(TRect(32, 10, 44, 12), std::string("Abbruch"), cmCancel,
                                        bfNormal));
    list->NewList(&suggestions);
    list->Select();
    // The record names the same vector the list already shows and starts at the first suggestion;
    // the chosen index comes back in Selection.
    TListBoxRec record{&suggestions, 0};
    const uint16_t result = app.ExecuteDialog(std::move(d), record);
    TSuggestAnswer answer;
    if (result == cmYes) {
        answer.Choice = TSuggestChoice::Learn;
    } else if (result == cmOK && record.Selection < suggestions.size()) {
        answer.Choice = TSuggestChoice::Replace;
        answer.Replacement = suggestions[record.Selection];
    }
    return answer;
}

const TPalette& THighlightText::GetPalette() const {
    // A single entry: the text's one colour is looked up as entry 19 (0x13) in the palette of the
    // dialog that owns it. It is static because a reference to it is returned.
    static const TPalette palette = "\x13";
    return palette;
}

TLearnDialog::TLearnDialog() : TDialog(TRect(0, 0, 30, 6), std::string("Text lernen")) {
    Options |= ofCentered;
    Flags = 0;
    progress_ = static_cast<TStaticText*>(
        Insert(std::make_unique<TStaticText>(TRect(3, 1, 28, 4), std::string())));
    hint_ = static_cast<THighlightText*>(
        Insert(std::make_unique<THighlightText>(TRect(1, 4, 29, 5), std::string())));
    // Comes last, because ShowCount writes through progress_ and hint_, which must both be set by
    // then.
    ShowCount(0, false);
}

// Sets both texts and redraws both views, but does not bring them to the terminal; TLearnRun calls
// FlushScreen after it, and so decides how often that costs time.
void TLearnDialog::ShowCount(int32_t count, bool finished) {
    progress_->Text =
        FormatStr(std::string(finished ? "Lernvorgang beendet.\rGelernte Wörter : %d"
                                       : "Lernvorgang läuft...\rGelernte Wörter : %d"),
                  {count});
    // The literal before "Esc" is split on purpose: a hex escape takes every hex digit that
    // follows, so "\x03E" would be the one character 0x3E and the centring mark would be lost.
    hint_->Text = std::string(finished ? "\x03Taste drücken"
                                       : "\x03"
                                         "Esc zum Abbruch");
    progress_->DrawView();
    hint_->DrawView();
}

/*
 * Builds the two option dialogs and carries their values between the controls and app.Config. Each
 * command copies the settings into a record, runs its dialog on that record and writes back only
 * if the answer is not cmCancel. A dialog fills its record in the order in which its controls were
 * inserted, so the Insert calls and the record's fields have to stay in step. Editor options are
 * also pushed into the open editors, whereas spelling options are only stored.
 */
#include "app/optiondialogs.h"

#include "app/editorwindow.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "spell/secondopinion.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/label.h"
#include "tv/numinputline.h"
#include "tv/statictext.h"

namespace {
std::vector<std::string> Items(std::initializer_list<const char*> names) {
    std::vector<std::string> items;
    for (const char* n : names) items.push_back(std::string(n));
    return items;
}

// The buttons are two rows high from row y, so a dialog needs a height of at least y + 3 to keep
// its bottom frame free: 12 + 3 = 15 for the editor options.
void OkCancel(TDialog& d, int y) {
    d.Insert(std::make_unique<TButton>(TRect(9, y, 19, y + 2), std::string("OK"), cmOK, bfDefault));
    d.Insert(std::make_unique<TButton>(TRect(21, y, 31, y + 2), std::string("Abbruch"), cmCancel,
                                       bfNormal));
}

// A number field of at most three digits with its range, and its label.
void NumberField(TDialog& d, const TRect& field, const TRect& label, const char* text, uint16_t min,
                 uint16_t max) {
    // The dialog owns the field; the returned pointer only serves to link the label to it.
    TView* line = d.Insert(
        std::make_unique<TNumInputLine>(field, 3, std::make_unique<TNumRangeValidator>(min, max)));
    d.Insert(std::make_unique<TLabel>(label, std::string(text), line));
}
}  // namespace

std::unique_ptr<TDialog> EditorOptionsDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 15), std::string("Editor Optionen"));
    d->Options |= ofCentered;
    d->HelpCtx = hcEditorOptions;
    // Each box is one bit of the record's first word, counted from the top, so reordering the
    // texts would change what stored settings mean.
    d->Insert(std::make_unique<TCheckBoxes>(
        TRect(2, 2, 38, 7),
        Items({"~A~utomat. Einrücken", "~E~infügemodus", "~W~indows Text-Konvertierung",
               "~T~ime Slices", "~V~erz. beim Öffnen wechseln"})));
    // Five cells wide, so that three digits show beside the cursor cell.
    NumberField(*d, TRect(33, 8, 38, 9), TRect(2, 8, 33, 9), "~Z~eilenlänge für Textformat. : ", 20,
                200);
    NumberField(*d, TRect(16, 10, 21, 11), TRect(2, 10, 16, 11), "Ta~b~-Weite : ", 0, 40);
    OkCancel(*d, 12);
    return d;
}

TSpellOptionsDialog::TSpellOptionsDialog(bool hunspellMissing)
    : TDialog(TRect(0, 0, 40, 13), std::string("Rechtschreib-Optionen")) {
    Options |= ofCentered;
    HelpCtx = hcSpellOptions;
    Insert(
        std::make_unique<TStaticText>(TRect(2, 2, 38, 4), std::string("Sonderzeichen ersetzen")));
    Insert(std::make_unique<TCheckBoxes>(TRect(2, 3, 38, 5),
                                         Items({"~Q~uotes ausnehmen", "~W~arnung vor Beenden"})));
    Insert(std::make_unique<TStaticText>(TRect(2, 6, 38, 7), std::string("Rechtschreibprüfung")));
    Insert(std::make_unique<TCheckBoxes>(TRect(2, 7, 38, 9),
                                         Items({"Q~u~otes ausnehmen", "~H~unspell fragen"})));
    // The hint takes row 9, the one row left free between the check boxes, which end above it, and
    // the buttons from row 10.
    if (hunspellMissing)
        Insert(std::make_unique<TStaticText>(TRect(3, 9, 38, 10),
                                             std::string("(Hunspell-Wörterbuch fehlt)")));
    OkCancel(*this, 10);
}

void EditorOptions(TMailApp& app) {
    TConfig& c = app.Config;
    // The dialog works on this copy, so a cancel leaves the settings untouched.
    TEditorOptionsRec rec{c.EditorOptions, c.LineLength, c.TabWidth};
    if (app.ExecuteDialog(EditorOptionsDialog(), rec) == cmCancel) return;
    c.EditorOptions = rec.EditorOptions;
    c.LineLength = rec.LineLength;
    c.TabWidth = rec.TabWidth;
    if (!app.DeskTop) return;
    // The desktop can hold other kinds of windows too; the cast passes over them, and the second
    // test skips a window without an editor.
    for (TView* v : app.DeskTop->Children())
        if (auto* w = dynamic_cast<TEditorWindow*>(v); w && w->Editor)
            ApplyEditorOptions(*w->Editor, c);
}

void SpellOptions(TMailApp& app) {
    TConfig& c = app.Config;
    // The box is ticked while the stored bit is clear: the options file keeps its old bytes for
    // everyone who leaves Hunspell on.
    TSpellOptionsRec rec{c.SpecialOptions,
                         static_cast<uint16_t>(c.SpellOptions ^ spNoSecondOpinion)};
    // A missing checker object counts the same as a missing dictionary; either way the box can
    // still be ticked.
    const bool missing = !app.SecondOpinion || !app.SecondOpinion->Present();
    if (app.ExecuteDialog(std::make_unique<TSpellOptionsDialog>(missing), rec) == cmCancel) return;
    c.SpecialOptions = rec.SpecialOptions;
    // The same XOR turns the bit back: a clear bit was shown as ticked, and if it is still ticked
    // it becomes clear again. The other bits pass through both steps unchanged.
    c.SpellOptions = rec.SpellOptions ^ spNoSecondOpinion;
}

/*
 * Lets the user edit a working copy of the application palette and takes it over only on OK.
 * Choosing a group or an item leads to a cmNewColorIndex broadcast, and HandleEvent answers it by
 * pointing the sample at that entry inside pal_. The preset buttons replace the bytes of pal_ in
 * place and then announce the current item again. Colors copies the palette in, runs the dialog,
 * remembers the chosen items and copies the palette back.
 */
#include "app/colordialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/colorschemes.h"
#include "app/commands.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "tv/button.h"
#include "tv/colorselector.h"
#include "tv/desktop.h"
#include "tv/label.h"
#include "tv/scrollbar.h"

namespace {
// Builds a group whose chosen item is the first one (Index 0). The number beside each name is a
// palette entry counted from 1.
TColorGroup Group(const char* name, std::initializer_list<std::pair<const char*, uint8_t>> items) {
    TColorGroup g{std::string(name), {}, 0};
    for (const auto& [itemName, entry] : items) g.Items.push_back({std::string(itemName), entry});
    return g;
}
}  // namespace

// The entry numbers are positions in the palette, so they must follow its layout, while the order
// of items is free: "Mehrfach Quotes" (130) stands before "Header" (129). Positions of groups and
// items are what GetIndexes returns, so reordering them changes what remembered indexes refer to.
std::vector<TColorGroup> MailColorGroups() {
    return {
        Group("Desktop", {{"Farbe", 1}}),
        Group("Menus", {{"Normal", 2},
                        {"Gesperrt", 3},
                        {"Abkürzung", 4},
                        {"Gewählt", 5},
                        {"Gewählt/Gesperrt", 6},
                        {"Gewählte Abkürzung", 7}}),
        Group("Dialoge", {{"Rahmen", 33},
                          {"Symbol Rahmen", 34},
                          {"Bildlaufleiste", 35},
                          {"Statischer Text", 37},
                          {"Normales Label", 38},
                          {"Gewähltes Label", 39},
                          {"Label Abkürzung", 40},
                          {"Normaler Schalter", 41},
                          {"Standard-Schalter", 42},
                          {"Gewählter Schalter", 43},
                          {"Gesperrter Schalter", 44},
                          {"Abkürzung Schalter", 45},
                          {"Schalter Schatten", 46},
                          {"Normaler Cluster", 47},
                          {"Gewählter Cluster", 48},
                          {"Abkürzung Cluster", 49},
                          {"Normale Eingabe", 50},
                          {"Gewählte Eingabe", 51},
                          {"Eingabe-Pfeil", 52},
                          {"History-Schalter", 53},
                          {"History Seiten", 54},
                          {"History Balken", 55},
                          {"Hist. Balken-Symb.", 56},
                          {"Normale Liste", 57},
                          {"Fokussierte Liste", 58},
                          {"Gewählte Liste", 59},
                          {"Listen-Teiler", 60},
                          {"Info-Feld", 61}}),
        Group("Editor ", {{"Rahmen passiv", 8},
                          {"Rahmen aktiv", 9},
                          {"Rahmen Symbole", 10},
                          {"Bildlaufleiste", 11},
                          {"Leiste-Symbol", 12},
                          {"Normaler Text", 13},
                          {"Text Auswahl", 14},
                          {"Quote-Text", 128},
                          {"Mehrfach Quotes", 130},
                          {"Header", 129},
                          {"*Fett*", 131},
                          {"_Unterstrichen_", 132}}),
        Group("Hilfe ", {{"Rahmen passiv", 133},
                         {"Rahmen aktiv", 134},
                         {"Rahmen Symbole", 135},
                         {"Bildlaufleiste", 136},
                         {"Leiste-Symbol", 137},
                         {"Normaler Text", 138},
                         {"Norm. Text gewählt", 139}}),
    };
}

TColorDialog::TColorDialog(const std::string& palette, uint16_t paletteIndex,
                           std::vector<TColorGroup> groups)
    : TDialog(TRect(0, 0, 61, 18), std::string("Farben")),
      PaletteIndex(paletteIndex),
      groups_(std::move(groups)) {
    Options |= ofCentered;
    auto* groupBar =
        static_cast<TScrollBar*>(Insert(std::make_unique<TScrollBar>(TRect(18, 3, 19, 14))));
    groupList_ = static_cast<TColorGroupList*>(
        Insert(std::make_unique<TColorGroupList>(TRect(3, 3, 18, 14), groupBar, groups_)));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), std::string("~G~ruppe"), groupList_));

    auto* itemBar =
        static_cast<TScrollBar*>(Insert(std::make_unique<TScrollBar>(TRect(41, 3, 42, 14))));
    itemList_ = static_cast<TColorItemList*>(
        Insert(std::make_unique<TColorItemList>(TRect(21, 3, 41, 14), itemBar)));
    Insert(std::make_unique<TLabel>(TRect(20, 2, 28, 3), std::string("~E~lement"), itemList_));

    auto* fore =
        Insert(std::make_unique<TColorSelector>(TRect(45, 3, 57, 7), TColorSel::Foreground));
    Insert(std::make_unique<TLabel>(TRect(45, 2, 57, 3), std::string("~V~ordergrund"), fore));
    auto* back =
        Insert(std::make_unique<TColorSelector>(TRect(45, 9, 57, 11), TColorSel::Background));
    Insert(std::make_unique<TLabel>(TRect(45, 8, 57, 9), std::string("~H~intergrund"), back));
    display_ = static_cast<TColorDisplay*>(
        Insert(std::make_unique<TColorDisplay>(TRect(44, 12, 58, 14), std::string("Text "))));

    Insert(std::make_unique<TButton>(TRect(11, 15, 22, 17), std::string("~T~erMail"),
                                     cmColorPreset1, bfNormal));
    Insert(std::make_unique<TButton>(TRect(24, 15, 34, 17), std::string("X~P~oint"), cmColorPreset2,
                                     bfNormal));
    Insert(std::make_unique<TButton>(TRect(36, 15, 46, 17), std::string("O~K~"), cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(48, 15, 58, 17), std::string("Abbruch"), cmCancel,
                                     bfNormal));

    // Uses the same record form as SetData: a length byte and at most 255 entries, longer palettes
    // being cut. This must follow the inserts above, because focusing a group can bring a
    // broadcast back to HandleEvent, which uses display_.
    uint8_t rec[256] = {};
    size_t n = std::min<size_t>(palette.size(), 255);
    rec[0] = static_cast<uint8_t>(n);
    std::memcpy(rec + 1, palette.data(), n);
    SetData(rec);
    groupList_->Select();
}

void TColorDialog::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    p[0] = static_cast<uint8_t>(palSize_);
    // Writes only palSize_ + 1 bytes; the rest of the caller's record stays as it was.
    std::memcpy(p + 1, pal_.data(), palSize_);
}

void TColorDialog::SetData(const void* rec) {
    const auto* p = static_cast<const uint8_t*>(rec);
    // A length byte cannot exceed 255, the size of pal_, so the copy below always fits. Clearing
    // first keeps entries of a longer, earlier palette from remaining behind a shorter one.
    palSize_ = p[0];
    pal_.fill(0);
    std::memcpy(pal_.data(), p + 1, palSize_);
    // Focusing the same group again makes the lists announce their selection, so the sample shows
    // the new bytes.
    groupList_->FocusItem(groupList_->Focused);
}

std::string TColorDialog::Palette() const {
    // Built with an explicit length, because an attribute byte may be 0 and would otherwise end
    // the string early.
    return std::string(reinterpret_cast<const char*>(pal_.data()), palSize_);
}

std::vector<int> TColorDialog::GetIndexes() const {
    // With {2, 0, 3, 5, 0, 0} the third group, "Dialoge", is focused. Its item is the fourth
    // number, 5, which is "Gewähltes Label".
    std::vector<int> indexes{groupList_->Focused};
    for (const TColorGroup& g : groups_) indexes.push_back(g.Index);
    return indexes;
}

void TColorDialog::SetIndexes(const std::vector<int>& indexes) {
    // Five groups need six numbers. A vector of another length, such as an empty one, is ignored
    // and the present selection stays.
    if (indexes.size() != groups_.size() + 1) return;
    // The item numbers are stored before the group is focused, so that the focus brings up the
    // remembered item.
    for (size_t i = 0; i < groups_.size(); ++i) groups_[i].Index = indexes[i + 1];
    groupList_->FocusItem(std::clamp(indexes[0], 0, static_cast<int>(groups_.size()) - 1));
}

void TColorDialog::Refocus() { itemList_->FocusItem(itemList_->Focused); }

void TColorDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex) {
        // InfoPtr carries the entry number itself, not an address. Entry 33 selects pal_[32];
        // numbers outside 1 to 255 leave the sample unchanged.
        auto entry = reinterpret_cast<intptr_t>(event.Message.InfoPtr);
        if (entry >= 1 && entry <= static_cast<intptr_t>(pal_.size()))
            display_->SetColor(&pal_[static_cast<size_t>(entry - 1)]);
    } else if (event.What == evCommand && (event.Message.Command == cmColorPreset1 ||
                                           event.Message.Command == cmColorPreset2)) {
        // PaletteIndex picks the colour, black-and-white or monochrome variant of the scheme. Only
        // the working copy changes, so Abbruch still discards a loaded preset.
        const std::string& preset = PresetPalette(
            event.Message.Command == cmColorPreset1 ? kPresetTerMail : kPresetXPoint, PaletteIndex);
        pal_.fill(0);
        palSize_ = std::min<size_t>(preset.size(), pal_.size());
        std::memcpy(pal_.data(), preset.data(), palSize_);
        // The sample already points into pal_, but has to be told that the bytes behind it
        // changed.
        Refocus();
        ClearEvent(event);
    }
}

void Colors(TMailApp& app) {
    auto dialog = std::make_unique<TColorDialog>("", apColor, MailColorGroups());
    dialog->HelpCtx = hcColors;
    // Comes before SetData, which focuses the group selected here once more with the real palette
    // loaded.
    dialog->SetIndexes(app.ColorIndexes);
    // Run here rather than through ExecuteDialog, which disposes of the dialog: the items chosen
    // are remembered for the next time.
    dialog->SetData(app.Config.Palette.data());
    TGroup* host = app.DeskTop ? static_cast<TGroup*>(app.DeskTop) : &app;
    uint16_t result = host->ExecView(dialog.get());
    // Read before the result is checked, so the last selection is remembered after Abbruch too.
    app.ColorIndexes = dialog->GetIndexes();
    if (result == cmCancel) return;
    dialog->GetData(app.Config.Palette.data());
    app.ApplyPalette();
    app.Redraw();
}

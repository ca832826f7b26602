// The dialogs "Editor Optionen" and "Rechtschreib-Optionen" on the settings.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/dialog.h"

class TMailApp;

// The data records mirror the controls: check-box words, then the numbers.
struct TEditorOptionsRec {
    uint16_t EditorOptions;
    uint16_t LineLength;
    uint16_t TabWidth;
};
static_assert(sizeof(TEditorOptionsRec) == 6);

struct TSpellOptionsRec {
    uint16_t SpecialOptions;
    uint16_t SpellOptions;
};
static_assert(sizeof(TSpellOptionsRec) == 4);

// A new "Editor Optionen" dialog (not yet run).
std::unique_ptr<TDialog> EditorOptionsDialog();

class TSpellOptionsDialog : public TDialog {
public:
    // hunspellMissing: a line says that Hunspell's dictionary is not installed.
    explicit TSpellOptionsDialog(bool hunspellMissing = false);
};

// The command "Editor...": on OK the settings change and every open editor takes them at once
// (auto-indent, insert mode, line length, tab width).
void EditorOptions(TMailApp& app);
// The command "Rechtschreibung...": the settings are read afresh wherever they are used.
void SpellOptions(TMailApp& app);

// The dialogs of the spelling commands: the word dialogs, the progress of learning a text, and
// the dialogs of the translation lookup.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tv/dialog.h"
#include "tv/statictext.h"

class TProgram;

// Each dialog runs modally in app.
// "Wort lernen" (learning) or "Wort entfernen": the word typed, proposal given first; nothing
// when cancelled.
std::optional<std::string> RunWordDialog(TProgram& app, bool learning, const std::string& proposal);
// "Übersetze": the word typed, proposal given first (selected, so typing replaces it); nothing
// when cancelled.
std::optional<std::string> RunTranslateDialog(TProgram& app, const std::string& proposal);
// The translations found, in a list titled with the word as typed; an entry wider than the list
// goes on over the next rows, indented.
void RunTranslationResult(TProgram& app, const std::string& word,
                          std::vector<std::string>& translations);

// What the suggestion list ended with.
enum class TSuggestChoice { Cancel, Replace, Learn };
struct TSuggestAnswer {
    TSuggestChoice Choice = TSuggestChoice::Cancel;
    std::string Replacement;  // for Replace
};
// "Vorschläge": the corrections for word (all UTF-8); Enter takes the one focused, Alt+L asks
// to learn the word instead.
TSuggestAnswer RunSuggestDialog(TProgram& app, const std::string& word,
                                std::vector<std::string> suggestions);

// A static text in the dialog's input-line colour.
class THighlightText : public TStaticText {
public:
    using TStaticText::TStaticText;
    const TPalette& GetPalette() const override;
};

// The box that shows how many words learning a text has added. It cannot be moved or closed;
// it stands on the desktop while the learning runs without handling events.
class TLearnDialog : public TDialog {
public:
    TLearnDialog();
    // The running count, or the final one with the hint to press a key.
    void ShowCount(int32_t count, bool finished);

private:
    TStaticText* progress_ = nullptr;
    THighlightText* hint_ = nullptr;
};

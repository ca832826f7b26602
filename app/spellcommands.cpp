#include "app/spellcommands.h"

#include <chrono>

#include "app/commands.h"
#include "app/dictionarycommands.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/spelldialogs.h"
#include "spell/dictionary.h"
#include "spell/secondopinion.h"
#include "spell/spellcheck.h"
#include "spell/suggestions.h"
#include "sys/cp437.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"

namespace {
using TClock = std::chrono::steady_clock;

// The dictionary as shipped, not the user's own copy of it in the settings directory: the words
// the user's one holds beyond it are the user's own.
std::string ShippedDictionaryFile(const TMailApp& app) {
    const std::string own = app.ProgramFile("deutsch.wob");
    for (const std::string& found : app.DataFiles("deutsch.wob"))
        if (found != own) return found;
    return {};
}

void SpellCheck(TMailApp& app, TMailEditor& editor) {
    std::optional<TWordRange> word;
    TSecondOpinion* second = app.ActiveSecondOpinion();
    if (second) second->ShippedDictionary = ShippedDictionaryFile(app);
    // The word F4 stopped at last stays selected and is passed over; any other word at the
    // cursor (the first word of a mail, where loading puts the cursor) is checked.
    if (editor.BufLen() > 0)
        word =
            NextUnknownWord(editor, *app.Dictionary, editor.CurPtr(),
                            app.Config.SpellOptions & spSkipQuotes, second, !editor.HasSelection());
    if (!word) {
        MessageBox(std::string("\x03Textende erreicht."), mfInformation | mfOKButton);
        return;
    }
    // The whole word is brought into view, not just its first letter at the window's edge.
    editor.SetSelect(word->Start, word->End, false);
    editor.TrackCursor(false);
    editor.SetSelect(word->Start, word->End, true);
    editor.TrackCursor(false);
    app.SuggestAhead = editor.GetText(word->Start, word->End);
}

void LearnWord(TMailApp& app, TMailEditor& editor) {
    std::optional<std::string> word = RunWordDialog(app, true, ProposedWord(editor));
    if (!word || word->empty()) return;
    if (!app.Dictionary->Insert(*word)) {
        MessageBox(std::string("Wort aufgrund von Speichermangel nicht eingefügt"),
                   mfError | mfOKButton);
        return;
    }
    // Learned as written: "Strasse" stays right though Hunspell wants "Straße".
    if (app.SecondOpinion) app.SecondOpinion->Learn(Cp437ToUtf8(*word));
}

void Suggest(TMailApp& app, TMailEditor& editor) {
    std::optional<TWordRange> range = WordToCorrect(editor);
    if (!range) return;
    const std::string word = editor.GetText(range->Start, range->End);
    TSecondOpinion* second = app.ActiveSecondOpinion();
    // Also without an F4 before: the list ranks the shipped words Hunspell rejects last.
    if (second) second->ShippedDictionary = ShippedDictionaryFile(app);
    TSuggestAnswer answer = RunSuggestDialog(app, word, Suggestions(*app.Dictionary, second, word));
    if (answer.Choice == TSuggestChoice::Learn) {
        std::string stored;
        if (!Utf8ToCp437(word, stored)) {
            MessageBox(
                std::string("\x03Wort enthält Zeichen, die das Wörterbuch nicht speichern kann"),
                mfError | mfOKButton);
        } else if (!app.Dictionary->Insert(stored)) {
            MessageBox(std::string("Wort aufgrund von Speichermangel nicht eingefügt"),
                       mfError | mfOKButton);
        } else if (app.SecondOpinion) {
            app.SecondOpinion->Learn(word);
        }
        return;
    }
    if (answer.Choice != TSuggestChoice::Replace) return;
    // One step to undo; the cursor ends behind the new word, so the next F4 goes on from there.
    TUndoGroup group(editor);
    editor.SetSelect(range->Start, range->End, false);
    if (editor.InsertText(answer.Replacement, false)) editor.TrackCursor(false);
}

// Learning holds the screen: no events are handled; keys are read from the terminal directly,
// Esc stops, anything else (and the mouse) is dropped.
class TLearnRun {
public:
    explicit TLearnRun(TMailApp& app) : app_(app) {
        dialog_ = static_cast<TLearnDialog*>(app.DeskTop->Insert(std::make_unique<TLearnDialog>()));
        app.FlushScreen();
    }
    ~TLearnRun() {
        app_.DeskTop->Destroy(dialog_);
        app_.FlushScreen();
    }

    // Every added word is counted on screen, but the terminal is written only now and then: a
    // fast run would otherwise spend its time drawing.
    void Learned(int32_t count) {
        auto now = TClock::now();
        if (now - lastDraw_ < std::chrono::milliseconds(40)) return;
        lastDraw_ = now;
        dialog_->ShowCount(count, false);
        app_.FlushScreen();
    }
    // Asked after each word looked up; the terminal is asked at once the first time, then every
    // few milliseconds, which no typist can tell from every word.
    bool EscPressed() {
        auto now = TClock::now();
        if (polled_ && now - lastPoll_ < std::chrono::milliseconds(5)) return false;
        polled_ = true;
        lastPoll_ = now;
        TEvent event;
        while (app_.Console().GetEvent(event, 0))
            if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) return true;
        return false;
    }
    void Finish(int32_t count) {
        dialog_->ShowCount(count, true);
        app_.FlushScreen();
        TEvent event;
        while (!app_.Aborting() && !app_.Console().InputEnded()) {
            if (!app_.Console().GetEvent(event, 1000)) continue;
            if (event.What == evKeyDown) break;
            if (event.What == evScreenResize) {
                TPoint s = app_.Console().GetSize();
                app_.SetScreenSize(s.x, s.y);
                app_.FlushScreen();
            }
        }
    }

private:
    TMailApp& app_;
    TLearnDialog* dialog_ = nullptr;
    TClock::time_point lastDraw_{};
    TClock::time_point lastPoll_{};
    bool polled_ = false;
};

void LearnText(TMailApp& app, TMailEditor& editor) {
    if (editor.BufLen() < 2 || !app.DeskTop) return;
    const bool skipQuotes = app.Config.SpellOptions & spSkipQuotes;
    TRect r(0, 0, 40, 15);
    r.Move((app.DeskTop->Size.x - 40) / 2, (app.DeskTop->Size.y - 15) / 2);
    if (MessageBoxRect(
            r,
            std::string("Alle im Text vorhandenen Wörter werden nun in das Wörterbuch "
                        "aufgenommen.\r\rWARNUNG: Ein Entfernen ist nur für einzelne Wörter "
                        "möglich.\r\rZeilen die Quote-Zeichen enthalten werden "
                        "%sberücksichtigt."),
            {skipQuotes ? "nicht " : ""}, mfWarning | mfOKCancel) != cmOK)
        return;
    TLearnOutcome outcome;
    {
        TLearnRun run(app);
        outcome = LearnWords(
            editor, *app.Dictionary, skipQuotes, [&](int32_t count) { run.Learned(count); },
            [&] { return run.EscPressed(); });
        run.Finish(outcome.Count);
    }
    if (outcome.OutOfMemory)
        MessageBox(std::string("Lernvorgang aufgrund von Speichermangel abgebrochen"),
                   mfInformation | mfOKButton);
    if (outcome.Unstorable > 0)
        MessageBox(std::string("%d Wörter wurden nicht aufgenommen: Wort enthält Zeichen, die das "
                               "Wörterbuch nicht speichern kann"),
                   {outcome.Unstorable}, mfInformation | mfOKButton);
    ShowDictionaryInfo(app);
}
}  // namespace

namespace {
// Runs command with the application's dictionary; until start-up has made it, the command does
// nothing.
void WithDictionary(TMailApp& app, TMailEditor& editor, void (*command)(TMailApp&, TMailEditor&)) {
    if (app.Dictionary) command(app, editor);
}
}  // namespace

void SpellCheckCommand(TMailApp& app, TMailEditor& editor) {
    WithDictionary(app, editor, SpellCheck);
}
void LearnWordCommand(TMailApp& app, TMailEditor& editor) {
    WithDictionary(app, editor, LearnWord);
}
void LearnTextCommand(TMailApp& app, TMailEditor& editor) {
    WithDictionary(app, editor, LearnText);
}
void SuggestCommand(TMailApp& app, TMailEditor& editor) { WithDictionary(app, editor, Suggest); }

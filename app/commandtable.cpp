#include "app/commandtable.h"

#include <algorithm>
#include <vector>

#include "app/aboutbox.h"
#include "app/colordialog.h"
#include "app/commands.h"
#include "app/dictionarycommands.h"
#include "app/editorwindow.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/mailtoolcommands.h"
#include "app/optiondialogs.h"
#include "app/programfiles.h"
#include "app/spellcommands.h"
#include "editor/formattext.h"
#include "mailtools/rot13.h"
#include "mailtools/signature.h"

namespace {
using enum THandledBy;
using enum TCommandNeed;

void NewText(TMailApp& app) { app.OpenEditor(""); }
void OpenText(TMailApp& app) { app.OpenFile(); }
void SaveOptions(TMailApp& app) { app.SaveOptions(); }
void ShowClipboard(TMailApp& app) { app.ShowClipboard(); }

void About(TMailApp&) { ShowAboutBox(); }

void Quote(TMailApp&, TMailEditor& editor) { editor.QuoteSelection(); }
void ReplaceSpecial(TMailApp&, TMailEditor& editor) { editor.ReplaceSpecial(); }
void Rot13(TMailApp&, TMailEditor& editor) { Rot13Selection(editor); }
void UUEncode(TMailApp&, TMailEditor& editor) { editor.UUEncodeFile(); }

void FormatParagraphs(TMailApp& app, TMailEditor& editor) {
    const std::vector<TKeptLines> kept = SignatureLines(editor);
    if (!editor.HasSelection()) {
        // Alt+T there does nothing, which must not look like a fault.
        const uint32_t at = editor.CurPtr();
        const bool inHeader = at < editor.MailHeader().LinesEnd();
        const bool inSignature = std::any_of(kept.begin(), kept.end(), [&](const TKeptLines& k) {
            return k.Start <= at && (at < k.End || k.End == editor.BufLen());
        });
        if (inHeader || inSignature) {
            app.ShowNote(inHeader ? "Alt+T formatiert keine Kopfzeilen."
                                  : "Alt+T formatiert die Signatur nicht.");
            return;
        }
    }
    FormatText(editor, kept);
    // The cursor ends behind the new paragraphs, which may lie below the view.
    editor.TrackCursor(false);
}

const TCommandRow kCommands[] = {
    {cmQuit, Framework, {}},
    {cmMenu, Framework, {}},
    {cmClose, Framework, {}},
    {cmZoom, Framework, {}},
    {cmResize, Framework, {}},
    {cmNext, Framework, {}},
    {cmPrev, Framework, {}},
    {cmTile, Framework, {}},
    {cmCascade, Framework, {}},
    {cmDosShell, Framework, {}},

    {cmNew, Program, {}, nullptr, NewText},
    {cmOpen, Program, {}, nullptr, OpenText},
    {cmShowClipboard, Program, {}, nullptr, ShowClipboard},
    {cmSaveOptions, Program, {}, nullptr, SaveOptions},
    {cmFormatText, Program, Editor, FormatParagraphs},
    {cmQuote, Program, Selection, Quote},
    {cmRot13, Program, CopySelection, Rot13},
    {cmReplaceSpecial, Program, Editor, ReplaceSpecial},
    {cmUUEncode, Program, Editor, UUEncode},
    {cmInsertFile, Program, Editor, InsertFileCommand},
    {cmPrint, Program, Editor, PrintCommand},
    {cmLearnWord, Program, Editor, LearnWordCommand},
    {cmLearnText, Program, Editor, LearnTextCommand},
    {cmSpellCheck, Program, Editor, SpellCheckCommand},
    {cmSuggest, Program, Editor, SuggestCommand},
    {cmInsertChar, Program, Editor, InsertCharCommand},
    {cmAddressInsert, Dialog, Editor},
    {cmAddressFromText, Dialog, Editor},

    // F1 is taken as it arrives, before any view sees it (HandleHelpCommand); the help window
    // itself answers its two keys.
    {cmHelp, Framework, {}},
    {cmHelpIndex, Dialog, {}},
    {cmPreviousTopic, Dialog, {}},
    {cmAbout, Program, {}, nullptr, About},
    {cmSpellOptions, Program, {}, nullptr, SpellOptions},
    {cmEditorOptions, Program, {}, nullptr, EditorOptions},
    {cmColors, Program, {}, nullptr, Colors},
    {cmTools, Program, {}, nullptr, EditToolsCommand},
    {cmAddressBook, Program, {}, AddressBookOnEditor, AddressBookOnApp},
    {cmTranslate, Program, {}, TranslateOnEditor, TranslateCommand},
    {cmNewDictionary, Program, {}, nullptr, NewDictionaryCommand},
    {cmLoadDictionary, Program, {}, nullptr, LoadDictionaryCommand},
    {cmSaveDictionary, Program, {}, nullptr, SaveDictionaryCommand},
    {cmSaveDictionaryAs, Program, {}, nullptr, SaveDictionaryAsCommand},
    {cmSaveDictionaryAsText, Program, {}, nullptr, SaveDictionaryAsTextCommand},
    {cmDictionaryInfo, Program, {}, nullptr, DictionaryInfoCommand},
    {cmRemoveWord, Program, {}, nullptr, RemoveWordCommand},
    {cmRunTool1, Program, {}, nullptr, RunTool1},
    {cmRunTool2, Program, {}, nullptr, RunTool2},
    {cmRunTool3, Program, {}, nullptr, RunTool3},
    {cmRunTool4, Program, {}, nullptr, RunTool4},
    {cmRunTool5, Program, {}, nullptr, RunTool5},
    {cmRunTool6, Program, {}, nullptr, RunTool6},
    {cmProgramFileMessage, Program, {}, nullptr, ShowProgramFileMessages},
};
}  // namespace

std::span<const TCommandRow> CommandTable() { return kCommands; }

// The first match wins, so a second row with the same code would never be found. The pointer
// refers to the constant table and stays valid while the program runs. Commands without a row,
// such as cmAddressNew, give nullptr.
const TCommandRow* FindCommandRow(uint16_t command) {
    for (const TCommandRow& row : kCommands)
        if (row.Command == command) return &row;
    return nullptr;
}

bool HasHandler(const TCommandRow& row) {
    // Framework and dialog rows count as handled because their code lies outside the table. A
    // program row needs one of the two functions: cmNew has OnApp and gives true, while cmPrint
    // has neither and gives false.
    return row.HandledBy != Program || row.OnEditor || row.OnApp;
}

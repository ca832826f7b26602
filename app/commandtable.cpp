/*
 * Ties command codes to the code that carries them out and to the condition under which they are
 * enabled. Small adapter functions give application and editor methods the plain function
 * signature that a table row stores. Callers list the rows through CommandTable, look one up with
 * FindCommandRow, and ask HasHandler whether a command can be carried out.
 */
#include "app/commandtable.h"

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "editor/formattext.h"
#include "mailtools/rot13.h"

namespace {
using enum THandledBy;
using enum TCommandNeed;

void NewText(TMailApp& app) { app.OpenEditor(""); }
void OpenText(TMailApp& app) { app.OpenFile(); }
void SaveOptions(TMailApp& app) { app.SaveOptions(); }
void ShowClipboard(TMailApp& app) { app.ShowClipboard(); }

// These run on the focused editor and stand in the OnEditor column; the functions above take the
// application and belong in OnApp.
void Quote(TMailEditor& editor) { editor.QuoteSelection(); }
void ReplaceSpecial(TMailEditor& editor) { editor.ReplaceSpecial(); }
void Rot13(TMailEditor& editor) { Rot13Selection(editor); }
void UUEncode(TMailEditor& editor) { editor.UUEncodeFile(); }

void FormatParagraphs(TMailEditor& editor) {
    FormatText(editor);
    // The cursor ends behind the new paragraphs, which may lie below the view.
    editor.TrackCursor(false);
}

// The columns are code, handling side, need, OnEditor and OnApp. A row run by the application must
// therefore write nullptr for OnEditor first. Empty braces as the need mean that no active editor
// is required.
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
    {cmInsertFile, Program, Editor},
    {cmPrint, Program, Editor},
    {cmLearnWord, Program, Editor},
    {cmLearnText, Program, Editor},
    {cmSpellCheck, Program, Editor},
    {cmInsertChar, Program, Editor},
    {cmAddressInsert, Dialog, Editor},
    {cmAddressFromText, Dialog, Editor},

    {cmHelp, Program, {}},
    {cmHelpIndex, Program, {}},
    {cmPreviousTopic, Program, {}},
    {cmAbout, Program, {}},
    {cmSpellOptions, Program, {}},
    {cmEditorOptions, Program, {}},
    {cmColors, Program, {}},
    {cmTools, Program, {}},
    {cmAddressBook, Program, {}},
    {cmTranslate, Program, {}},
    {cmNewDictionary, Program, {}},
    {cmLoadDictionary, Program, {}},
    {cmSaveDictionary, Program, {}},
    {cmSaveDictionaryAs, Program, {}},
    {cmSaveDictionaryAsText, Program, {}},
    {cmDictionaryInfo, Program, {}},
    {cmRemoveWord, Program, {}},
    {cmRunTool1, Program, {}},
    {cmRunTool2, Program, {}},
    {cmRunTool3, Program, {}},
    {cmRunTool4, Program, {}},
    {cmRunTool5, Program, {}},
    {cmRunTool6, Program, {}},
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

/*
 * Builds the menu bar, the context menu and the status line as data that ties German texts and
 * keys to command numbers and help contexts. Item and Plain turn literals into single entries, and
 * the Make functions group these into menus and status definitions; nothing here carries out a
 * command. Tildes in a text enclose its highlighted part. F2, F3 and Alt+X stand in both the menu
 * bar and the status line with the same commands, so a change to one belongs in both places.
 */
#include "app/menus.h"

#include "app/commands.h"
#include "app/helpcontexts.h"

namespace {
// The key text is only what the menu shows, while keyCode is what binds the key. Nothing compares
// the two, so they have to be changed together.
TMenuItem Item(const char* name, const char* key, uint16_t keyCode, uint16_t command,
               uint16_t helpCtx) {
    return NewItem(std::string(name), std::string(key), keyCode, command, helpCtx);
}
// For entries that show no key and bind none; the command can still have a key elsewhere.
TMenuItem Plain(const char* name, uint16_t command, uint16_t helpCtx) {
    return Item(name, "", kbNoKey, command, helpCtx);
}
}  // namespace

// Turbo Vision opens a menu of the bar with Alt and its highlighted letter, here D, B, S, R, O, F
// and I. The Alt keys of the entries (X, A, T, U, E, L) keep clear of these letters, and a new one
// has to as well. "Wiederherstellen" shows Strg+W but passes kbNoKey, so this menu does not bind
// that key itself. The entries of the window menu share the help context of their menu.
std::shared_ptr<TMenu> MakeMainMenu() {
    return NewMenu({
        NewSubMenu(std::string("~D~atei"), hcFileMenu,
                   {Plain("~N~eu", cmNew, hcNew), Item("Ö~f~fnen...", "F3", kbF3, cmOpen, hcOpen),
                    Item("~S~peichern", "F2", kbF2, cmSave, hcSave),
                    Plain("Speichern ~u~nter...", cmSaveAs, hcSaveAs),
                    Plain("~D~rucken", cmPrint, hcPrint), NewLine(),
                    Plain("D~O~S aufrufen", cmDosShell, hcDosShell),
                    Item("~B~eenden", "Alt+X", kbAltX, cmQuit, hcQuit)}),
        NewSubMenu(
            std::string("~B~earbeiten"), hcEditMenu,
            {Plain("~R~ückgängig", cmUndo, hcUndo),
             Item("~W~iederherstellen", "Strg+W", kbNoKey, cmRedo, hcRedo),
             Item("~A~usschneiden", "Umschalt+Entf", kbShiftDel, cmCut, hcCut),
             Item("~K~opieren", "Strg+Einfg", kbCtrlIns, cmCopy, hcCopy),
             Item("~E~infügen", "Umschalt+Einfg", kbShiftIns, cmPaste, hcPaste),
             Item("D~a~tei einfügen...", "Alt+A", kbAltA, cmInsertFile, hcInsertFile),
             Item("~L~öschen", "Strg+Entf", kbCtrlDel, cmClear, hcClear),
             Plain("~Z~wischenablage anzeigen", cmShowClipboard, hcShowClipboard),
             Plain("~Q~uote", cmQuote, hcQuote),
             Item("~T~ext formatieren", "Alt+T", kbAltT, cmFormatText, hcFormatText),
             Plain("~I~nternet Adresse...", cmAddressBook, hcAddressBook),
             Plain("Zei~c~hen einfügen...", cmInsertChar, hcInsertChar),
             Plain("R~o~t13", cmRot13, hcRot13), Plain("~U~Uencode...", cmUUEncode, hcUUEncode)}),
        NewSubMenu(std::string("~S~uchen"), hcSearchMenu,
                   {Item("S~u~chen nach...", "Alt+U", kbAltU, cmFind, hcFind),
                    Item("~E~rsetzen...", "Alt+E", kbAltE, cmReplace, hcReplace),
                    Item("~W~eitersuchen", "F7", kbF7, cmSearchAgain, hcSearchAgain)}),
        NewSubMenu(
            std::string("~R~echtschr."), hcSpellMenu,
            {Plain("~S~onderzeichen ersetzen", cmReplaceSpecial, hcReplaceSpecial),
             Item("~R~echtschreibprüfung", "F4", kbF4, cmSpellCheck, hcSpellCheck),
             Item("~V~orschläge...", "Umschalt+F4", kbShiftF4, cmSuggest, hcSuggest),
             Plain("~N~eues Wörterbuch", cmNewDictionary, hcNewDictionary),
             Plain("Wörterbuch l~a~den...", cmLoadDictionary, hcLoadDictionary),
             Plain("Wörterbuch s~p~eichern", cmSaveDictionary, hcSaveDictionary),
             Plain("Wörterb. speich. ~u~nter...", cmSaveDictionaryAs, hcSaveDictionaryAs),
             Plain("Als Text spei~c~hern...", cmSaveDictionaryAsText, hcSaveDictionaryAsText),
             Plain("Wörterbuch ~I~nfo", cmDictionaryInfo, hcDictionaryInfo),
             Plain("~T~ext lernen...", cmLearnText, hcLearnText),
             Item("Wort ~l~ernen...", "Alt+L", kbAltL, cmLearnWord, hcLearnWord),
             Plain("Wort ~e~ntfernen...", cmRemoveWord, hcRemoveWord)}),
        NewSubMenu(std::string("~O~ption"), hcOptionMenu,
                   {Plain("~R~echtschreibung...", cmSpellOptions, hcSpellOptions),
                    Plain("~E~ditor...", cmEditorOptions, hcEditorOptions),
                    Plain("~F~arben...", cmColors, hcColors), Plain("~T~ools...", cmTools, hcTools),
                    Plain("~S~peichern", cmSaveOptions, hcSaveOptions)}),
        NewSubMenu(std::string("~F~enster"), hcWindowMenu,
                   {Plain("~N~ebeneinander", cmTile, hcWindowMenu),
                    Plain("Ü~b~erlappend", cmCascade, hcWindowMenu),
                    Item("Nä~c~hstes", "F6", kbF6, cmNext, hcWindowMenu),
                    Item("V~o~rheriges", "Strg+F6", kbCtrlF6, cmPrev, hcWindowMenu)}),
        NewSubMenu(std::string("~I~nfo"), hcIndex, {Plain("~C~opyright", cmAbout, hcIndex)}),
    });
}

// These entries send the same commands as their namesakes under "Bearbeiten", so both menus reach
// the same handlers. They show no keys, and hcIndex stands in for a help topic of their own.
std::shared_ptr<TMenu> MakePopupMenu() {
    return NewMenu({
        Plain("~A~usschneiden", cmCut, hcIndex),
        Plain("~K~opieren", cmCopy, hcIndex),
        Plain("~E~infügen", cmPaste, hcIndex),
        Plain("D~a~tei einfügen...", cmInsertFile, hcIndex),
        Plain("~L~öschen", cmClear, hcIndex),
        Plain("~T~ext formatieren", cmFormatText, hcIndex),
    });
}

std::vector<TStatusDef> MakeStatusDefs() {
    // These entries bind keys as well as showing hints: F8 sends cmTranslate, and Shift+F5 to
    // Shift+F10 send cmRunTool1 to cmRunTool6 in that order.
    std::vector<TStatusItem> main = {
        {std::string("~F1~ Hilfe"), kbF1, cmHelp},
        {std::string("~F2~ Speichern"), kbF2, cmSave},
        {std::string("~F3~ Öffnen"), kbF3, cmOpen},
        {std::string("~Alt+F3~ Schließen"), kbAltF3, cmClose},
        {std::string("~Alt+X~ Beenden"), kbAltX, cmQuit},
        {"", kbF8, cmTranslate},
        {"", kbShiftF5, cmRunTool1},
        {"", kbShiftF6, cmRunTool2},
        {"", kbShiftF7, cmRunTool3},
        {"", kbShiftF8, cmRunTool4},
        {"", kbShiftF9, cmRunTool5},
        {"", kbShiftF10, cmRunTool6},
    };
    // The standard keys join only this list; the help list below gets none of them. Each entry is
    // copied, and they come after the program's own.
    for (const TStatusItem& k : StdStatusKeys()) main.push_back(k);
    std::vector<TStatusItem> help = {
        {std::string("~F1~ Hilfe-Übersicht"), kbF1, cmHelpIndex},
        {std::string("~Alt+F1~ Vorheriges Thema"), kbAltF1, cmPreviousTopic},
    };
    // The status line picks the definition whose range holds the current help context: 0x0000 to
    // 0xEFFF gives the normal keys, 0xF000 to 0xFFFF those of the help. So F1 sends cmHelp at
    // context 0x1234 but cmHelpIndex at 0xF000. The ranges meet without a gap or an overlap. Both
    // lists are moved from and must not be used after this.
    return {TStatusDef{0, 0xEFFF, std::move(main)}, TStatusDef{0xF000, 0xFFFF, std::move(help)}};
}

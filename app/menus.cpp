#include "app/menus.h"

#include "app/commands.h"
#include "app/texts.h"

namespace {
TMenuItem Item(const char* name, const char* key, uint16_t keyCode, uint16_t command,
               uint16_t helpCtx) {
    return NewItem(Cp(name), Cp(key), keyCode, command, helpCtx);
}
TMenuItem Plain(const char* name, uint16_t command, uint16_t helpCtx) {
    return Item(name, "", kbNoKey, command, helpCtx);
}
}  // namespace

std::shared_ptr<TMenu> MakeMainMenu() {
    return NewMenu({
        NewSubMenu(
            Cp("~D~atei"), 1,
            {Plain("~N~eu", cmNew, 2), Item("Ö~f~fnen...", "F3", kbF3, cmOpen, 3),
             Item("~S~peichern", "F2", kbF2, cmSave, 4), Plain("Speichern ~u~nter...", cmSaveAs, 5),
             Plain("~D~rucken", cmPrint, 6), NewLine(), Plain("D~O~S aufrufen", cmDosShell, 7),
             Item("~B~eenden", "Alt+X", kbAltX, cmQuit, 8)}),
        NewSubMenu(
            Cp("~B~earbeiten"), 9,
            {Plain("~R~ückgängig", cmUndo, 10),
             Item("~A~usschneiden", "Umschalt+Entf", kbShiftDel, cmCut, 11),
             Item("~K~opieren", "Strg+Einfg", kbCtrlIns, cmCopy, 12),
             Item("~E~infügen", "Umschalt+Einfg", kbShiftIns, cmPaste, 13),
             Item("D~a~tei einfügen...", "Alt+A", kbAltA, cmInsertFile, 14),
             Item("~L~öschen", "Strg+Entf", kbCtrlDel, cmClear, 16),
             Plain("~Z~wischenablage anzeigen", cmShowClipboard, 19), Plain("~Q~uote", cmQuote, 17),
             Item("~T~ext formatieren", "Alt+T", kbAltT, cmFormatText, 18),
             Plain("~I~nternet Adresse...", cmAddressBook, 20),
             Plain("Zei~c~hen einfügen...", cmInsertChar, 21), Plain("R~o~t13", cmRot13, 22),
             Plain("~U~Uencode...", cmUUEncode, 23)}),
        NewSubMenu(Cp("~S~uchen"), 24,
                   {Item("S~u~chen nach...", "Alt+U", kbAltU, cmFind, 25),
                    Item("~E~rsetzen...", "Alt+E", kbAltE, cmReplace, 26),
                    Item("~W~eitersuchen", "F7", kbF7, cmSearchAgain, 27)}),
        NewSubMenu(Cp("~R~echtschr."), 28,
                   {Plain("~S~onderzeichen ersetzen", cmReplaceSpecial, 29),
                    Item("~R~echtschreibprüfung", "F4", kbF4, cmSpellCheck, 30),
                    Plain("~N~eues Wörterbuch", cmNewDictionary, 31),
                    Plain("Wörterbuch l~a~den...", cmLoadDictionary, 32),
                    Plain("Wörterbuch s~p~eichern", cmSaveDictionary, 33),
                    Plain("Wörterb. speich. ~u~nter...", cmSaveDictionaryAs, 34),
                    Plain("Als Text spei~c~hern...", cmSaveDictionaryAsText, 35),
                    Plain("Wörterbuch ~I~nfo", cmDictionaryInfo, 36),
                    Plain("~T~ext lernen...", cmLearnText, 37),
                    Item("Wort ~l~ernen...", "Alt+L", kbAltL, cmLearnWord, 38),
                    Plain("Wort ~e~ntfernen...", cmRemoveWord, 39)}),
        NewSubMenu(Cp("~O~ption"), 41,
                   {Plain("~R~echtschreibung...", cmSpellOptions, 42),
                    Plain("~E~ditor...", cmEditorOptions, 43), Plain("~F~arben...", cmColors, 44),
                    Plain("~T~ools...", cmTools, 45), Plain("~S~peichern", cmSaveOptions, 47)}),
        NewSubMenu(Cp("~F~enster"), 48,
                   {Plain("~N~ebeneinander", cmTile, 48), Plain("Ü~b~erlappend", cmCascade, 48),
                    Item("Nä~c~hstes", "F6", kbF6, cmNext, 48),
                    Item("V~o~rheriges", "Strg+F6", kbCtrlF6, cmPrev, 48)}),
        NewSubMenu(Cp("~I~nfo"), 0, {Plain("~C~opyright", cmAbout, 0)}),
    });
}

std::shared_ptr<TMenu> MakePopupMenu() {
    return NewMenu({
        Plain("~A~usschneiden", cmCut, 0),
        Plain("~K~opieren", cmCopy, 0),
        Plain("~E~infügen", cmPaste, 0),
        Plain("D~a~tei einfügen...", cmInsertFile, 0),
        Plain("~L~öschen", cmClear, 0),
        Plain("~T~ext formatieren", cmFormatText, 0),
    });
}

std::vector<TStatusDef> MakeStatusDefs() {
    std::vector<TStatusItem> main = {
        {Cp("~F1~ Hilfe"), kbF1, cmHelp},
        {Cp("~F2~ Speichern"), kbF2, cmSave},
        {Cp("~F3~ Öffnen"), kbF3, cmOpen},
        {Cp("~Alt+F3~ Schließen"), kbAltF3, cmClose},
        {Cp("~Alt+X~ Beenden"), kbAltX, cmQuit},
        {"", kbF8, cmTranslate},
        {"", kbShiftF5, cmRunTool1},
        {"", kbShiftF6, cmRunTool2},
        {"", kbShiftF7, cmRunTool3},
        {"", kbShiftF8, cmRunTool4},
        {"", kbShiftF9, cmRunTool5},
        {"", kbShiftF10, cmRunTool6},
    };
    for (const TStatusItem& k : StdStatusKeys()) main.push_back(k);
    std::vector<TStatusItem> help = {
        {Cp("~F1~ Hilfe-Übersicht"), kbF1, cmHelpIndex},
        {Cp("~Alt+F1~ Vorheriges Thema"), kbAltF1, cmPreviousTopic},
    };
    return {TStatusDef{0, 0xEFFF, std::move(main)}, TStatusDef{0xF000, 0xFFFF, std::move(help)}};
}

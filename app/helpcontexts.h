// Help contexts (the help window's topics are addressed by them; the status line switches on
// them) and the numbers of the input-line history lists kept in "history.dat".
#pragma once

#include <cstdint>

// Menu titles and items; dialogs use the context of the item that opens them.
constexpr uint16_t hcIndex = 0;  // also the Info menu, the context menu and the about box
constexpr uint16_t hcFileMenu = 1;
constexpr uint16_t hcNew = 2;
constexpr uint16_t hcOpen = 3;
constexpr uint16_t hcSave = 4;
constexpr uint16_t hcSaveAs = 5;
constexpr uint16_t hcPrint = 6;
constexpr uint16_t hcDosShell = 7;
constexpr uint16_t hcQuit = 8;
constexpr uint16_t hcEditMenu = 9;
constexpr uint16_t hcUndo = 10;
constexpr uint16_t hcCut = 11;
constexpr uint16_t hcCopy = 12;
constexpr uint16_t hcPaste = 13;
constexpr uint16_t hcInsertFile = 14;
constexpr uint16_t hcRedo = 15;
constexpr uint16_t hcClear = 16;
constexpr uint16_t hcQuote = 17;
constexpr uint16_t hcFormatText = 18;
constexpr uint16_t hcShowClipboard = 19;
constexpr uint16_t hcAddressBook = 20;
constexpr uint16_t hcInsertChar = 21;
constexpr uint16_t hcRot13 = 22;
constexpr uint16_t hcUUEncode = 23;
constexpr uint16_t hcSearchMenu = 24;
constexpr uint16_t hcFind = 25;
constexpr uint16_t hcReplace = 26;
constexpr uint16_t hcSearchAgain = 27;
constexpr uint16_t hcSpellMenu = 28;
constexpr uint16_t hcReplaceSpecial = 29;
constexpr uint16_t hcSpellCheck = 30;
constexpr uint16_t hcNewDictionary = 31;
constexpr uint16_t hcLoadDictionary = 32;
constexpr uint16_t hcSaveDictionary = 33;
constexpr uint16_t hcSaveDictionaryAs = 34;
constexpr uint16_t hcSaveDictionaryAsText = 35;
constexpr uint16_t hcDictionaryInfo = 36;
constexpr uint16_t hcLearnText = 37;
constexpr uint16_t hcLearnWord = 38;
constexpr uint16_t hcRemoveWord = 39;
constexpr uint16_t hcSuggest = 40;
constexpr uint16_t hcOptionMenu = 41;
constexpr uint16_t hcSpellOptions = 42;
constexpr uint16_t hcEditorOptions = 43;
constexpr uint16_t hcColors = 44;
constexpr uint16_t hcTools = 45;
constexpr uint16_t hcToolEdit = 46;
constexpr uint16_t hcSaveOptions = 47;
constexpr uint16_t hcWindowMenu = 48;  // the window menu and all its items

// The help window itself; the status line shows the help keys from here on.
constexpr uint16_t hcHelpWindow = 0xF000;

// History lists.
constexpr uint8_t hiSearchText = 10;
constexpr uint8_t hiReplaceText = 11;
constexpr uint8_t hiFileName = 101;        // open dialog and the save-as question
constexpr uint8_t hiDictionaryFile = 102;  // dictionary file dialogs and inserting a file
constexpr uint8_t hiUUEncodeFile = 103;

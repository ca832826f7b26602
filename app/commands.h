// The program's command codes beyond the framework's and the editor layer's own. Which view
// handles each and when it is enabled: app/commandtable.cpp.
#pragma once

#include <cstdint>

#include "editor/editorcommands.h"
#include "tv/types.h"

// Numbers the commands that menus, buttons and dialogs send in event.Message.Command, where
// handlers such as TAddressBook::HandleEvent compare them. Each value must stay unique, also among
// the codes of the included headers that reach the same views. In Turbo Vision only commands from
// 0 to 255 can be disabled.
constexpr uint16_t cmNew = 30;
constexpr uint16_t cmOpen = 31;
constexpr uint16_t cmSuggest = 240;
constexpr uint16_t cmUUEncode = 241;
constexpr uint16_t cmRot13 = 242;
constexpr uint16_t cmPrint = 243;
constexpr uint16_t cmInsertChar = 244;
// TAddressBook handles this and cmAddressInsert, and both do nothing when the book was opened
// without an editor.
constexpr uint16_t cmAddressFromText = 245;
constexpr uint16_t cmAddressInsert = 246;
constexpr uint16_t cmInsertFile = 247;
constexpr uint16_t cmLearnWord = 248;
constexpr uint16_t cmLearnText = 249;
constexpr uint16_t cmSpellCheck = 250;
constexpr uint16_t cmReplaceSpecial = 251;
constexpr uint16_t cmSpellOptions = 252;
constexpr uint16_t cmSaveOptions = 253;
constexpr uint16_t cmFormatText = 254;
constexpr uint16_t cmQuote = 255;
constexpr uint16_t cmShowClipboard = 260;
constexpr uint16_t cmEditorOptions = 1000;
constexpr uint16_t cmColors = 1001;
constexpr uint16_t cmNewDictionary = 1002;
constexpr uint16_t cmLoadDictionary = 1003;
constexpr uint16_t cmRemoveWord = 1005;
constexpr uint16_t cmSaveDictionary = 1006;
constexpr uint16_t cmSaveDictionaryAs = 1007;
constexpr uint16_t cmDictionaryInfo = 1008;
constexpr uint16_t cmHelpIndex = 1009;
constexpr uint16_t cmPreviousTopic = 1010;
constexpr uint16_t cmSaveDictionaryAsText = 1011;
constexpr uint16_t cmAddressBook = 1012;
constexpr uint16_t cmAddressNew = 1013;
constexpr uint16_t cmAddressDelete = 1014;
constexpr uint16_t cmAddressChange = 1015;
// Both presets are handled inside TColorDialog and change only its working palette.
constexpr uint16_t cmColorPreset1 = 1016;
constexpr uint16_t cmColorPreset2 = 1017;
constexpr uint16_t cmTranslate = 1018;
constexpr uint16_t cmAbout = 1020;
// The tool commands are not consecutive: 1 to 3 are 1021 to 1023, but 4 to 6 are 1028 to 1030.
// cmRunTool1 + 3 would be 1024, which is cmTools.
constexpr uint16_t cmRunTool1 = 1021;
constexpr uint16_t cmRunTool2 = 1022;
constexpr uint16_t cmRunTool3 = 1023;
constexpr uint16_t cmTools = 1024;
constexpr uint16_t cmToolRun = 1025;
constexpr uint16_t cmToolChange = 1026;
constexpr uint16_t cmFindEditorWindow = 1027;
constexpr uint16_t cmRunTool4 = 1028;
constexpr uint16_t cmRunTool5 = 1029;
constexpr uint16_t cmRunTool6 = 1030;
// Shows, once the program runs, what was wrong with "tool.dat" at start.
constexpr uint16_t cmProgramFileMessage = 1031;

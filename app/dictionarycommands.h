// The application's dictionary commands: new, load, save, save as, save as text, info, remove a
// word, the translation lookup; the dictionary part of start-up and of quitting.
#pragma once

class TMailApp;
class TMailEditor;

// Creates the application's dictionary and loads the one the settings name. A first start (no
// options file yet) takes the user's "deutsch.wob" in the settings directory, or the shipped
// German dictionary in its place until the user saves.
void StartDictionary(TMailApp& app);
// The handlers of the command table: the dictionary commands and the translation lookup.
void NewDictionaryCommand(TMailApp& app);
void LoadDictionaryCommand(TMailApp& app);
void SaveDictionaryCommand(TMailApp& app);
void SaveDictionaryAsCommand(TMailApp& app);
void SaveDictionaryAsTextCommand(TMailApp& app);
void DictionaryInfoCommand(TMailApp& app);
void RemoveWordCommand(TMailApp& app);
void TranslateCommand(TMailApp& app);
// F8 in a text: the word at its cursor is looked up first.
void TranslateOnEditor(TMailApp& app, TMailEditor& editor);
// Asks whether to save a changed dictionary; a save that fails shows the error and offers to
// save under another name, so learned words are not lost unnoticed. False when Esc left the
// question unanswered and the program should stay.
bool AskSaveDictionaryOnQuit(TMailApp& app);
// The information box: name, number of words, memory taken.
void ShowDictionaryInfo(TMailApp& app);

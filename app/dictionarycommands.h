// The application's dictionary commands: new, load, save, save as, save as text, info, remove a
// word, the translation lookup; the dictionary part of start-up and of quitting.
#pragma once

struct TEvent;
class TMailApp;

// Creates the application's dictionary and loads the one the settings name. A first start (no
// options file yet) takes the user's "deutsch.wob" in the settings directory, or the shipped
// German dictionary in its place until the user saves.
void StartDictionary(TMailApp& app);
// Carries out (and clears) a dictionary command or the translation lookup; false for any other
// event.
bool HandleDictionaryCommand(TMailApp& app, TEvent& event);
// Asks whether to save a changed dictionary; a save that fails shows the error and offers to
// save under another name, so learned words are not lost unnoticed.
void AskSaveDictionaryOnQuit(TMailApp& app);
// The information box: name, number of words, memory taken.
void ShowDictionaryInfo(TMailApp& app);

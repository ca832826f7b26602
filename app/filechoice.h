// Choosing a file to read with the file dialog "Datei öffnen".
#pragma once

#include <cstdint>
#include <string>

class TMailApp;

// Runs "Datei öffnen" (wildcard "*.*", label "~N~ame", buttons "Öffnen" and "OK"; the current
// directory follows the choice when the editor option "Verz. beim Öffnen wechseln" is on) with
// the given history list and help context, in app. False when cancelled; path gets the chosen
// file.
bool ChooseFileToOpen(TMailApp& app, uint8_t historyId, uint16_t helpCtx, std::string& path);

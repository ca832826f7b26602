// The program's commands in one table: who handles each and when it is enabled. A new command is
// one row here and its handler.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "editor/editorcommands.h"

class TMailApp;
class TMailEditor;

enum class THandledBy : uint8_t {
    Framework,  // windows, desktop, menus and the program's loop
    Dialog,     // buttons of the program's own dialogs
    Program,    // the focused mail editor (OnEditor), else the application (OnApp)
};

struct TCommandRow {
    uint16_t Command;
    THandledBy HandledBy;
    // When set, the command is disabled at start-up and enabled only while an active editor
    // offers what it needs; otherwise it stays enabled all the time.
    std::optional<TCommandNeed> Need;
    // Run by the focused mail editor; the command ends there.
    void (*OnEditor)(TMailApp& app, TMailEditor& editor) = nullptr;
    // Run by the application when no editor took the command.
    void (*OnApp)(TMailApp& app) = nullptr;
};

// Every command beyond the editing commands of the editor layer (EditorCommandRules).
std::span<const TCommandRow> CommandTable();
// The row of command, or nullptr.
const TCommandRow* FindCommandRow(uint16_t command);
// A program command whose handler is not there yet stays disabled.
bool HasHandler(const TCommandRow& row);

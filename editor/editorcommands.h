// Command codes of the text editor. Codes 500-522 come only from the editor's key tables; the
// shared editing commands cmCut … cmClear are the framework's (tv/types.h).
#pragma once

#include <cstdint>
#include <span>

#include "tv/types.h"

constexpr uint16_t cmCharLeft = 500;
constexpr uint16_t cmCharRight = 501;
constexpr uint16_t cmWordLeft = 502;
constexpr uint16_t cmWordRight = 503;
constexpr uint16_t cmLineStart = 504;
constexpr uint16_t cmLineEnd = 505;
constexpr uint16_t cmLineUp = 506;
constexpr uint16_t cmLineDown = 507;
constexpr uint16_t cmPageUp = 508;
constexpr uint16_t cmPageDown = 509;
constexpr uint16_t cmTextStart = 510;
constexpr uint16_t cmTextEnd = 511;
constexpr uint16_t cmNewLine = 512;
constexpr uint16_t cmBackSpace = 513;
constexpr uint16_t cmDelChar = 514;
constexpr uint16_t cmDelWord = 515;
constexpr uint16_t cmDelStart = 516;
constexpr uint16_t cmDelEnd = 517;
constexpr uint16_t cmDelLine = 518;
constexpr uint16_t cmInsMode = 519;
constexpr uint16_t cmStartSelect = 520;
constexpr uint16_t cmHideSelect = 521;
constexpr uint16_t cmIndentMode = 522;

// The program's commands that the editor layer handles; the application's other codes are in
// app/commands.h.
// Repeats a change that Undo took back.
constexpr uint16_t cmRedo = 27;
constexpr uint16_t cmSave = 32;
constexpr uint16_t cmSaveAs = 33;
constexpr uint16_t cmFind = 82;
constexpr uint16_t cmReplace = 83;
constexpr uint16_t cmSearchAgain = 84;

// What the active editor must offer for a command to be enabled.
enum class TCommandNeed : uint8_t {
    Editor,         // any active editor
    FileEditor,     // an editor that can save its text
    Selection,      // selected text
    CopySelection,  // selected text in an editor other than the clipboard
    ClipboardText,  // text selected in the clipboard, pasted into another editor
    UndoStep,       // a change to take back
    RedoStep,       // an undone change to repeat
};

// One command that an active editor enables and disables.
struct TCommandRule {
    uint16_t Command;
    TCommandNeed Need;
};

// The editing commands of the editor layer, with when each is enabled.
std::span<const TCommandRule> EditorCommandRules();

// Selection modes of TTextEditor::SetCurPtr.
constexpr uint8_t smExtend = 0x01;
constexpr uint8_t smDouble = 0x02;

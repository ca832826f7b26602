// The replaceable callback through which editors report errors and ask questions. The editor
// shows nothing itself; the application installs the German dialogs, tests a recorder.
#pragma once

#include <cstdint>
#include <functional>

constexpr int edOutOfMemory = 0;
constexpr int edReadError = 1;       // info: the file name (const std::string*)
constexpr int edWriteError = 2;      // info: the file name
constexpr int edCreateError = 3;     // info: the file name
constexpr int edSaveModify = 4;      // info: the file name
constexpr int edSaveUntitled = 5;    // no info
constexpr int edSaveAs = 6;          // info: the file name, in and out
constexpr int edFind = 7;            // info: the find data record
constexpr int edSearchFailed = 8;    // no info
constexpr int edReplace = 9;         // info: the replace data record
constexpr int edReplacePrompt = 10;  // info: the cursor's screen point (const TPoint*)

// Answers with a command code (cmOK, cmCancel, cmYes, cmNo, ...).
using TEditorDialog = std::function<uint16_t(int code, const void* info)>;

// Shows nothing and answers cmCancel: what every code gets until the application installs its
// own dialogs.
uint16_t DefaultEditorDialog(int code, const void* info);

// The program-wide callback.
extern TEditorDialog EditorDialog;

// Calls EditorDialog; an empty callback counts as the default.
uint16_t CallEditorDialog(int code, const void* info = nullptr);

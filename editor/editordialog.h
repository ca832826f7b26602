// The replaceable callback through which editors report errors and ask questions. The editor
// shows nothing itself; the application puts the German dialogs into its editor context, tests a
// recorder into theirs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr int edOutOfMemory = 0;
constexpr int edReadError = 1;        // info: the file name (const std::string*)
constexpr int edWriteError = 2;       // info: the file name
constexpr int edCreateError = 3;      // info: the file name
constexpr int edSaveModify = 4;       // info: the file name
constexpr int edSaveUntitled = 5;     // no info
constexpr int edSaveAs = 6;           // info: the file name, in and out
constexpr int edFind = 7;             // info: the find data record
constexpr int edSearchFailed = 8;     // no info
constexpr int edReplace = 9;          // info: the replace data record
constexpr int edReplacePrompt = 10;   // info: the cursor's screen point (const TPoint*)
constexpr int edWriteProtected = 12;  // info: the full file name (const std::string*)
constexpr int edOverwrite = 13;       // info: the file name; cmYes overwrites
constexpr int edFileError = 14;       // info: const TFileErrorInfo*
// Formatting found no room for a paragraph; answered with the editor's own (English) text.
constexpr int edFormatNoMemory = 15;  // no info
// A change too large to be undone is about to be made; cmOK makes it (no info).
constexpr int edUndoTooLarge = 16;
// A file is too large to be loaded into the memory there is (info: const TFileTooLargeInfo*).
constexpr int edFileTooLarge = 17;
// The file was changed by another program since it was loaded or saved; cmYes saves all the same
// (info: the file name).
constexpr int edChangedOnDisk = 18;
// The text holds characters its file's form cannot store. info: the characters with their
// replacements (const std::vector<TMissingChar>*); cmYes saves as UTF-8, cmNo with the
// replacements, cmCancel not at all.
constexpr int edUnstorableChars = 19;

// What went wrong with a file, for edFileError: the report of Kind (edReadError, edWriteError or
// edCreateError) with what the system said.
struct TFileErrorInfo {
    int Kind = edReadError;
    std::string FileName;
    int Error = 0;  // the errno value; 0 when not known
    // Where the file's old content was left because it could not be put back after a failed
    // save; empty when the file is as it was.
    std::string KeptCopy;
};

struct TFileTooLargeInfo {
    std::string FileName;
    uint64_t Size = 0;       // the file's, in bytes
    uint64_t Available = 0;  // the largest file that could be loaded, in bytes
};

// Answers with a command code (cmOK, cmCancel, cmYes, cmNo, ...).
using TEditorDialog = std::function<uint16_t(int code, const void* info)>;

// Shows nothing and answers cmCancel: what every code gets until the application installs its
// own dialogs.
uint16_t DefaultEditorDialog(int code, const void* info);

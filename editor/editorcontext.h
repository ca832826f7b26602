// What editors share: the clipboard, the search state, the dialog callback and the progress
// line. The application owns the program's one context and hands it to every editor it creates;
// a test builds its own, so that nothing leaks from one test into the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editordialog.h"
#include "editor/search.h"
#include "sys/memory.h"

class TTextEditor;
class TProgressReporter;

struct TEditorContext {
    // The one editor that serves as the clipboard, or nullptr.
    TTextEditor* Clipboard = nullptr;
    // The search state: a search text entered in one window is the default in the next dialog,
    // and Ctrl+L goes on with it in any window. Code page 437, at most MaxFindLen characters.
    std::string FindStr;
    std::string ReplaceStr;
    uint16_t EditorFlags = efPromptOnReplace;
    // Answers the editors' questions and reports (DefaultEditorDialog when empty).
    TEditorDialog Dialog = DefaultEditorDialog;
    // The progress line of long passes, or nullptr.
    TProgressReporter* Progress = nullptr;
    // The messages of the progress scopes alive, the innermost last (TProgressScope).
    std::vector<std::string> ProgressMessages;
    // The memory the program may still take; a file that does not fit is not loaded.
    TMemorySource Memory = AvailableMemory;

    uint16_t CallDialog(int code, const void* info = nullptr) const;
};

// A context held ahead of the views that refer to it: a class lists this base before the one that
// destroys those views, so the context is built before them and outlives them.
struct TEditorContextHolder {
    TEditorContext EditorContext;
};

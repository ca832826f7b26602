/*
 * Sends a question to the context shared at that moment; the fallback cancels.
 */
#include "editor/editordialog.h"

#include "editor/editorcontext.h"
#include "tv/types.h"

uint16_t DefaultEditorDialog(int, const void*) { return cmCancel; }

uint16_t CallEditorDialog(int code, const void* info) {
    return SharedEditorContext().CallDialog(code, info);
}

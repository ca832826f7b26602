/*
 * Passes an editor's question to the context's callback; calling an empty std::function would
 * throw, hence the fallback.
 */
#include "editor/editorcontext.h"

uint16_t TEditorContext::CallDialog(int code, const void* info) const {
    return Dialog ? Dialog(code, info) : DefaultEditorDialog(code, info);
}

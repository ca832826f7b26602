#include "editor/editordialog.h"

#include "tv/types.h"

uint16_t DefaultEditorDialog(int, const void*) { return cmCancel; }

TEditorDialog EditorDialog = DefaultEditorDialog;

uint16_t CallEditorDialog(int code, const void* info) {
    return EditorDialog ? EditorDialog(code, info) : DefaultEditorDialog(code, info);
}

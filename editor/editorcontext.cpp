/*
 * Looks up the shared context on each call, so a switch takes effect at once.
 */
#include "editor/editorcontext.h"

namespace {
TEditorContext* shared = nullptr;

TEditorContext& BuiltInContext() {
    static TEditorContext context;
    return context;
}
}  // namespace

uint16_t TEditorContext::CallDialog(int code, const void* info) const {
    return Dialog ? Dialog(code, info) : DefaultEditorDialog(code, info);
}

TEditorContext& SharedEditorContext() { return shared ? *shared : BuiltInContext(); }

// The pointer is not owned: reset it before the context is destroyed.
void SetSharedEditorContext(TEditorContext* context) { shared = context; }

// A text editor for benchmarks: its block grows as the program's does, a text is put in at once.
#pragma once

#include <cstring>
#include <string>

#include "editor/editorcontext.h"
#include "editor/texteditor.h"

class TBenchEditor : private TEditorContextHolder, public TTextEditor {
public:
    TBenchEditor()
        : TTextEditor(TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, 0, EditorContext) {}
    bool SetBufSize(uint32_t newSize) override { return Buffer.Refit(newSize); }
    void Load(const std::string& text) {
        const auto n = static_cast<uint32_t>(text.size());
        SetBufLen(0);
        if (!SetBufSize(n)) return;
        std::memcpy(BufferData() + BufSize() - n, text.data(), n);
        SetBufLen(n);
    }
    void MoveGapTo(uint32_t p) { Buffer.MoveGap(p); }
};

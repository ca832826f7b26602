// Any text, a selection in it and a prefix (from the input's first bytes): quoting puts the
// prefix before the selected lines only, and the quote rules stay within the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editorcontext.h"
#include "editor/quotedline.h"
#include "editor/texteditor.h"
#include "mailtools/quote.h"

namespace {
class TFuzzEditor : private TEditorContextHolder, public TTextEditor {
public:
    TFuzzEditor() : TTextEditor(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr, 0, EditorContext) {}
    bool SetBufSize(uint32_t newSize) override { return Buffer.Refit(newSize); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 4096) return 0;
    // The first three bytes are settings: data[0] gives the prefix length, data[1] and data[2] the
    // ends of the selection. The cap at size - 3 keeps the prefix inside the input; when it takes
    // everything, the text is empty.
    const size_t prefixLen = std::min<size_t>(data[0] % (MaxQuotePrefixLen + 1), size - 3);
    const std::string prefix(reinterpret_cast<const char*>(data + 3), prefixLen);
    const std::string text(reinterpret_cast<const char*>(data + 3 + prefixLen),
                           size - 3 - prefixLen);
    TFuzzEditor editor;
    if (!editor.InsertText(text, false)) return 0;
    const uint32_t len = editor.BufLen();
    // The step grows with the text, so at most 16 positions are tried: a length of 100 gives step
    // 7 and positions 0 to 98. An empty text is still tried once, at 0.
    for (uint32_t p = 0; p <= len; p += 1 + len / 16) {
        const std::string q = QuotePrefix(editor, p);
        if (q.size() > kPrefixQuoteReach || (!q.empty() && q.back() != '>')) __builtin_trap();
        int64_t at = 0;
        if (HoldsQuoteMark(editor, p, len, at) &&
            (at < p || editor.BufChar(static_cast<uint32_t>(at)) != '>'))
            __builtin_trap();
    }
    // Scales a byte to a position from 0 to len, both ends included: 128 in a text of 100 gives
    // 12800 / 255 = 50.
    const uint32_t a = len == 0 ? 0 : data[1] * len / 255;
    const uint32_t b = len == 0 ? 0 : data[2] * len / 255;
    editor.SetSelect(std::min(a, b), std::max(a, b), false);
    const bool selected = editor.HasSelection();
    if (!QuoteLines(editor, prefix)) return 0;
    if (editor.HasSelection()) __builtin_trap();
    if (!selected && editor.BufLen() != len) __builtin_trap();
    // A selection touches at least one line, so the text must grow by one prefix or more.
    if (selected && editor.BufLen() < len + prefix.size()) __builtin_trap();
    return 0;
}

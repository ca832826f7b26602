// Undo: the memory the history takes after typing 1 MB, and the time to undo and redo a
// replace-all of 1 million places in a 100 MB text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bencheditor.h"
#include "editor/search.h"

namespace {

// Types bytes characters one at a time as the keys do, breaking the line every 72.
void BM_HistoryAfterTyping1MB(benchmark::State& state) {
    constexpr uint32_t kBytes = 1 << 20;
    for (auto _ : state) {
        TBenchEditor editor;
        editor.Load("");
        for (uint32_t i = 0; i < kBytes; ++i) {
            if (i % 72 == 71) {
                TUndoGroup group(editor);
                editor.NewLine();
            } else {
                TUndoGroup group(editor, TEditKind::Typing);
                static_cast<void>(editor.InsertTextAtCursor(std::string_view("x"), false));
            }
        }
        state.counters["history_bytes"] = static_cast<double>(editor.UndoHistory.Bytes());
        state.counters["steps"] = static_cast<double>(editor.UndoHistory.Steps());
        state.counters["text_bytes"] = editor.BufLen;
    }
}
BENCHMARK(BM_HistoryAfterTyping1MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1 million places of "XYZ" 100 bytes apart replaced by "abcd" in one step; the figure is the
// undo and the redo, the replace-all itself is a counter.
void BM_UndoReplaceAll100MB(benchmark::State& state) {
    constexpr uint32_t kPlaces = 1000000;
    std::string text;
    text.reserve(uint64_t{kPlaces} * 100);
    const std::string line = std::string(95, 'a') + "\r\n";
    for (uint32_t i = 0; i < kPlaces; ++i) text += "XYZ" + line;
    for (auto _ : state) {
        state.PauseTiming();
        TBenchEditor editor;
        editor.Load(text);
        TEditorContext& search = editor.Context();
        search.FindStr = "XYZ";
        search.ReplaceStr = "abcd";
        search.EditorFlags = efDoReplace | efReplaceAll | efCaseSensitive;
        const auto start = std::chrono::steady_clock::now();
        {
            TUndoGroup group(editor);
            DoSearchReplace(editor);
        }
        const std::chrono::duration<double> replaced = std::chrono::steady_clock::now() - start;
        state.counters["replace_all_s"] = replaced.count();
        state.counters["history_bytes"] = static_cast<double>(editor.UndoHistory.Bytes());
        state.counters["text_bytes"] = editor.BufLen;
        state.ResumeTiming();
        editor.Undo();
        state.PauseTiming();
        if (editor.BufLen != text.size()) state.SkipWithError("undo did not restore the text");
        const auto redoStart = std::chrono::steady_clock::now();
        editor.Redo();
        const std::chrono::duration<double> redone = std::chrono::steady_clock::now() - redoStart;
        state.counters["redo_s"] = redone.count();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoReplaceAll100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

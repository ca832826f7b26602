// Undo: the memory the history takes after typing 1 MB, and replace-all of 1 million places in a
// 100 MB text with its undo and redo.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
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
        state.counters["history_bytes"] = static_cast<double>(editor.UndoHistory().Bytes());
        state.counters["steps"] = static_cast<double>(editor.UndoHistory().Steps());
        state.counters["text_bytes"] = editor.BufLen();
    }
}
BENCHMARK(BM_HistoryAfterTyping1MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// The replace-all text: 1 million lines of 100 bytes, each beginning with the word "XYZ". The
// file TAVIO_REPLACE_TEXT names is taken instead when set (bench/replace_all.py writes it and
// runs sed on the same file).
constexpr uint32_t kPlaces = 1000000;

// Puts the text straight into the editor's block, so that no second copy counts in the peak.
bool LoadReplaceText(TBenchEditor& editor) {
    editor.SetBufLen(0);
    if (const char* name = std::getenv("TAVIO_REPLACE_TEXT")) {
        std::ifstream f(name, std::ios::binary | std::ios::ate);
        const auto size = static_cast<uint32_t>(f.tellg());
        if (!f || !editor.SetBufSize(size)) return false;
        f.seekg(0);
        f.read(reinterpret_cast<char*>(editor.BufferData()) + editor.BufSize() - size, size);
        editor.SetBufLen(size);
        return static_cast<bool>(f);
    }
    const std::string filler =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut a.";
    const std::string line = "XYZ " + filler.substr(0, 94) + "\r\n";
    const uint32_t size = kPlaces * static_cast<uint32_t>(line.size());
    if (!editor.SetBufSize(size)) return false;
    char* p = reinterpret_cast<char*>(editor.BufferData()) + editor.BufSize() - size;
    for (uint32_t i = 0; i < kPlaces; ++i, p += line.size())
        std::memcpy(p, line.data(), line.size());
    editor.SetBufLen(size);
    return true;
}

uint64_t Checksum(const TTextEditor& editor) {
    uint64_t h = 1469598103934665603u;
    for (auto piece : {editor.TextBeforeGap(), editor.TextAfterGap()})
        for (uint8_t c : piece) h = (h ^ c) * 1099511628211u;
    return h;
}

// The peak resident memory of the process since the last ResetPeak, in bytes (0 where the
// system does not tell).
uint64_t PeakBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// "Alles ersetzen" of the word in every line by "abcd" (one byte longer), case-sensitive or not,
// whole words or not; the figure is the replace-all, its undo and redo and the peak memory of
// the three (against the text's size) are counters.
void BM_ReplaceAll100MB(benchmark::State& state) {
    const bool caseSensitive = state.range(0) != 0;
    const bool wholeWords = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<TBenchEditor>();
        if (!LoadReplaceText(*editor)) {
            state.SkipWithError("no text to replace in");
            return;
        }
        const uint32_t length = editor->BufLen();
        const uint64_t original = Checksum(*editor);
        TEditorContext& search = editor->Context();
        search.FindStr = caseSensitive ? "XYZ" : "xyz";
        search.ReplaceStr = "abcd";
        search.EditorFlags = static_cast<uint16_t>(efDoReplace | efReplaceAll |
                                                   (caseSensitive ? efCaseSensitive : 0) |
                                                   (wholeWords ? efWholeWordsOnly : 0));
        ResetPeak();
        state.ResumeTiming();
        {
            TUndoGroup group(*editor);
            DoSearchReplace(*editor);
        }
        state.PauseTiming();
        const uint64_t replaced = Checksum(*editor);
        state.counters["places"] = editor->BufLen() - length;
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        editor->Undo();
        const std::chrono::duration<double> undone = Clock::now() - start;
        if (editor->BufLen() != length || Checksum(*editor) != original)
            state.SkipWithError("undo did not restore the text");
        start = Clock::now();
        editor->Redo();
        const std::chrono::duration<double> redone = Clock::now() - start;
        if (Checksum(*editor) != replaced) state.SkipWithError("redo did not repeat the change");
        state.counters["undo_s"] = undone.count();
        state.counters["redo_s"] = redone.count();
        state.counters["peak_x_text"] = static_cast<double>(PeakBytes()) / length;
        state.counters["history_MB"] = static_cast<double>(editor->UndoHistory().Bytes()) / 1e6;
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll100MB)
    ->ArgNames({"case", "words"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

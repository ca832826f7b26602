// Searching a 100 MB text (Ctrl+Q F for a word at 90 % of it, with and without case, whole words
// or not) and reformatting a 1 MB quoted text, in process. The texts come from the peer
// benchmark's generator (UTF-8, as the editor holds texts, CR LF), in its folder
// /work/shared/bench-peers:
//   python3 gen_text.py --size 100M --eol crlf --charset utf8 --out /tmp/s100.txt
//   python3 gen_text.py --size 1M --eol crlf --charset utf8 --out /tmp/g1m.txt
//   sed 's/^/> /' /tmp/g1m.txt > /tmp/q1m.txt
// TAVIO_SEARCH_TEXT and TAVIO_FORMAT_TEXT name other files. The search token SUCHZIEL_K9W3
// stands at 90 % of the search text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/bencheditor.h"
#include "editor/formattext.h"
#include "editor/search.h"

namespace {

std::string ReadText(const char* variable, const char* fallback) {
    const char* name = std::getenv(variable);
    std::ifstream f(name ? name : fallback, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The 100 MB text in an editor, the gap in the middle, the cursor at the start.
TBenchEditor* SearchEditor() {
    static std::unique_ptr<TBenchEditor> editor = [] {
        auto e = std::make_unique<TBenchEditor>();
        e->Load(ReadText("TAVIO_SEARCH_TEXT", "/tmp/s100.txt"));
        e->MoveGapTo(e->BufLen() / 2);
        return e;
    }();
    return editor->BufLen() ? editor.get() : nullptr;
}

void SearchToken(benchmark::State& state, const std::string& token, uint16_t opts) {
    TBenchEditor* editor = SearchEditor();
    if (!editor) {
        state.SkipWithError("no search text (see the top of bench/search_bench.cpp)");
        return;
    }
    for (auto _ : state) {
        editor->SetSelect(0, 0, false);
        if (!Search(*editor, token, opts)) state.SkipWithError("token not found");
    }
    state.counters["found_at_%"] = 100.0 * editor->SelStart() / editor->BufLen();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * editor->SelStart());
}

void BM_Search100MB_CaseSensitive(benchmark::State& state) {
    SearchToken(state, "SUCHZIEL_K9W3", efCaseSensitive);
}
BENCHMARK(BM_Search100MB_CaseSensitive)->Unit(benchmark::kMillisecond);

void BM_Search100MB_IgnoreCase(benchmark::State& state) { SearchToken(state, "suchziel_k9w3", 0); }
BENCHMARK(BM_Search100MB_IgnoreCase)->Unit(benchmark::kMillisecond);

void BM_Search100MB_WholeWordCaseSensitive(benchmark::State& state) {
    SearchToken(state, "SUCHZIEL_K9W3", efCaseSensitive | efWholeWordsOnly);
}
BENCHMARK(BM_Search100MB_WholeWordCaseSensitive)->Unit(benchmark::kMillisecond);

void BM_Search100MB_WholeWordIgnoreCase(benchmark::State& state) {
    SearchToken(state, "suchziel_k9w3", efWholeWordsOnly);
}
BENCHMARK(BM_Search100MB_WholeWordIgnoreCase)->Unit(benchmark::kMillisecond);

// A plain word that is not in the text: the whole text is scanned, by its 'z' (and 'Z' without
// case).
void SearchAbsentWord(benchmark::State& state, uint16_t opts) {
    TBenchEditor* editor = SearchEditor();
    if (!editor) {
        state.SkipWithError("no search text (see the top of bench/search_bench.cpp)");
        return;
    }
    for (auto _ : state) {
        editor->SetSelect(0, 0, false);
        if (Search(*editor, "Zauberwort", opts)) state.SkipWithError("found");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * editor->BufLen());
}

void BM_Search100MB_AbsentWordCaseSensitive(benchmark::State& state) {
    SearchAbsentWord(state, efCaseSensitive);
}
BENCHMARK(BM_Search100MB_AbsentWordCaseSensitive)->Unit(benchmark::kMillisecond);

void BM_Search100MB_AbsentWordIgnoreCase(benchmark::State& state) { SearchAbsentWord(state, 0); }
BENCHMARK(BM_Search100MB_AbsentWordIgnoreCase)->Unit(benchmark::kMillisecond);

// Selecting all of the 1 MB quoted text and formatting it at 70 columns; the text is loaded again
// outside the timing before each run.
void BM_FormatText1MBQuoted(benchmark::State& state) {
    static const std::string text = ReadText("TAVIO_FORMAT_TEXT", "/tmp/q1m.txt");
    if (text.empty()) {
        state.SkipWithError("no text to format (see the top of bench/search_bench.cpp)");
        return;
    }
    TBenchEditor editor;
    editor.SetRightMargin(70);
    for (auto _ : state) {
        state.PauseTiming();
        editor.Load(text);
        editor.SetSelect(0, editor.BufLen(), false);
        state.ResumeTiming();
        FormatText(editor);
    }
    state.counters["lines_after"] = editor.Limit().Y;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FormatText1MBQuoted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The mail text tools on large texts, in process: quoting and Rot13 of a 10 MB selection,
// finding and replacing special characters, the Windows graphics rule over 100 MB, and UUencode
// of a 10 MB file beside the system's uuencode (Debian sharutils) on the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bencheditor.h"
#include "mailtools/quote.h"
#include "mailtools/rot13.h"
#include "mailtools/signature.h"
#include "mailtools/specialchars.h"
#include "mailtools/uuencode.h"
#include "mailtools/windowschars.h"

namespace {

// About 70 characters a line, CR LF, an umlaut (code page 437) in every third line, every fifth
// line quoted.
std::string MailText(size_t bytes) {
    std::string t;
    t.reserve(bytes + 100);
    const char* words[] = {"Hallo", "Welt,",  "die",   "Nachricht", "kam", "gestern", "an;",
                           "danke", "f\x81r", "alles", "und",       "bis", "bald."};
    for (size_t line = 0; t.size() < bytes; ++line) {
        const size_t start = t.size();
        if (line % 5 == 0) t += "> ";
        for (size_t w = line; t.size() - start < 66; ++w) {
            t += words[w % std::size(words)];
            t += ' ';
        }
        t += "\r\n";
    }
    return t;
}

constexpr size_t kTenMegabytes = size_t{10} << 20;

const std::string& TenMegabyteText() {
    static const std::string text = MailText(kTenMegabytes);
    return text;
}

void BM_QuoteSelection(benchmark::State& state) {
    TBenchEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.Load(TenMegabyteText());
        editor.SetSelect(0, editor.BufLen(), false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(QuoteLines(editor, DefaultQuotePrefix));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

void BM_Rot13Selection(benchmark::State& state) {
    TBenchEditor editor;
    editor.Load(TenMegabyteText());
    for (auto _ : state) {
        editor.SetSelect(0, editor.BufLen(), false);
        Rot13Selection(editor);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

// Alt+T on the whole 10 MB text as the program runs it: the signatures are looked for first,
// then every paragraph is formatted. The signatures alone are timed too.
void BM_FormatTextKeepingSignatures(benchmark::State& state) {
    TBenchEditor editor;
    editor.SetRightMargin(70);
    for (auto _ : state) {
        state.PauseTiming();
        editor.Load(TenMegabyteText());
        editor.SetSelect(0, editor.BufLen(), false);
        state.ResumeTiming();
        FormatText(editor, SignatureLines(editor));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

void BM_SignatureLines(benchmark::State& state) {
    TBenchEditor editor;
    editor.Load(TenMegabyteText());
    for (auto _ : state) benchmark::DoNotOptimize(SignatureLines(editor));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

// The search behind the warning before closing, over a text with no special character left
// outside its quoted lines: the whole text is walked.
void BM_FindSpecialCharsSkippingQuotes(benchmark::State& state) {
    TBenchEditor editor;
    std::string text = TenMegabyteText();
    for (char& c : text)
        if (c == '\x81') c = 'u';
    editor.Load(text);
    for (auto _ : state) benchmark::DoNotOptimize(FindSpecialChars(editor, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

void BM_ReplaceSpecialChars(benchmark::State& state) {
    TBenchEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.Load(TenMegabyteText());
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReplaceSpecialChars(editor, true));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

// The rule over 100 MB of a Windows text without graphics (the whole text is read).
void BM_GraphicsScan(benchmark::State& state) {
    std::string text = MailText(size_t{100} << 20);
    for (char& c : text)
        if (c == '\x81') c = '\xFC';
    for (auto _ : state) {
        bool found = false;
        benchmark::DoNotOptimize(HasGraphicsChars(text, found));
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// 10 MB of random bytes in a file of its own, removed at exit.
const std::string& BinaryFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() /
                         ("tavio-uu-bench-" + std::to_string(::getpid()) + ".bin"))
                            .string();
        std::mt19937 random(7);
        std::string data(kTenMegabytes, '\0');
        for (char& c : data) c = static_cast<char>(random());
        std::ofstream(p, std::ios::binary) << data;
        std::atexit([] { std::filesystem::remove(BinaryFile()); });
        return p;
    }();
    return path;
}

// Reading the file, encoding it, and inserting the text into an editor, as the command does.
void BM_UUEncodeFile(benchmark::State& state) {
    TBenchEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.Load("");
        state.ResumeTiming();
        std::string text;
        if (!UUEncodeFile(BinaryFile(), "daten.bin", UINT32_MAX, text).Ok()) {
            state.SkipWithError("could not encode the file");
            return;
        }
        editor.InsertText(text, false);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

// The system's uuencode on the same file, writing to /dev/null (a process start included).
void BM_SystemUuencode(benchmark::State& state) {
    if (std::system("command -v uuencode >/dev/null 2>&1") != 0) {
        state.SkipWithError("uuencode (Debian sharutils) is not installed");
        return;
    }
    const std::string command = "uuencode '" + BinaryFile() + "' daten.bin >/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("uuencode failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

BENCHMARK(BM_QuoteSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rot13Selection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatTextKeepingSignatures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignatureLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSpecialCharsSkippingQuotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceSpecialChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicsScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UUEncodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemUuencode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

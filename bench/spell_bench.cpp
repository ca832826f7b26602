// The dictionary with the German word list: loading and saving deutsch.wob, F4 over a 10 MB
// text of known words, learning 1 MB of new words, and F8 near the end of uebers.txt. The data
// is the build's own (build/share/tavio/); TAVIO_DICTIONARY, TAVIO_WORDLIST and
// TAVIO_UEBERS name other files. The 10 MB text is written to /tmp/tavio-spell-10m.txt (UTF-8)
// for comparing with hunspell -d de_DE -l.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bencheditor.h"
#include "editor/texteditor.h"
#include "editor/wordchars.h"
#include "spell/dictionary.h"
#include "spell/secondopinion.h"
#include "spell/spellcheck.h"
#include "spell/suggestions.h"
#include "spell/translation.h"
#include "sys/cp437.h"

namespace {

std::string Path(const char* variable, const char* fallback) {
    const char* name = std::getenv(variable);
    return name ? name : fallback;
}

// A file of the build's shipped data unless variable names another.
std::string DataPath(const char* variable, const char* name) {
    return Path(variable, (std::string(TAVIO_DATA_DIR "/") + name).c_str());
}

std::string DictionaryPath() { return DataPath("TAVIO_DICTIONARY", "deutsch.wob"); }

// Words of the German list as they stand (code page 437), those made of letters only.
const std::vector<std::string>& GermanWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        std::ifstream in(Path("TAVIO_WORDLIST", "/usr/share/dict/ngerman"));
        std::string line, cp;
        while (std::getline(in, line))
            if (!line.empty() && Utf8ToCp437(line, cp) &&
                std::all_of(cp.begin(), cp.end(),
                            [](char c) { return WordChars[static_cast<uint8_t>(c)]; }))
                w.push_back(cp);
        return w;
    }();
    return words;
}

// Lines of about 70 characters, words separated by spaces and now and then a comma or a full
// stop, lines ended by CR LF.
std::string MakeText(size_t size, const std::function<std::string()>& word, size_t& count) {
    std::mt19937 rng(7);
    std::string text;
    size_t line = 0;
    count = 0;
    while (text.size() < size) {
        std::string w = word();
        text += w;
        ++count;
        line += w.size();
        unsigned r = rng() % 16;
        if (r == 0) text += ',';
        if (r == 1) text += '.';
        if (line > 70) {
            text += "\r\n";
            line = 0;
        } else {
            text += ' ';
            ++line;
        }
    }
    return text;
}

void BM_LoadDictionary(benchmark::State& state) {
    for (auto _ : state) {
        TDictionary d;
        if (!d.LoadFromFile(DictionaryPath()).Ok()) state.SkipWithError("deutsch.wob not loaded");
        benchmark::DoNotOptimize(d.BucketCount());
    }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_SaveDictionary(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok()) state.SkipWithError("deutsch.wob not loaded");
    d.SetName("/tmp/tavio-bench-save.wob");
    for (auto _ : state)
        if (!d.SaveToFile().Ok()) state.SkipWithError("not saved");
}
BENCHMARK(BM_SaveDictionary)->Unit(benchmark::kMillisecond);

// 10 MB of words of the dictionary drawn evenly from the whole list (count of them), the same
// text in each benchmark that uses it.
std::string EvenKnownWords(size_t& count) {
    const auto& words = GermanWords();
    std::mt19937 rng(1);
    return MakeText(
        10 << 20, [&] { return words[rng() % words.size()]; }, count);
}

// F4 from the start of a 10 MB text whose words are all known runs to its end. The words are
// drawn evenly from the whole list, so nearly every lookup misses the processor's caches.
void BM_SpellCheck10MB(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok())
        return state.SkipWithError("deutsch.wob not loaded");
    size_t count = 0;
    const std::string text = EvenKnownWords(count);
    std::ofstream("/tmp/tavio-spell-10m.txt", std::ios::binary) << Cp437ToUtf8(text);
    TBenchEditor editor;
    editor.Load(Cp437ToUtf8(text));
    for (auto _ : state) {
        if (auto w = NextUnknownWord(editor, d, 0, true))
            state.SkipWithError(("an unknown word: " + editor.GetText(w->Start, w->End)).c_str());
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpellCheck10MB)->Unit(benchmark::kMillisecond);

// The same with words drawn as in real text: a few words very often, most rarely (Zipf, s = 1).
void BM_SpellCheck10MBZipf(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok())
        return state.SkipWithError("deutsch.wob not loaded");
    std::vector<std::string> words = GermanWords();
    std::mt19937 rng(2);
    std::shuffle(words.begin(), words.end(), rng);
    std::vector<double> weights(words.size());
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = 1.0 / static_cast<double>(i + 1);
    std::discrete_distribution<size_t> zipf(weights.begin(), weights.end());
    size_t count = 0;
    std::string text = MakeText(
        10 << 20, [&] { return words[zipf(rng)]; }, count);
    std::ofstream("/tmp/tavio-spell-10m-zipf.txt", std::ios::binary) << Cp437ToUtf8(text);
    TBenchEditor editor;
    editor.Load(Cp437ToUtf8(text));
    for (auto _ : state) {
        if (NextUnknownWord(editor, d, 0, true)) state.SkipWithError("an unknown word");
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpellCheck10MBZipf)->Unit(benchmark::kMillisecond);

// F4 over the 10 MB of known words with Hunspell as second opinion: it is never asked, since the
// user's dictionary knows every word, and must cost nothing.
void BM_SpellCheck10MBWithHunspell(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok())
        return state.SkipWithError("deutsch.wob not loaded");
    TSecondOpinion second(std::make_unique<THunspellDictionary>(kGermanAffix, kGermanDictionary));
    if (!second.Present()) return state.SkipWithError("hunspell-de-de not installed");
    size_t count = 0;
    const std::string text = EvenKnownWords(count);
    TBenchEditor editor;
    editor.Load(Cp437ToUtf8(text));
    for (auto _ : state) {
        if (NextUnknownWord(editor, d, 0, true, &second)) state.SkipWithError("an unknown word");
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpellCheck10MBWithHunspell)->Unit(benchmark::kMillisecond);

// The same with the shipped dictionary to tell the user's own words by: Hunspell is asked about
// each word with ss, ß, ae, oe or ue once (whether it knows only the twin), and remembers the
// answers.
void BM_SpellCheck10MBWithHunspellAndShippedDictionary(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok())
        return state.SkipWithError("deutsch.wob not loaded");
    TSecondOpinion second(std::make_unique<THunspellDictionary>(kGermanAffix, kGermanDictionary));
    if (!second.Present()) return state.SkipWithError("hunspell-de-de not installed");
    second.ShippedDictionary = DictionaryPath();
    size_t count = 0;
    const std::string text = EvenKnownWords(count);
    TBenchEditor editor;
    editor.Load(Cp437ToUtf8(text));
    size_t stops = 0;
    for (auto _ : state) {
        uint32_t from = 0;
        while (auto w = NextUnknownWord(editor, d, from, true, &second)) {
            ++stops;
            from = w->Start;
        }
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["ss/ß stops"] =
        static_cast<double>(stops) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpellCheck10MBWithHunspellAndShippedDictionary)->Unit(benchmark::kMillisecond);

// Shift+F4: the list for a misspelt word, Hunspell's part not yet remembered (each iteration
// takes the next word of the list); and the user's dictionary's part alone.
const std::vector<std::string> kTypos = {
    "Rechtschriebung", "Besprechnug", "Freitagnachmitag", "Urlaubsplannung", "Vertretungsregelung",
    "Strasse",         "Grüsse",      "Haeuser",          "Teamsizung",      "Kundenprotal",
    "Datenbnak",       "Termni",      "Projektleitnug",   "Budgettplanung",  "Videokonferrenz",
    "Nachricth",       "Anhnag",      "Empfänegr",        "Absedner",        "Betrff"};

void BM_SuggestionList(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok())
        return state.SkipWithError("deutsch.wob not loaded");
    TSecondOpinion second(std::make_unique<THunspellDictionary>(kGermanAffix, kGermanDictionary));
    second.Knows("Haus");
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Suggestions(d, &second, kTypos[i++ % kTypos.size()]));
}
BENCHMARK(BM_SuggestionList)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SuggestionListOwnDictionary(benchmark::State& state) {
    TDictionary d;
    if (!d.LoadFromFile(DictionaryPath()).Ok())
        return state.SkipWithError("deutsch.wob not loaded");
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Suggestions(d, nullptr, kTypos[i++ % kTypos.size()]));
}
BENCHMARK(BM_SuggestionListOwnDictionary)->Unit(benchmark::kMillisecond);

// "Text lernen" over 1 MB of words the dictionary lacks.
void BM_LearnText1MB(benchmark::State& state) {
    std::mt19937 rng(3);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    size_t count = 0;
    std::string text = MakeText(
        1 << 20,
        [&] {
            std::string w(1, static_cast<char>('A' + rng() % 26));
            for (int i = 0; i < 7; ++i) w += letters[rng() % 26];
            return w;
        },
        count);
    TBenchEditor editor;
    editor.Load(Cp437ToUtf8(text));
    int64_t learned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDictionary d;
        if (!d.LoadFromFile(DictionaryPath()).Ok()) return state.SkipWithError("not loaded");
        state.ResumeTiming();
        learned = LearnWords(editor, d, true, nullptr, [] { return false; }).Count;
    }
    state.counters["learned"] = static_cast<double>(learned);
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LearnText1MB)->Unit(benchmark::kMillisecond);

// F8: opening uebers.txt (before the dialog), and finding an entry near its end (after Enter).
void BM_TranslateOpen(benchmark::State& state) {
    const std::string path = DataPath("TAVIO_UEBERS", "uebers.txt");
    for (auto _ : state) {
        TTranslationFile list;
        if (!list.Open(path).Ok()) return state.SkipWithError("uebers.txt not there");
    }
}
BENCHMARK(BM_TranslateOpen)->Unit(benchmark::kMillisecond);

void BM_TranslateFindNearTheEnd(benchmark::State& state) {
    const std::string path = DataPath("TAVIO_UEBERS", "uebers.txt");
    const std::string word = Path("TAVIO_UEBERS_WORD", "Zytostatikum");
    TTranslationFile list;
    if (!list.Open(path).Ok()) return state.SkipWithError("uebers.txt not there");
    for (auto _ : state)
        if (!list.Find(word).Found) state.SkipWithError("word not found");
}
BENCHMARK(BM_TranslateFindNearTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

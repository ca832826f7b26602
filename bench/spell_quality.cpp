// How well the spell check serves a German writer, on a corpus and a list of misspellings made by
// bench/make_german_corpus.py: false alarms per 100 words with the user's dictionary alone and
// with Hunspell as second opinion, the share of misspellings found, the share whose first
// suggestion is the right word, the time to the suggestion list, and F4's speed over 10 MB of the
// corpus. Prints figures; asserts nothing.
//
// Usage: tavio_spell_quality CORPUS MISSPELLINGS|- [DICTIONARY.wob]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bencheditor.h"
#include "spell/dictionary.h"
#include "spell/secondopinion.h"
#include "spell/spellcheck.h"
#include "spell/suggestions.h"
#include "sys/cp437.h"

namespace {
using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string crlf;
    for (char c : s.str()) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// The user's dictionary is the shipped one here: none of its words is the user's own.
std::unique_ptr<TSecondOpinion> German(const std::string& wob) {
    auto s = std::make_unique<TSecondOpinion>(
        std::make_unique<THunspellDictionary>(kGermanAffix, kGermanDictionary));
    s->ShippedDictionary = wob;
    s->Knows("Haus");  // read the dictionary before anything is timed
    return s;
}

struct TRun {
    size_t Words = 0;
    size_t Stops = 0;
    double Ms = 0;
    std::map<std::string, int> Unknown;
};

// F4 pressed again and again from the start to the end of the text.
TRun CheckAll(TBenchEditor& editor, const TDictionary& d, TSecondOpinion* second, bool collect) {
    TRun run;
    const auto t0 = TClock::now();
    uint32_t from = 0;
    while (auto w = NextUnknownWord(editor, d, from, true, second)) {
        ++run.Stops;
        if (collect) ++run.Unknown[editor.GetText(w->Start, w->End)];
        from = w->Start;
    }
    run.Ms = Ms(TClock::now() - t0);
    return run;
}

size_t CountWords(const TTextEditor& editor) {
    size_t n = 0;
    bool inWord = false;
    for (uint32_t p = 0; p < editor.BufLen(); p = editor.NextChar(p)) {
        const bool w = editor.IsWordAt(p);
        if (w && !inWord) ++n;
        inWord = w;
    }
    return n;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: %s KORPUS FEHLERLISTE [WOERTERBUCH.wob]\n", argv[0]);
        return 2;
    }
    TDictionary d;
    const std::string wob = argc > 3 ? argv[3] : TAVIO_DATA_DIR "/deutsch.wob";
    if (!d.LoadFromFile(wob).Ok()) {
        std::fprintf(stderr, "%s nicht geladen\n", wob.c_str());
        return 1;
    }
    auto second = German(wob);
    if (!second->Present()) std::fprintf(stderr, "Hunspell-Wörterbuch fehlt\n");

    // False alarms on the corpus.
    const std::string corpus = ReadText(argv[1]);
    TBenchEditor editor;
    editor.Load(corpus);
    const size_t words = CountWords(editor);
    TRun before = CheckAll(editor, d, nullptr, true);
    TRun after = CheckAll(editor, d, second.get(), true);
    std::printf("corpus: %zu words\n", words);
    std::printf("false alarms /100 words: %.2f before (.wob alone), %.2f after (.wob + Hunspell)\n",
                100.0 * static_cast<double>(before.Stops) / static_cast<double>(words),
                100.0 * static_cast<double>(after.Stops) / static_cast<double>(words));
    std::vector<std::pair<int, std::string>> top;
    for (const auto& [w, n] : after.Unknown) top.push_back({n, w});
    std::sort(top.rbegin(), top.rend());
    std::printf("most frequent remaining alarms:");
    for (size_t i = 0; i < top.size() && i < 25; ++i)
        std::printf(" %s(%d)", top[i].second.c_str(), top[i].first);
    std::printf("\n");
    // Words the .wob holds that stop all the same, for their ss, ß, ae, oe or ue.
    int sharpS = 0;
    std::string sharpSWords;
    for (const auto& [w, n] : after.Unknown) {
        std::string stored;
        if (!Utf8ToCp437(w, stored) || !d.Contains(stored)) continue;
        sharpS += n;
        sharpSWords += " " + w + "(" + std::to_string(n) + ")";
    }
    std::printf("of them for ss/ß or ae/oe/ue the .wob holds: %d:%s\n", sharpS,
                sharpSWords.c_str());

    // Misspellings: found, first suggestion, time to the list.
    std::ifstream list(std::string(argv[2]) == "-" ? "/dev/null" : argv[2]);
    std::string line;
    size_t total = 0, foundBefore = 0, foundAfter = 0, firstRight = 0, inList = 0,
           firstRightWob = 0;
    std::vector<double> times;
    std::map<std::string, std::pair<int, int>> byKind;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string bad, good, kind;
        if (!std::getline(fields, bad, '\t') || !std::getline(fields, good, '\t')) continue;
        std::getline(fields, kind);
        ++total;
        TBenchEditor one;
        one.Load(" " + bad);
        const bool fb = NextUnknownWord(one, d, 0, true, nullptr).has_value();
        const bool fa = NextUnknownWord(one, d, 0, true, second.get()).has_value();
        foundBefore += fb;
        foundAfter += fa;
        const auto t0 = TClock::now();
        const std::vector<std::string> s = Suggestions(d, second.get(), bad);
        times.push_back(Ms(TClock::now() - t0));
        const bool first = !s.empty() && s[0] == good;
        firstRight += first;
        inList += std::find(s.begin(), s.end(), good) != s.end();
        const std::vector<std::string> w = Suggestions(d, nullptr, bad);
        firstRightWob += !w.empty() && w[0] == good;
        byKind[kind].first += fa;
        byKind[kind].second += first;
    }
    std::sort(times.begin(), times.end());
    if (total == 0) std::printf("misspellings: none given\n");
    const auto pct = [&](size_t n) {
        return 100.0 * static_cast<double>(n) / static_cast<double>(total);
    };
    if (total > 0)
        std::printf(
            "misspellings: %zu; found %.1f%% before, %.1f%% after; first suggestion right "
            "%.1f%% (.wob alone %.1f%%), right word among the 10: %.1f%%\n",
            total, pct(foundBefore), pct(foundAfter), pct(firstRight), pct(firstRightWob),
            pct(inList));
    for (const auto& [kind, v] : byKind)
        std::printf("  %-7s found %d, first right %d\n", kind.c_str(), v.first, v.second);
    if (!times.empty()) {
        double sum = 0;
        for (double t : times) sum += t;
        std::printf(
            "time to the suggestion list: median %.1f ms, mean %.1f ms, 90%% %.1f ms, max "
            "%.1f ms\n",
            times[times.size() / 2], sum / static_cast<double>(times.size()),
            times[times.size() * 9 / 10], times.back());
    }

    // F4 over 10 MB of the corpus, with a fresh memory of Hunspell's answers.
    std::string big;
    while (big.size() < (10u << 20)) big += corpus;
    TBenchEditor large;
    large.Load(big);
    const size_t bigWords = CountWords(large);
    auto fresh = German(wob);
    TRun wobOnly = CheckAll(large, d, nullptr, false);
    TRun both = CheckAll(large, d, fresh.get(), false);
    TRun again = CheckAll(large, d, fresh.get(), false);
    std::printf(
        "F4 over %.1f MB of the corpus (%zu words, %.1f%% unknown to the .wob): "
        ".wob alone %.2f M words/s; with Hunspell %.2f M words/s (first pass, %zu "
        "questions to Hunspell), %.2f M words/s (answers remembered)\n",
        static_cast<double>(big.size()) / 1048576.0, bigWords,
        100.0 * static_cast<double>(wobOnly.Stops) / static_cast<double>(bigWords),
        static_cast<double>(bigWords) / wobOnly.Ms / 1000.0,
        static_cast<double>(bigWords) / both.Ms / 1000.0, fresh->Asked(),
        static_cast<double>(bigWords) / again.Ms / 1000.0);
    return 0;
}

// Loading and saving large mail texts: the pass that decides a file's form, the conversion into
// the program's text and back, in pieces of 32 768 bytes as the editor reads and writes them.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "sys/textfile.h"

namespace {

constexpr size_t kPiece = 32768;

// A UTF-8 mail of about megabytes MB with LF line ends: lines of about 70 characters, every third
// paragraph quoted, German words.
const std::string& MailFile(size_t megabytes) {
    static std::map<size_t, std::string> made;
    std::string& file = made[megabytes];
    if (!file.empty()) return file;
    // About one character in sixty is an umlaut or ß, as in German prose.
    static const std::vector<std::string> words = {
        "Hallo", "und",    "die",     "Grüße", "der",   "das",   "Nachricht", "Antwort",
        "wir",   "morgen", "ist",     "nicht", "auch",  "mit",   "Datei",     "noch",
        "ein",   "zu",     "den",     "von",   "sich",  "es",    "auf",       "dass",
        "wenn",  "Termin", "Projekt", "bitte", "schon", "gerne", "Mail",      "dem",
        "für",   "über",   "Woche",   "Frage", "heute", "haben", "werden",    "kann",
    };
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
    const size_t size = megabytes << 20;
    file.reserve(size + 100);
    size_t paragraph = 0;
    while (file.size() < size) {
        const std::string prefix = paragraph % 3 == 1 ? "> " : paragraph % 9 == 4 ? "> > " : "";
        for (int line = 0; line < 6; ++line) {
            std::string text = prefix;
            while (text.size() < 66) text += words[pick(rng)] + ' ';
            text.back() = '\n';
            file += text;
        }
        file += '\n';
        ++paragraph;
    }
    return file;
}

TTextScan ScanPieces(const std::string& file) {
    TTextScanner scanner;
    for (size_t at = 0; at < file.size(); at += kPiece) {
        scanner.Feed(std::string_view(file).substr(at, kPiece));
    }
    return scanner.Finish();
}

// Decodes into a block sized once from the scan, as the editor fills its buffer.
size_t DecodePieces(const std::string& file, const TTextScan& scan, std::vector<char>& text) {
    text.resize(scan.TextLength(false));
    TTextDecoder decoder(scan.FormatFor(false));
    size_t written = 0;
    for (size_t at = 0; at < file.size(); at += kPiece) {
        std::string_view piece = std::string_view(file).substr(at, kPiece);
        while (!piece.empty()) {
            const TTextStep step =
                decoder.Decode(piece, text.data() + written, text.size() - written);
            written += step.Written;
            piece.remove_prefix(step.Read);
        }
    }
    return written + decoder.Finish(text.data() + written, text.size() - written);
}

void BM_Scan(benchmark::State& state) {
    const std::string& file = MailFile(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ScanPieces(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

void BM_Decode(benchmark::State& state) {
    const std::string& file = MailFile(static_cast<size_t>(state.range(0)));
    const TTextScan scan = ScanPieces(file);
    std::vector<char> text;
    DecodePieces(file, scan, text);
    for (auto _ : state) benchmark::DoNotOptimize(DecodePieces(file, scan, text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

void BM_ScanAndDecode(benchmark::State& state) {
    const std::string& file = MailFile(static_cast<size_t>(state.range(0)));
    std::vector<char> text;
    DecodePieces(file, ScanPieces(file), text);
    for (auto _ : state) {
        const TTextScan scan = ScanPieces(file);
        benchmark::DoNotOptimize(DecodePieces(file, scan, text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

// Saving: the check of the line ends, then the text in pieces into a block of the file's size.
void BM_Encode(benchmark::State& state) {
    const std::string& file = MailFile(static_cast<size_t>(state.range(0)));
    const TTextScan scan = ScanPieces(file);
    const std::string text = DecodeText(file, scan.Format);
    std::vector<char> out(file.size() + TTextEncoder::MaxFile(kPiece));
    for (auto _ : state) {
        TTextEncoder encoder(SaveFormat(scan.Format, text));
        size_t written = 0;
        for (size_t at = 0; at < text.size(); at += kPiece) {
            std::string_view piece = std::string_view(text).substr(at, kPiece);
            while (!piece.empty()) {
                const TTextStep step =
                    encoder.Encode(piece, out.data() + written, out.size() - written);
                written += step.Written;
                piece.remove_prefix(step.Read);
            }
        }
        written += encoder.Finish(out.data() + written, out.size() - written);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_Scan)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAndDecode)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Loading and saving large mail texts: the conversion into the program's text and back, in pieces
// of 32 768 bytes, and the whole load from a file into a block as the editor does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "sys/textfile.h"
#include "sys/textfile_io.h"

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

// The same mail as a DOS text: each umlaut's two UTF-8 bytes become one byte (not the code page
// 437 one, which makes no difference to the speed).
const std::string& DosFile(size_t megabytes) {
    static std::map<size_t, std::string> made;
    std::string& bytes = made[megabytes];
    if (!bytes.empty()) return bytes;
    const std::string& file = MailFile(megabytes);
    bytes.reserve(file.size());
    for (size_t i = 0; i < file.size(); ++i) {
        const auto b = static_cast<unsigned char>(file[i]);
        bytes.push_back(b >= 0xC2 && b <= 0xDF ? static_cast<char>(0x80 | (file[++i] & 0x3F))
                                               : file[i]);
    }
    return bytes;
}

constexpr TTextFormat kMailForm{.LfOnly = true, .Utf8 = true};
constexpr TTextFormat kDosForm{.LfOnly = true, .Utf8 = false};

// Decodes into a block sized once, as the editor fills its buffer.
size_t DecodePieces(const std::string& file, const TTextFormat& form, std::vector<char>& text) {
    text.resize(file.size() * 2 + TTextDecoder::MaxText(kPiece));
    TTextDecoder decoder(form);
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

// The mail in UTF-8, and (range 1) the same mail as a DOS text.
void BM_Decode(benchmark::State& state) {
    const auto megabytes = static_cast<size_t>(state.range(0));
    const bool dos = state.range(1) != 0;
    const std::string& file = dos ? DosFile(megabytes) : MailFile(megabytes);
    const TTextFormat& form = dos ? kDosForm : kMailForm;
    std::vector<char> text;
    DecodePieces(file, form, text);
    for (auto _ : state) benchmark::DoNotOptimize(DecodePieces(file, form, text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

// Saving: the check of the line ends, then the text in pieces into a block of the file's size.
void BM_Encode(benchmark::State& state) {
    const std::string& file = MailFile(static_cast<size_t>(state.range(0)));
    const std::string text = DecodeText(file, kMailForm);
    std::vector<char> out(file.size() + TTextEncoder::MaxFile(kPiece));
    for (auto _ : state) {
        TTextEncoder encoder(SaveFormat(kMailForm, text));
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

// A block on the heap, as large as the loader asks.
class TBenchBlock : public TTextBlock {
public:
    std::span<char> Reserve(uint64_t size) override {
        if (size > data_.size()) data_.resize(size);
        return {data_.data(), data_.size()};
    }

private:
    std::vector<char> data_;
};

// The mail in a file of its own (in the system's temporary directory) and loaded from there, in
// one pass for UTF-8 and in two for the same mail in code page 437 (decoded to UTF-8).
void BM_LoadFile(benchmark::State& state) {
    const auto megabytes = static_cast<size_t>(state.range(0));
    const std::string& file = state.range(1) != 0 ? DosFile(megabytes) : MailFile(megabytes);
    char path[] = "/tmp/tavio-bench-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    std::ofstream(path, std::ios::binary) << file;
    // One block for all rounds: the figure is the loader's, not the system's first touch of the
    // pages (which the editor's block pays once per file).
    TBenchBlock block;
    static_cast<void>(block.Reserve(file.size() * 2));
    for (auto _ : state) {
        const TLoadResult result = LoadText(path, block, {});
        benchmark::DoNotOptimize(result.Length);
    }
    std::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

}  // namespace

BENCHMARK(BM_LoadFile)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Args({10, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

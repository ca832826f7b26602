// The mail tools on a 10 MB mail: inserting it as a UTF-8 file, a tool run on it (save, tool,
// read again) against the tool alone, and printing it to a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/insertfile.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/tools.h"
#include "mailtools/printing.h"
#include "mailtools/toolcommand.h"
#include "sys/process.h"
#include "tv/driver/memoryconsole.h"

namespace {

// A UTF-8 mail of about 10 MB with LF line ends: lines of about 70 characters, German words with
// an umlaut in about one character of sixty, every third paragraph quoted.
const std::string& MailFile() {
    static const std::string file = [] {
        static const std::vector<std::string> words = {
            "Hallo", "und",    "die",   "Grüße", "der",   "das",   "Nachricht", "Antwort",
            "wir",   "morgen", "ist",   "nicht", "auch",  "mit",   "Datei",     "noch",
            "für",   "über",   "Woche", "Frage", "heute", "haben", "werden",    "kann",
        };
        std::mt19937 rng(7);
        std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
        std::string f;
        const size_t size = 10u << 20;
        f.reserve(size + 100);
        for (size_t paragraph = 0; f.size() < size; ++paragraph) {
            for (int line = 0; line < 6; ++line) {
                std::string text = paragraph % 3 == 1 ? "> " : "";
                while (text.size() < 66) text += words[pick(rng)] + ' ';
                text.back() = '\n';
                f += text;
            }
            f += '\n';
        }
        return f;
    }();
    return file;
}

// A directory of its own under /tmp, removed when the program ends.
const std::string& WorkDir() {
    static const std::string dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-bench-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(WorkDir()); });
        return t + "/";
    }();
    return dir;
}

std::string WriteMail(const std::string& name) {
    const std::string path = WorkDir() + name;
    std::ofstream(path, std::ios::binary) << MailFile();
    return path;
}

// The program the editors work for, with its default settings.
struct TBenchApp {
    static TAppSetup Setup() {
        TAppSetup setup;
        setup.ProgramDir = "/nonexistent/";
        return setup;
    }
    TBenchApp() { console.SetNonBlocking(true); }
    TMemoryConsole console{80, 25};
    TMailApp app{console, Setup()};
};

void BM_InsertUtf8File10MB(benchmark::State& state) {
    const std::string path = WriteMail("einfuegen.txt");
    TBenchApp program;
    for (auto _ : state) {
        state.PauseTiming();
        TMailEditor editor(TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, "", program.app);
        state.ResumeTiming();
        InsertTextFile(editor, path);
        benchmark::DoNotOptimize(editor.BufLen());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MailFile().size()));
}
BENCHMARK(BM_InsertUtf8File10MB)->Unit(benchmark::kMillisecond);

const TToolEntry kSed{"sed", "sed", "-i s/Hallo/Moin/ $EDITOR"};

int RunTool(const std::string& path) {
    TShellRun how;
    how.Environment = {{kToolFileVariable, path}};
    return RunShellCommand(ToolCommandLine(kSed, true), how).Status;
}

// What Shift+F5 does around the tool: save the text, run the tool, read the file again.
void BM_ToolOnText10MB(benchmark::State& state) {
    const std::string path = WriteMail("tool.txt");
    TBenchApp program;
    TMailEditor editor(TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, path, program.app);
    for (auto _ : state) {
        editor.MarkModified();
        if (!editor.Save()) state.SkipWithError("save failed");
        if (RunTool(editor.FileName) != 0) state.SkipWithError("sed failed");
        ReloadAfterTool(editor);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MailFile().size()));
}
BENCHMARK(BM_ToolOnText10MB)->Unit(benchmark::kMillisecond);

void BM_ToolAlone10MB(benchmark::State& state) {
    const std::string path = WriteMail("allein.txt");
    for (auto _ : state) {
        if (RunTool(path) != 0) state.SkipWithError("sed failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MailFile().size()));
}
BENCHMARK(BM_ToolAlone10MB)->Unit(benchmark::kMillisecond);

// The whole text out of the editor and into a file, as the print dialog does it.
void BM_PrintToFile10MB(benchmark::State& state) {
    TBenchApp program;
    TMailEditor editor(TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, WriteMail("druck.txt"),
                       program.app);
    const TPrinterTarget target{false, WorkDir() + "lpt1", true};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(target.Name);
        state.ResumeTiming();
        const std::string text = editor.GetText(0, editor.BufLen());
        if (PrintText(text, false, target, {}).Result != TPrintResult::Printed)
            state.SkipWithError("printing failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * editor.BufLen()));
}
BENCHMARK(BM_PrintToFile10MB)->Unit(benchmark::kMillisecond);

}  // namespace

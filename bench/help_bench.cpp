// The help: compiling the German source, reading the help file, and F1 up to the help window
// drawn on the screen of the whole application.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/helpcommands.h"
#include "app/mailapp.h"
#include "help/helpcompiler.h"
#include "tv/driver/memoryconsole.h"
#include "tv/helpfile.h"

namespace {

void BM_CompileHelpSource(benchmark::State& state) {
    std::ifstream in(TAVIO_HELP_SOURCE, std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) {
        std::string file;
        THelpSourceError error;
        if (!CompileHelp(source, file, error)) state.SkipWithError(error.Message.c_str());
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_CompileHelpSource)->Unit(benchmark::kMicrosecond);

void BM_OpenHelpFileAndIndex(benchmark::State& state) {
    for (auto _ : state) {
        THelpFile help;
        if (!help.Open(TAVIO_HELP_FILE)) state.SkipWithError("no help file");
        THelpTopic index = help.GetTopic(0);
        benchmark::DoNotOptimize(index.Paragraphs.data());
    }
}
BENCHMARK(BM_OpenHelpFileAndIndex)->Unit(benchmark::kMicrosecond);

// F1 with the desktop in front: the file read, the window built, its first screen drawn; an Esc
// waiting in the input ends it at once.
void BM_F1ToFirstScreen(benchmark::State& state) {
    TMemoryConsole console(80, 25);
    console.SetNonBlocking(true);
    TAppSetup setup;
    std::string file = TAVIO_HELP_FILE;
    setup.ProgramDir = file.substr(0, file.rfind('/') + 1);
    TMailApp app(console, setup);
    app.Redraw();
    for (auto _ : state) {
        console.Push(TEvent::Key(kbEsc));
        TEvent f1 = TEvent::Command(cmHelp);
        HandleHelpCommand(app, f1);
        if (f1.What != evNothing) state.SkipWithError("help did not open");
    }
}
BENCHMARK(BM_F1ToFirstScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

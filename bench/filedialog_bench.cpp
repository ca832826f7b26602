// Opening the file dialog on a directory of 10 000 files until its first screen is drawn: one
// pass over the directory, one sort, and only the visible rows drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tv/desktop.h"
#include "tv/driver/memoryconsole.h"
#include "tv/filedialog.h"
#include "tv/program.h"

namespace {

// A directory of count files (a tenth of them not matching "*.txt") and a few subdirectories,
// made once and removed at the end of the run.
class TBenchDir {
public:
    explicit TBenchDir(int count) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavio-bench-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) return;
        path_ = std::string(buf.data()) + "/";
        for (int i = 0; i < count; ++i) {
            std::string name =
                "nachricht-" + std::to_string(count - i) + (i % 10 ? ".txt" : ".doc");
            std::ofstream(path_ + name) << "x";
        }
        for (int i = 0; i < 20; ++i)
            std::filesystem::create_directory(path_ + "ordner" + std::to_string(i));
    }
    ~TBenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void BM_FileDialogFirstScreen(benchmark::State& state) {
    static TBenchDir dir(static_cast<int>(state.range(0)));
    TMemoryConsole console(80, 25);
    console.SetNonBlocking(true);
    TProgram program(console);
    program.InitViews();
    for (auto _ : state) {
        auto dialog = std::make_unique<TFileDialog>(dir.Path() + "*.txt",
                                                    "Datei \x94"
                                                    "ffnen",
                                                    "~N~ame", fdOpenButton | fdOKButton, 101);
        TView* shown = program.DeskTop->Insert(std::move(dialog));
        program.FlushScreen();
        state.PauseTiming();
        program.DeskTop->Destroy(shown);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileDialogFirstScreen)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

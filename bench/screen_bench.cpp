// Drawing the whole application into the cell buffer, and handing a changed screen to the
// memory console, at the two screen sizes people use most.
#include <benchmark/benchmark.h>

#include "app/mailapp.h"
#include "tv/driver/memoryconsole.h"

namespace {

void BM_FullRedraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TMemoryConsole console(w, h);
    console.SetNonBlocking(true);
    TAppSetup setup;
    setup.ProgramDir = "/nonexistent/";
    TMailApp app(console, setup);
    for (auto _ : state) {
        app.Redraw();
        benchmark::DoNotOptimize(app.Screen().At(0, 0));
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_FullRedraw)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        TMemoryConsole console(80, 25);
        console.SetNonBlocking(true);
        TAppSetup setup;
        setup.ProgramDir = "/nonexistent/";
        TMailApp app(console, setup);
        app.Redraw();
        app.FlushScreen();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

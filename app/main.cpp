// Program entry: tavio [+LINE[,COL]] [--] [FILE...]
#include <clocale>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/mailapp.h"
#include "app/version.h"
#include "spell/secondopinion.h"
#include "sys/programdir.h"
#include "tv/driver/terminalconsole.h"

// The exit status is 0 for help, version and a normal end, 1 when the console cannot be created, 2
// for bad usage, and 128 plus the signal number after a signal.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The program name is skipped only when there is one: with argc 0 the span is empty instead of
    // starting past the end of argv.
    const TCommandLine line = ParseCommandLine(
        std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
    switch (line.Action) {
        case TStartAction::Help:
            std::fputs(kUsageText, stdout);
            return 0;
        case TStartAction::Version:
            std::puts(kVersionText);
            return 0;
        case TStartAction::BadUsage:
            std::fprintf(stderr, "tavio: %s\n\n%s", line.Error.c_str(), kUsageText);
            return 2;
        case TStartAction::Run:
            break;
    }
    TAppSetup setup;
    setup.Files = line.Files;
    const TProgramDirs dirs = ResolveProgramDirs(CurrentDirSources(argc > 0 ? argv[0] : nullptr));
    setup.ProgramDir = dirs.Settings;
    setup.DataDirs = dirs.Data;
    setup.HunspellAffix = kGermanAffix;
    setup.HunspellDictionary = kGermanDictionary;

    std::string error;
    auto console = TTerminalConsole::Create(error);
    if (!console) {
        std::fprintf(stderr, "tavio: %s\n", error.c_str());
        return 1;
    }
    {
        // The inner block destroys app before the console it was built on is released.
        TMailApp app(*console, setup);
        app.Run();
    }
    // A mail client takes 0 as "edited and saved": an end by a signal must not look like that.
    const int signal = console->EndingSignal();
    // The signal has to be read before this, since console is null afterwards.
    console.reset();
    // Signal 15, for example, gives 143.
    return signal ? 128 + signal : 0;
}

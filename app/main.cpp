// Program entry: tavio [+LINE[,COL]] [FILE]
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/mailapp.h"
#include "app/version.h"
#include "sys/programdir.h"
#include "tv/driver/terminalconsole.h"

namespace {
const char* const kUsage =
    "Aufruf: tavio [+ZEILE[,SPALTE]] [DATEI]\n"
    "Bildschirm-Editor zum Schreiben und Beantworten von E-Mail und News.\n"
    "\n"
    "  +ZEILE[,SPALTE]  setzt den Cursor in die angegebene Zeile (und Spalte)\n"
    "  --help           zeigt diese Hilfe\n"
    "  --version        zeigt die Version\n"
    "\n"
    "Alt-Tasten kommen in xterm von selbst an; in tmux oder screen entscheidet das äußere\n"
    "Terminal, bei xterm mit der X-Ressource  XTerm*metaSendsEscape: true\n";
}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    TAppSetup setup;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts(kVersionText);
            return 0;
        }
        // "+LINE[,COL]" before the file, as news readers call editors.
        unsigned line = 0, column = 0;
        if (argv[i][0] == '+' && setup.Files.empty() &&
            std::sscanf(argv[i] + 1, "%u,%u", &line, &column) >= 1) {
            setup.StartLine = line;
            setup.StartColumn = column;
            continue;
        }
        setup.Files.emplace_back(argv[i]);
    }
    setup.ProgramDir = FindProgramDir(argc > 0 ? argv[0] : nullptr);

    std::string error;
    auto console = TTerminalConsole::Create(error);
    if (!console) {
        std::fprintf(stderr, "tavio: %s\n", error.c_str());
        return 1;
    }
    {
        TMailApp app(*console, setup);
        app.Run();
    }
    console.reset();
    return 0;
}

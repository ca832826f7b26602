// Full-screen redraws through the real terminal driver. Run inside a terminal (bench/startup.py
// runs it in tmux): it flushes alternating full screens and prints microseconds per redraw.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <string>

#include "tv/driver/terminalconsole.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    int rounds = argc > 1 ? std::stoi(argv[1]) : 200;
    const char* out = argc > 2 ? argv[2] : "/dev/stdout";
    std::string error;
    auto console = TTerminalConsole::Create(error);
    if (!console) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    TPoint size = console->GetSize();
    TScreenBuffer screen(size.x, size.y);
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        // Every cell changes each round: character and colour.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                screen.At(x, y) = TCell{static_cast<uint8_t>('A' + (x + y + r) % 26),
                                        static_cast<uint8_t>(0x10 + (r % 2) * 0x20 + (x % 7))};
        console->Flush(screen);
    }
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    console.reset();
    if (std::FILE* f = std::fopen(out, "w")) {
        std::fprintf(f, "%dx%d %.1f us per full redraw\n", size.x, size.y,
                     static_cast<double>(us) / rounds);
        std::fclose(f);
    }
    return 0;
}

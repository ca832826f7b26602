#include "tv/driver/terminalconsole.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/cp437.h"

// Last, because curses defines macros with common names (move, clear, refresh, timeout).
#include <curses.h>

namespace {

// Button-event tracking (presses, releases, drags) in SGR form; written by hand rather than
// through mousemask, so ncurses never reads the input that the decoder reads.
// Bracketed paste goes with it: pasted text then arrives marked and is inserted as it is.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr char kMouseOff[] = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

volatile sig_atomic_t gResized = 0;
// The terminal hung up or the program was asked to end: the signal's number (SIGHUP, SIGTERM).
volatile sig_atomic_t gHangUp = 0;
// The signal handler writes a byte here to wake a poll that began just before the signal came.
int gWakePipe[2] = {-1, -1};
// Whether curses holds the terminal (not ended, not suspended): the exit hook restores it then.
bool gProgramMode = false;
bool gConsoleExists = false;

void OnWinch(int) {
    const int saved = errno;
    gResized = 1;
    if (gWakePipe[1] >= 0) {
        const char byte = 0;
        const ssize_t ignored = write(gWakePipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved;
}

void OnHangUp(int signal) {
    const int saved = errno;
    gHangUp = signal;
    if (gWakePipe[1] >= 0) {
        const char byte = 0;
        const ssize_t ignored = write(gWakePipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved;
}

void WriteAll(const char* s, size_t n) {
    std::fflush(stdout);
    while (n > 0) {
        const ssize_t written = write(STDOUT_FILENO, s, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        s += written;
        n -= static_cast<size_t>(written);
    }
}

// What the program asks of the terminal while it has it, and what puts the terminal back: the
// mouse, the keypad in the mode its terminfo entry describes keys for, and for xterm Alt keys as
// Esc + key ("metaSendsEscape", saved and restored, so the user's own setting comes back).
std::string gModesOn;
std::string gModesOff;

void BuildModes(const char* keypadOn, const char* keypadOff, bool xterm) {
    gModesOn = kMouseOn;
    gModesOff.clear();
    if (keypadOn != nullptr) gModesOn += keypadOn;
    if (xterm) {
        gModesOn += "\x1b[?1036s\x1b[?1036h";
        gModesOff += "\x1b[?1036r";
    }
    if (keypadOff != nullptr) gModesOff += keypadOff;
    gModesOff += kMouseOff;
}

void SetModes(bool on) {
    const std::string& s = on ? gModesOn : gModesOff;
    WriteAll(s.data(), s.size());
}

// Also runs at exit, for an exit that skips the console's destructor (exit() deep inside the
// program, or curses' own handler of SIGTERM).
void RestoreTerminalAtExit() {
    if (!gProgramMode) return;
    gProgramMode = false;
    SetModes(false);
    endwin();
}

// A capability string of the terminfo entry, or nullptr when the entry has none.
const char* Capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(static_cast<intptr_t>(-1)) || *s == '\0')
        return nullptr;
    return s;
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr) return false;
    std::string s(codeset);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "utf-8" || s == "utf8";
}

// What a terminal that cannot show the glyph gets instead: ASCII that keeps frames and arrows
// readable; never a raw control or 8-bit byte.
wchar_t AsciiStandIn(uint8_t c) {
    if (c >= 0x20 && c <= 0x7E) return c;
    switch (c) {
        case 0x00:
        case 0xFF:
            return ' ';
        case 0xC4:
            return '-';
        case 0xCD:
            return '=';
        case 0xB3:
        case 0xBA:
            return '|';
        case 0xB0:
        case 0xB1:
        case 0xB2:
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xDE:
        case 0xDF:
        case 0xFE:
            return '#';
        case 0x10:
        case 0x1A:
            return '>';
        case 0x11:
        case 0x1B:
            return '<';
        case 0x18:
        case 0x1E:
            return '^';
        case 0x19:
        case 0x1F:
            return 'v';
        case 0x07:
        case 0xF9:
        case 0xFA:
            return '.';
        default:
            break;
    }
    if (c >= 0xB4 && c <= 0xDA) return '+';
    return '?';
}

}  // namespace

struct TTerminalConsole::TCurses {
    SCREEN* Screen = nullptr;
    std::array<wchar_t, 256> Glyphs{};
    std::array<attr_t, 256> Attrs{};
    std::array<short, 256> Pairs{};
    struct sigaction OldWinch {};
    std::vector<cchar_t> Run;

    void SetUpColours();
    void SetUpGlyphs();
};

// Colour pairs for every attribute byte: foreground 0-15, background 0-7, bit 7 blinking. The
// PC's colour order differs from curses' (blue is 1 on the PC, 4 in curses).
void TTerminalConsole::TCurses::SetUpColours() {
    static constexpr short kCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    const bool colour = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64;
    const bool sixteen = colour && COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 0x0F;
        const int bg = (a >> 4) & 0x07;
        attr_t attrs = (a & 0x80) ? A_BLINK : A_NORMAL;
        short pair = 0;
        if (sixteen) {
            pair = static_cast<short>(1 + bg * 16 + fg);
            if (a < 0x80) {
                init_pair(pair, static_cast<short>(kCurses[fg & 7] + (fg & 8)), kCurses[bg]);
            }
        } else if (colour) {
            // Pair 0 is fixed as light grey on black; black on black takes that pair's place.
            const int index = bg * 8 + (fg & 7);
            pair = static_cast<short>(index == 7 ? 0 : index == 0 ? 7 : index);
            if (a < 0x80 && fg < 8 && pair != 0) init_pair(pair, kCurses[fg & 7], kCurses[bg]);
            if (fg & 8) attrs |= A_BOLD;
        } else {
            const bool lightBackground = bg == 2 || bg == 3 || bg == 6 || bg == 7;
            if (lightBackground) attrs |= A_REVERSE;
            if (fg & 8) attrs |= A_BOLD;
        }
        Attrs[a] = attrs;
        Pairs[a] = pair;
    }
}

void TTerminalConsole::TCurses::SetUpGlyphs() {
    const bool utf8 = LocaleIsUtf8();
    for (int c = 0; c < 256; ++c) {
        const auto glyph = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(c)));
        // A glyph the C library does not know as one column wide would shift the rest of the
        // row, so it gets its stand-in.
        Glyphs[c] = utf8 && wcwidth(glyph) == 1 ? glyph : AsciiStandIn(static_cast<uint8_t>(c));
    }
}

std::unique_ptr<TTerminalConsole> TTerminalConsole::Create(std::string& error) {
    const std::string prefix = "Das Terminal kann nicht benutzt werden: ";
    if (gConsoleExists) {
        error = prefix + "es wird schon benutzt.";
        return nullptr;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = prefix + "Ein- und Ausgabe sind kein Terminal.";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = prefix + "die Umgebungsvariable TERM ist nicht gesetzt.";
        return nullptr;
    }
    auto curses = std::make_unique<TCurses>();
    // newterm reports failure instead of ending the program as initscr does.
    curses->Screen = newterm(nullptr, stdout, stdin);
    if (curses->Screen == nullptr) {
        error = prefix + "der Terminaltyp \"" + term + "\" (TERM) ist unbekannt oder ungeeignet.";
        return nullptr;
    }
    set_term(curses->Screen);
    // A terminal that cannot place the cursor (dumb, hard copy) cannot show a full screen.
    if (Capability("cup") == nullptr) {
        endwin();
        delscreen(curses->Screen);
        error = prefix + "der Terminaltyp \"" + term + "\" (TERM) kann den Cursor nicht setzen.";
        return nullptr;
    }
    raw();
    noecho();
    nonl();
    // The decoder reads the bytes itself; curses must neither translate keys nor look ahead in
    // the input while it draws. The keypad mode is set by hand with the other modes. No meta():
    // xterm's 8-bit Alt keys arrive as the UTF-8 bytes of umlauts.
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    typeahead(-1);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    curses->SetUpColours();
    curses->SetUpGlyphs();

    if (pipe(gWakePipe) == 0) {
        for (int fd : gWakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        gWakePipe[0] = gWakePipe[1] = -1;
    }
    // Installed after curses, replacing its handler: a resize is taken up in GetEvent, where
    // the program can answer it, not in the middle of drawing.
    struct sigaction action {};
    action.sa_handler = OnWinch;
    sigemptyset(&action.sa_mask);
    // Restarting keeps the signal from failing reads elsewhere in the program (pipes of tools);
    // poll is never restarted, and the wake pipe covers a signal just before it.
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &curses->OldWinch);
    gResized = 0;
    // Ending the program is the program's business: it must first put unsaved texts in safety.
    struct sigaction hangUp {};
    hangUp.sa_handler = OnHangUp;
    sigemptyset(&hangUp.sa_mask);
    hangUp.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &hangUp, nullptr);
    sigaction(SIGTERM, &hangUp, nullptr);
    gHangUp = 0;

    static bool exitHookInstalled = false;
    if (!exitHookInstalled) exitHookInstalled = std::atexit(RestoreTerminalAtExit) == 0;
    BuildModes(Capability("smkx"), Capability("rmkx"), std::string_view(term).starts_with("xterm"));
    gProgramMode = true;
    gConsoleExists = true;
    SetModes(true);
    return std::unique_ptr<TTerminalConsole>(new TTerminalConsole(std::move(curses)));
}

TTerminalConsole::TTerminalConsole(std::unique_ptr<TCurses> curses)
    : curses_(std::move(curses)), shown_(1, 1) {}

TTerminalConsole::~TTerminalConsole() {
    RestoreTerminalAtExit();
    sigaction(SIGWINCH, &curses_->OldWinch, nullptr);
    delscreen(curses_->Screen);
    for (int& fd : gWakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    gConsoleExists = false;
}

bool TTerminalConsole::InputEnded() { return inputEnded_ || gHangUp; }

int TTerminalConsole::EndingSignal() const {
    if (gHangUp) return gHangUp;
    // A terminal that went away without a signal counts as a hang-up.
    return inputEnded_ ? SIGHUP : 0;
}

TPoint TTerminalConsole::GetSize() { return {COLS, LINES}; }

// Sends the runs of cells that differ from the last Flush; curses then sends only what differs
// from the terminal's screen. Cells past the terminal's edge (before a resize is taken) are
// left out.
void TTerminalConsole::Flush(const TScreenBuffer& screen) {
    if (suspended_) return;
    const bool all =
        !shownValid_ || shown_.Width() != screen.Width() || shown_.Height() != screen.Height();
    const int rows = std::min(screen.Height(), LINES);
    const int cols = std::min(screen.Width(), COLS);
    std::vector<cchar_t>& run = curses_->Run;
    run.resize(static_cast<size_t>(std::max(cols, 0)));
    for (int y = 0; y < rows; ++y) {
        const TCell* cells = screen.Row(y);
        const TCell* old = all ? nullptr : shown_.Row(y);
        int x = 0;
        while (x < cols) {
            if (old != nullptr && cells[x] == old[x]) {
                ++x;
                continue;
            }
            const int first = x;
            int n = 0;
            for (; x < cols && (old == nullptr || cells[x] != old[x]); ++x, ++n) {
                const wchar_t text[2] = {curses_->Glyphs[cells[x].Char], L'\0'};
                setcchar(&run[static_cast<size_t>(n)], text, curses_->Attrs[cells[x].Attr],
                         curses_->Pairs[cells[x].Attr], nullptr);
            }
            // Unlike add_wch this neither moves the cursor nor wraps, so the bottom right cell
            // is written without scrolling the screen.
            mvwadd_wchnstr(stdscr, y, first, run.data(), n);
        }
    }
    shown_ = screen;
    shownValid_ = true;
    ApplyCursor();
}

void TTerminalConsole::SetCursor(TPoint where, TCursorShape shape) {
    cursor_ = where;
    shape_ = shape;
    if (!suspended_) ApplyCursor();
}

void TTerminalConsole::ApplyCursor() {
    const bool inside = cursor_.x >= 0 && cursor_.y >= 0 && cursor_.x < COLS && cursor_.y < LINES;
    int mode = 0;
    if (inside && shape_ == TCursorShape::Underline) mode = 1;
    if (inside && shape_ == TCursorShape::Block) mode = 2;
    if (mode != shownCursorMode_) {
        // Terminals without a "very visible" cursor answer ERR; the normal one will do.
        if (curs_set(mode) == ERR && mode == 2) curs_set(1);
        shownCursorMode_ = mode;
    }
    if (inside) wmove(stdscr, cursor_.y, cursor_.x);
    wnoutrefresh(stdscr);
    doupdate();
}

bool TTerminalConsole::TakeResize(TEvent& event) {
    if (!gResized || suspended_) return false;
    gResized = 0;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        resizeterm(ws.ws_row, ws.ws_col);
    }
    Invalidate();
    event = TEvent{};
    event.What = evScreenResize;
    return true;
}

// Waits up to waitMs for input or a resize and feeds what arrived to the decoder. Returns
// whether bytes arrived.
bool TTerminalConsole::ReadInput(int waitMs) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
    const nfds_t count = gWakePipe[0] >= 0 ? 2 : 1;
    if (poll(fds, count, waitMs) <= 0) return false;  // timeout, or EINTR from SIGWINCH
    if (count == 2 && (fds[1].revents & POLLIN)) {
        char drain[64];
        while (read(gWakePipe[0], drain, sizeof drain) > 0) {
        }
    }
    if (fds[0].revents & POLLNVAL) {
        inputEnded_ = true;
        return false;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
    char buf[512];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        decoder_.Feed(buf, static_cast<size_t>(n));
        return true;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) inputEnded_ = true;
    return false;
}

bool TTerminalConsole::GetEvent(TEvent& event, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const auto msUntil = [](Clock::time_point t) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - Clock::now()).count();
        return static_cast<int>(std::clamp<int64_t>(left, 0, 1 << 30));
    };
    // Even a call that must not wait looks at the terminal once.
    bool looked = false;
    for (;;) {
        if (TakeResize(event)) return true;
        // New bytes restart the wait for the rest of a sequence (the decoder times it from the
        // last bytes): over a slow line a sequence may arrive in pieces.
        if (decoder_.NextInTime(event, kEscWaitMs)) return true;
        if (gHangUp) inputEnded_ = true;
        if (inputEnded_) {
            if (decoder_.Next(event, false)) return true;
            // Without a terminal nothing more can arrive; the program asks InputEnded.
            return false;
        }
        int waitMs;
        const int64_t partialLeft = decoder_.PartialWaitLeftMs(kEscWaitMs);
        if (partialLeft >= 0) {
            // A waiting call waits for the rest, past its timeout, so an Esc is never lost; a
            // poll returns, and a later poll resolves the sequence once its time is up.
            if (timeoutMs == 0 && looked) return false;
            waitMs = timeoutMs == 0 ? 0 : static_cast<int>(partialLeft);
        } else if (timeoutMs < 0) {
            waitMs = -1;
        } else {
            if (looked && Clock::now() >= deadline) return false;
            waitMs = msUntil(deadline);
        }
        looked = true;
        ReadInput(waitMs);
    }
}

void TTerminalConsole::Suspend() {
    if (suspended_) return;
    SetModes(false);
    def_prog_mode();
    endwin();
    suspended_ = true;
    gProgramMode = false;
}

void TTerminalConsole::Resume() {
    if (!suspended_) return;
    reset_prog_mode();
    suspended_ = false;
    gProgramMode = true;
    decoder_.Reset();
    // The window may have changed its size while another program had the terminal.
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && (ws.ws_row != LINES || ws.ws_col != COLS)) {
        gResized = 1;
    }
    Invalidate();
    shownCursorMode_ = -1;
    doupdate();
    SetModes(true);
}

void TTerminalConsole::Invalidate() {
    shownValid_ = false;
    if (!suspended_) clearok(curscr, TRUE);
}

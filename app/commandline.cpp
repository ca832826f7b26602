/*
 * Parses the arguments in one pass into an action and a list of files. A "+" argument is held in
 * pending until the next file name takes it, so a position applies to one file only. Help, version
 * and the first error end the pass at once, leaving later arguments unread.
 */
#include "app/commandline.h"

#include <charconv>
#include <string_view>

const char* const kUsageText =
    "Aufruf: tavio [+ZEILE[,SPALTE]] [--] [DATEI...]\n"
    "Bildschirm-Editor zum Schreiben und Beantworten von E-Mail und News.\n"
    "\n"
    "  +ZEILE[,SPALTE]  setzt den Cursor der folgenden Datei in diese Zeile (und Spalte)\n"
    "  --               alles Weitere sind Dateinamen, auch wenn sie mit - oder + beginnen\n"
    "  -h, --help       zeigt diese Hilfe\n"
    "  --version        zeigt die Version\n"
    "\n"
    "Jede Datei wird in einem eigenen Fenster geöffnet; im Programm zeigt F1 die Hilfe.\n"
    "Optionen und eigene Dateien liegen in $TAVIO_HOME, wenn gesetzt; sonst im Verzeichnis\n"
    "des Programms, wenn es dort gebaut wurde; sonst in $XDG_CONFIG_HOME/tavio\n"
    "(meist ~/.config/tavio).\n"
    "Wörterbuch, Übersetzungsliste und Hilfe: zuerst dort, dann in share/tavio unter dem\n"
    "Verzeichnis des Programms, dann in ../share/tavio.\n"
    "Rückgabewert: 0 nach normalem Ende, 2 bei falschem Aufruf, 128+N nach Signal N.\n"
    "\n"
    "Alt-Tasten kommen in xterm von selbst an; in tmux oder screen entscheidet das äußere\n"
    "Terminal, bei xterm die X-Ressource »XTerm*metaSendsEscape: true«.\n";

namespace {
// A decimal number of at most 9 digits; nullopt-like false for anything else.
bool ParseNumber(std::string_view text, uint32_t& value) {
    // Nine digits give at most 999999999, which fits in uint32_t.
    if (text.empty() || text.size() > 9) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requires the whole text to be used up, so "12x" is refused although its first digits parse.
    return ec == std::errc() && end == text.data() + text.size();
}

// "+LINE" or "+LINE,COL"; "+" and "+0" mean line 1 (news readers pass "+0" on a second edit).
bool ParsePosition(std::string_view arg, TStartFile& pos) {
    arg.remove_prefix(1);
    std::string_view line = arg, column;
    if (auto comma = arg.find(','); comma != std::string_view::npos) {
        line = arg.substr(0, comma);
        column = arg.substr(comma + 1);
    }
    uint32_t l = 0, c = 0;
    if (!line.empty() && !ParseNumber(line, l)) return false;
    if (!column.empty() && !ParseNumber(column, c)) return false;
    pos.Line = l == 0 ? 1 : l;
    pos.Column = c;
    return true;
}
}  // namespace

TCommandLine ParseCommandLine(std::span<const char* const> args) {
    TCommandLine result;
    TStartFile pending;
    bool optionsEnded = false;
    for (const char* a : args) {
        std::string_view arg = a ? a : "";
        if (!optionsEnded) {
            if (arg == "--") {
                // A position given before "--" stays pending and still applies to the next file.
                optionsEnded = true;
                continue;
            }
            if (arg == "--help" || arg == "-h") {
                result.Action = TStartAction::Help;
                return result;
            }
            if (arg == "--version") {
                result.Action = TStartAction::Version;
                return result;
            }
            if (arg.starts_with('+')) {
                if (!ParsePosition(arg, pending)) {
                    result.Action = TStartAction::BadUsage;
                    result.Error = "ungültige Position „" + std::string(arg) + "“";
                    return result;
                }
                continue;
            }
            // A lone "-" ends up here too and is refused as an unknown option.
            if (arg.starts_with('-')) {
                result.Action = TStartAction::BadUsage;
                result.Error = "unbekannte Option „" + std::string(arg) + "“";
                return result;
            }
        }
        pending.Path = std::string(arg);
        result.Files.push_back(pending);
        pending = TStartFile();
    }
    return result;
}

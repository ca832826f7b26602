/*
 * Keeps the framework's texts in code page 437 for lookup by id or month number. The first lookup
 * converts the whole UTF-8 list, and later ones return references into the same table.
 */
#include "tv/tvtexts.h"

#include <array>
#include <string_view>

#include "sys/cp437.h"

namespace {

// Entries stand in the order of TTvText, whose value is the index; inserting one here without its
// enumerator shifts the texts after it.
constexpr std::array<std::string_view, 34> kUtf8 = {
    "Warnung",
    "Fehler",
    "Information",
    "Bestätigung",
    "~J~a",
    "~N~ein",
    "O~K~",
    "Abbruch",
    "Ö~f~fnen",
    "~E~rsetzen",
    "~C~lear",
    "Hilfe",
    "~D~ateien",
    "Ungültiges Laufwerk oder Verzeichnis.",
    "Ungültiger Dateiname.",
    "Ungültiges Verzeichnis.",
    "Zu viele Dateien.",
    "Der Pfad ist zu lang.",
    "Ungültiges Zeichen in der Eingabe",
    "Verzeichnis",
    "<leer>",
    "Zeichen ohne Entsprechung im DOS-Zeichensatz wurden ersetzt",
    "Jan",
    "Feb",
    "Mär",
    "Apr",
    "Mai",
    "Jun",
    "Jul",
    "Aug",
    "Sep",
    "Okt",
    "Nov",
    "Dez",
};

struct TTable {
    std::array<std::string, kUtf8.size()> Texts;
    TTable() {
        for (size_t i = 0; i < kUtf8.size(); ++i) {
            // Every text here has a code page 437 form; a slip would show as a cut text.
            if (!Utf8ToCp437(kUtf8[i], Texts[i])) Texts[i] += '?';
        }
    }
};

const TTable& Table() {
    static const TTable table;
    return table;
}

}  // namespace

const std::string& TvText(TTvText id) { return Table().Texts[static_cast<size_t>(id)]; }

const std::string& MonthName(int month) {
    static const std::string unknown = "???";
    if (month < 1 || month > 12) return unknown;
    // MonthJan is 22, so month 3 reads entry 22 + 3 - 1 = 24, "Mär".
    return Table().Texts[static_cast<size_t>(TTvText::MonthJan) + static_cast<size_t>(month) - 1];
}

/*
 * Looks up fixed texts by enumerator. The table is turned into strings once, on the first call,
 * and callers get references that stay valid while the program runs; month names go through the
 * same lookup.
 */
#include "tv/tvtexts.h"

#include <array>
#include <string_view>

namespace {

// The order must match TTvText, since the enumerator is the index. Too few entries would still
// compile and leave empty texts at the end.
constexpr std::array<std::string_view, 36> kUtf8 = {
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
    "Zu diesem Thema gibt es keine Hilfe.",
    "\x03Nur Zahlen im Bereich von %d bis %d sind zugelassen",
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

}  // namespace

const std::string& TvText(TTvText id) {
    static const std::array<std::string, kUtf8.size()> texts = [] {
        std::array<std::string, kUtf8.size()> t;
        for (size_t i = 0; i < kUtf8.size(); ++i) t[i] = kUtf8[i];
        return t;
    }();
    return texts[static_cast<size_t>(id)];
}

const std::string& MonthName(int month) {
    static const std::string unknown = "???";
    if (month < 1 || month > 12) return unknown;
    // Counts on from MonthJan, index 24: month 3 gives 24 + 3 - 1 = 26, "Mär".
    return TvText(static_cast<TTvText>(static_cast<size_t>(TTvText::MonthJan) +
                                       static_cast<size_t>(month) - 1));
}

#include "app/childreports.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "app/texts.h"
#include "sys/cp437.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"

std::string ErrorReason(int errnoValue) {
    switch (errnoValue) {
        case ENOSPC:
            return Cp("Datenträger voll");
        case EDQUOT:
            return Cp("Speicherkontingent erschöpft");
        case EACCES:
        case EPERM:
            return Cp("Zugriff verweigert");
        case ENOENT:
            return Cp("Datei oder Verzeichnis nicht vorhanden");
        case ENOTDIR:
            return Cp("Ein Teil des Pfades ist kein Verzeichnis");
        case EISDIR:
            return Cp("Das Ziel ist ein Verzeichnis");
        case EROFS:
            return Cp("Datenträger ist schreibgeschützt");
        case EIO:
            return Cp("Ein-/Ausgabefehler");
        case ENXIO:
        case ENODEV:
            return Cp("Gerät nicht vorhanden oder ausgeschaltet");
        case EBUSY:
            return Cp("Gerät ist belegt");
        case EAGAIN:
            return Cp("Gerät nimmt im Moment nichts an");
        case EPIPE:
            return Cp("Der Empfänger liest nicht mehr");
        case ENOMEM:
            return Cp("Nicht genug Speicher");
        case EMFILE:
        case ENFILE:
            return Cp("Zu viele offene Dateien");
        case ETXTBSY:
            return Cp("Datei ist in Benutzung");
        case ENAMETOOLONG:
            return Cp("Name zu lang");
        case ELOOP:
            return Cp("Zu viele symbolische Verweise");
        default:
            break;
    }
    std::string shown;
    const char* system = std::strerror(errnoValue);
    return Cp("Fehler ") + std::to_string(errnoValue) + " (" +
           (Utf8ToCp437(system ? system : "", shown) ? shown : std::string("?")) + ")";
}

std::string EndReason(int status, bool bySignal) {
    if (bySignal) return Cp("wurde durch Signal ") + std::to_string(status - 128) + " beendet";
    return Cp("endete mit Status ") + std::to_string(status);
}

std::string ErrorLinesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        std::string shown;
        if (!Utf8ToCp437(line, shown)) shown = line;
        text += "\r" + shown;
    }
    return text;
}

uint16_t ReportInSizedBox(const std::string& text, uint16_t options) {
    TProgram* app = TProgram::Application;
    TPoint room{80, 25};
    if (app && app->DeskTop) room = app->DeskTop->Size;
    const int w = std::max(40, std::min(76, room.x));
    const int lines = static_cast<int>(LayoutText(text, w - 5, 1000).size());
    const int h = std::max(9, std::min(lines + 5, room.y));
    TRect r(0, 0, w, h);
    r.Move((room.x - w) / 2, (room.y - h) / 2);
    // Passed as an argument: a percent sign in a name or a program's output stays what it is.
    return MessageBoxRect(r, "%s", {text}, options);
}

bool EscPressedOrEnding(TProgram& app) {
    TEvent event;
    bool esc = false;
    while (app.Console().GetEvent(event, 0))
        if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) esc = true;
    return esc || app.Console().InputEnded();
}

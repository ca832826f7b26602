/*
 * Turns errno values, exit statuses and captured error output into German message text, and shows
 * such text in a box fitted to it. The text functions only build strings, which callers can join
 * before passing them to ReportInSizedBox. EscPressedOrEnding stands apart: it polls the console
 * so that long work can be stopped.
 */
#include "app/childreports.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "sys/cp437.h"
#include "tv/desktop.h"
#include "tv/filepath.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"

std::string ErrorReason(int errnoValue) {
    switch (errnoValue) {
        case ENOSPC:
            return std::string("Datenträger voll");
        case EDQUOT:
            return std::string("Speicherkontingent erschöpft");
        case EACCES:
        case EPERM:
            return std::string("Zugriff verweigert");
        case ENOENT:
            return std::string("Datei oder Verzeichnis nicht vorhanden");
        case ENOTDIR:
            return std::string("Ein Teil des Pfades ist kein Verzeichnis");
        case EISDIR:
            return std::string("Das Ziel ist ein Verzeichnis");
        case EROFS:
            return std::string("Datenträger ist schreibgeschützt");
        case EIO:
            return std::string("Ein-/Ausgabefehler");
        case ENXIO:
        case ENODEV:
            return std::string("Gerät nicht vorhanden oder ausgeschaltet");
        case EBUSY:
            return std::string("Gerät ist belegt");
        case EAGAIN:
            return std::string("Gerät nimmt im Moment nichts an");
        case EPIPE:
            return std::string("Der Empfänger liest nicht mehr");
        case ENOMEM:
            return std::string("Nicht genug Speicher");
        case EMFILE:
        case ENFILE:
            return std::string("Zu viele offene Dateien");
        case ETXTBSY:
            return std::string("Datei ist in Benutzung");
        case ENAMETOOLONG:
            return std::string("Name zu lang");
        case ELOOP:
            return std::string("Zu viele symbolische Verweise");
        default:
            break;
    }
    // Errors without a German text keep their number and add the system's own wording, passed
    // through DisplayName; a null result becomes an empty string.
    const char* system = std::strerror(errnoValue);
    return std::string("Fehler ") + std::to_string(errnoValue) + " (" +
           DisplayName(system ? system : "") + ")";
}

// A signal arrives as 128 + n, so status 137 with bySignal set is reported as signal 9.
std::string EndReason(int status, bool bySignal) {
    if (bySignal)
        return std::string("wurde durch Signal ") + std::to_string(status - 128) + " beendet";
    return std::string("endete mit Status ") + std::to_string(status);
}

std::string ErrorLinesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The separator comes before each line, so the result can be appended directly to a
        // heading; no lines give an empty string.
        text += "\r" + DisplayName(line);
    }
    return text;
}

uint16_t ReportInSizedBox(TProgram& app, const std::string& text, uint16_t options) {
    TPoint room{80, 25};
    if (app.DeskTop) room = app.DeskTop->Size;
    // On an 80 by 25 desktop w is 76 and the text is laid out 71 wide. Ten lines then give a
    // height of 15, placed at column 2, row 5. The minimum of 40 by 9 takes precedence over a
    // smaller desktop.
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
    // Reads until no event is left, without waiting, so an Esc queued behind other events is still
    // found.
    while (app.Console().GetEvent(event, 0))
        if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) esc = true;
    return esc || app.Console().InputEnded();
}

/*
 * Translates errno values into German messages in two independent ways. For device failures
 * ReportDeviceError maps the value with SystemErrorCode, finds the mount point of the path and
 * lets SystemError show a box. FileErrorReason shows nothing and returns a phrase for the caller's
 * own message. EIO is known to both, so one failure can bring a box and a reason.
 */
#include "app/syserror.h"

#include <cerrno>

#include "sys/files.h"
#include "tv/filepath.h"
#include "tv/msgbox.h"

// Code 15, which SystemError also knows, is not produced by any errno value here.
int SystemErrorCode(int errnoValue) {
    switch (errnoValue) {
        case ENOMEDIUM:
            return 2;
        case EIO:
            return 11;
        case ENXIO:
        case ENODEV:
            return 14;
        default:
            return -1;
    }
}

// The drive is named only for codes 2 and 11. An unknown code shows no box, yet the result is 1
// all the same.
uint16_t SystemError(int code, const std::string& drive) {
    const std::string shown = DisplayName(drive);
    switch (code) {
        case 2:
            MessageBox(std::string("Keine Diskette im Laufwerk ") + shown + ":",
                       mfError | mfOKButton);
            break;
        case 11:
            MessageBox(std::string("Lesefehler auf Laufwerk ") + shown + ":", mfError | mfOKButton);
            break;
        case 14:
            MessageBox(std::string("Fehler beim Zugriff auf externes Gerät."),
                       mfError | mfOKButton);
            break;
        case 15:
            MessageBox(std::string("Unzulässiges Laufwerk"), mfError | mfOKButton);
            break;
        default:
            break;
    }
    return 1;
}

void ReportDeviceError(int errnoValue, const std::string& path) {
    const int code = SystemErrorCode(errnoValue);
    // The mount point is looked up only for a device failure: EIO becomes 11 and names the drive,
    // while ENOENT becomes -1 and ends here.
    if (code >= 0) SystemError(code, MountPointOf(path));
}

std::string FileErrorReason(int errnoValue) {
    switch (errnoValue) {
        case EACCES:
        case EPERM:
            return std::string("Zugriff verweigert");
        case EROFS:
            return std::string("Datenträger schreibgeschützt");
        case ENOSPC:
            return std::string("Datenträger voll");
        case EDQUOT:
            return std::string("Kontingent erschöpft");
        case ENOENT:
            return std::string("Verzeichnis nicht vorhanden");
        case ENOTDIR:
            return std::string("ein Teil des Pfades ist kein Verzeichnis");
        case EISDIR:
            return std::string("das ist ein Verzeichnis");
        case ENAMETOOLONG:
            return std::string("Name zu lang");
        case ENOMEM:
            return std::string("nicht genügend Speicher");
        case EIO:
            return std::string("Ein-/Ausgabefehler");
        default:
            // The number keeps an unlisted error identifiable: EBUSY, 16 on Linux, reads
            // "Systemfehler 16".
            return std::string("Systemfehler ") + std::to_string(errnoValue);
    }
}

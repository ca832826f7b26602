#include "app/syserror.h"

#include <cerrno>

#include "app/texts.h"
#include "sys/cp437.h"
#include "sys/files.h"
#include "tv/msgbox.h"

bool FailSysErrors = false;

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

uint16_t SystemError(int code, const std::string& drive) {
    if (FailSysErrors) return 1;
    std::string shown;
    if (!Utf8ToCp437(drive, shown)) shown = drive;
    switch (code) {
        case 2:
            MessageBox(Cp("Keine Diskette im Laufwerk ") + shown + ":", mfError | mfOKButton);
            break;
        case 11:
            MessageBox(Cp("Lesefehler auf Laufwerk ") + shown + ":", mfError | mfOKButton);
            break;
        case 14:
            MessageBox(Cp("Fehler beim Zugriff auf externes Gerät."), mfError | mfOKButton);
            break;
        case 15:
            MessageBox(Cp("Unzulässiges Laufwerk"), mfError | mfOKButton);
            break;
        default:
            break;
    }
    return 1;
}

void ReportDeviceError(int errnoValue, const std::string& path) {
    const int code = SystemErrorCode(errnoValue);
    if (code >= 0) SystemError(code, MountPointOf(path));
}

std::string FileErrorReason(int errnoValue) {
    switch (errnoValue) {
        case EACCES:
        case EPERM:
            return Cp("Zugriff verweigert");
        case EROFS:
            return Cp("Datenträger schreibgeschützt");
        case ENOSPC:
            return Cp("Datenträger voll");
        case EDQUOT:
            return Cp("Kontingent erschöpft");
        case ENOENT:
            return Cp("Verzeichnis nicht vorhanden");
        case ENOTDIR:
            return Cp("ein Teil des Pfades ist kein Verzeichnis");
        case EISDIR:
            return Cp("ein Verzeichnis trägt diesen Namen");
        case ENAMETOOLONG:
            return Cp("Name zu lang");
        case ENOMEM:
            return Cp("nicht genügend Speicher");
        case EIO:
            return Cp("Ein-/Ausgabefehler");
        default:
            return Cp("Systemfehler ") + std::to_string(errnoValue);
    }
}

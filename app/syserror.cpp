#include "app/syserror.h"

#include <cerrno>

#include "sys/files.h"
#include "tv/filepath.h"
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
    if (code >= 0) SystemError(code, MountPointOf(path));
}

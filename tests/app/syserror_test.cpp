// Device failures get the system's German box about the drive; everything else is the failing
// operation's own error, and while printing no box stands in the way.
#include "app/syserror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/ui/uiharness.h"
#include "tv/types.h"

namespace {

TEST(SystemError, DeviceFailuresMapToTheirCodes) {
    struct Case {
        int err;
        int code;
    };
    // ENXIO and ENODEV share code 14. The result -1 means that the error is no device failure,
    // which includes errno 0.
    const Case cases[] = {{ENOMEDIUM, 2}, {EIO, 11},    {ENXIO, 14},  {ENODEV, 14},
                          {ENOENT, -1},   {EACCES, -1}, {ENOSPC, -1}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(SystemErrorCode(c.err), c.code) << c.err;
}

TEST(SystemError, ABoxNamesTheDriveOnlyForDeviceFailures) {
    TUiApp ui;
    struct Case {
        int err;
        const char* shown;  // nullptr: no box
    };
    const Case cases[] = {
        {EIO, "Lesefehler auf Laufwerk /:"},
        {ENOMEDIUM, "Keine Diskette im Laufwerk /:"},
        {ENODEV, "Fehler beim Zugriff auf externes"},
        {ENOENT, nullptr},
        {ENOSPC, nullptr},
    };
    for (const Case& c : cases) {
        // With a box the job waits for the Enter below, and without one it ends at once.
        ui.Run([&] { ReportDeviceError(c.err, "/"); });
        const std::string screen = ScreenText(ui);
        if (c.shown) {
            EXPECT_NE(screen.find(c.shown), std::string::npos) << c.err << "\n" << screen;
            ui.Key(kbEnter);
        }
        // All rounds share one program, so a box left open would take the keys of the next round.
        EXPECT_EQ(ScreenText(ui).find("Laufwerk"), std::string::npos) << c.err;
    }
}

}  // namespace

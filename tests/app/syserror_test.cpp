// Device failures map to the system's codes; everything else is the operation's own error.
#include "app/syserror.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemError, DeviceFailuresMapToTheirCodes) {
    struct Case {
        int err;
        int code;
    };
    const Case cases[] = {{ENOMEDIUM, 2}, {EIO, 11},    {ENXIO, 14},  {ENODEV, 14},
                          {ENOENT, -1},   {EACCES, -1}, {ENOSPC, -1}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(SystemErrorCode(c.err), c.code) << c.err;
}

TEST(SystemError, SwitchedOffWhilePrintingFailsAtOnceWithoutABox) {
    FailSysErrors = true;
    EXPECT_EQ(SystemError(11, "/"), 1);  // no program runs here: a box would not return
    FailSysErrors = false;
}

}  // namespace

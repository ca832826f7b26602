// German reports of device failures (a medium missing, a read fault, a device that does not
// answer), shown before the failing operation reports its own error.
#pragma once

#include <cstdint>
#include <string>

// The system's code for an errno value: 2 drive not ready, 11 read fault, 14 device access
// error; -1 for errors that are the operation's own business.
int SystemErrorCode(int errnoValue);

// Shows the German box for code (2, 11, 14, 15) about the drive (for Linux: the mount point
// holding the file). Returns 1: the operation fails and reports its own error afterwards.
uint16_t SystemError(int code, const std::string& drive);

// Reports a failed file operation's errno value when it is a device failure, about the drive
// holding path; any other value shows nothing.
void ReportDeviceError(int errnoValue, const std::string& path);

// Why a file operation failed, in German (code page 437), for messages that name the file.
std::string FileErrorReason(int errnoValue);

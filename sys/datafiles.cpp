/*
 * Builds the list of candidate directories and returns the first path in it that is a regular
 * file; a settings or executable directory that is not known is left out.
 */
#include "sys/datafiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "sys/programdir.h"

namespace {
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string ExecutableDir() {
    char buf[4096];
    // readlink adds no terminating zero, so the returned length sets the end of the string.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::vector<std::string> DataFileDirs(const std::string& settingsDir) {
    std::vector<std::string> dirs;
    if (!settingsDir.empty()) dirs.push_back(WithSlash(settingsDir));
    if (std::string exe = ExecutableDir(); !exe.empty()) {
        dirs.push_back(exe);
        dirs.push_back(exe + "../share/tavio/");
    }
    return dirs;
}

std::string FindDataFile(const std::string& name) {
    return FindDataFile(name, FindProgramDir(nullptr));
}

std::string FindDataFile(const std::string& name, const std::string& settingsDir) {
    // A name with a slash could lead out of the searched directories.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    for (const std::string& dir : DataFileDirs(settingsDir))
        if (IsRegularFile(dir + name)) return dir + name;
    return {};
}

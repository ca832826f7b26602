/*
 * Finds the program's directories in two steps: one reads the environment and the executable's
 * location into a plain record, the other derives the settings directory and the search list from
 * that record alone, without asking the system. FindDataFile then walks the list in order, so the
 * order in which it is built decides which copy of a file wins. The directories are joined to
 * names as they stand, which is why they must end in '/'.
 */
#include "sys/programdir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

TDirSources CurrentDirSources(const char* argv0) {
    TDirSources s;
    s.TavioHome = Env("TAVIO_HOME");
    s.XdgConfigHome = Env("XDG_CONFIG_HOME");
    s.Home = Env("HOME");
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    std::string exe;
    // readlink writes no terminating zero, so the length comes from n. Without /proc, argv0 made
    // absolute against the current directory stands in.
    if (n > 0) {
        exe.assign(buf.data(), static_cast<size_t>(n));
    } else if (argv0) {
        std::error_code ec;
        exe = std::filesystem::absolute(argv0, ec).string();
    }
    auto slash = exe.rfind('/');
    s.ExeDir = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    // "/usr/bin/x" gives "/usr/bin", but "/x" leaves an empty string, which means the root.
    if (s.ExeDir.empty()) s.ExeDir = "/";
    s.Installed = IsDirectory(WithSlash(s.ExeDir) + "../share/tavio");
    return s;
}

TProgramDirs ResolveProgramDirs(const TDirSources& s) {
    TProgramDirs dirs;
    const std::string exeDir = WithSlash(s.ExeDir);
    if (!s.TavioHome.empty()) {
        dirs.Settings = WithSlash(s.TavioHome);
    } else if (!s.Installed) {
        dirs.Settings = exeDir;
    } else if (!s.XdgConfigHome.empty() && s.XdgConfigHome.front() == '/') {
        // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
        dirs.Settings = WithSlash(s.XdgConfigHome) + "tavio/";
    } else if (!s.Home.empty()) {
        dirs.Settings = WithSlash(s.Home) + ".config/tavio/";
    } else {
        // No home at all (a daemon's environment): the settings stay beside the program's data.
        dirs.Settings = exeDir;
    }
    // Duplicates are dropped by comparing the strings: run from a build tree without TAVIO_HOME,
    // Settings equals exeDir and the list has two entries instead of three.
    for (const std::string& d : {dirs.Settings, exeDir, exeDir + "../share/tavio/"}) {
        bool known = false;
        for (const std::string& e : dirs.Data) known = known || e == d;
        if (!known) dirs.Data.push_back(d);
    }
    return dirs;
}

std::string FindDataFile(const TProgramDirs& dirs, const std::string& name) {
    for (const std::string& dir : dirs.Data) {
        std::string path = dir + name;
        // access also succeeds for a readable directory, hence the second test.
        if (::access(path.c_str(), R_OK) == 0 && !IsDirectory(path)) return path;
    }
    return {};
}

bool MakeDirectories(const std::string& dir) {
    if (dir.empty() || IsDirectory(dir)) return !dir.empty();
    std::string path;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading '/'. For "/a/b" the paths tried are "/a" and
        // then, when no further '/' is found, the whole "/a/b".
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty() || IsDirectory(path)) continue;
        // EEXIST is let through because another process may have just made the directory; if a
        // plain file has the name, the final check returns false.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return IsDirectory(dir);
}

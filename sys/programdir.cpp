#include "sys/programdir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

std::string FindProgramDir(const char* argv0) {
    std::string dir;
    if (const char* home = std::getenv("TAVIO_HOME"); home && *home) {
        dir = home;
    } else {
        std::vector<char> buf(4096);
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
        std::string exe;
        if (n > 0) {
            exe.assign(buf.data(), static_cast<size_t>(n));
        } else if (argv0) {
            std::error_code ec;
            exe = std::filesystem::absolute(argv0, ec).string();
        }
        auto slash = exe.rfind('/');
        dir = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    }
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

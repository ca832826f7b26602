/*
 * Joins the name to each candidate directory in turn and lets stat decide, so the first regular
 * file wins. An unknown executable directory is an empty string and is skipped.
 */
#include "sys/shippeddata.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

std::string ExecutableDir() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    // readlink adds no terminating zero; n gives the length.
    std::string exe(buf.data(), static_cast<size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

std::string FindShippedFile(const std::string& settingsDir, const std::string& name) {
    for (const std::string& dir : {settingsDir, ExecutableDir()}) {
        if (dir.empty()) continue;
        std::string path = dir.back() == '/' ? dir + name : dir + "/" + name;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return {};
}

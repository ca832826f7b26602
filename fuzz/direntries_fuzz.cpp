// Any names (the input split at NUL bytes, without '/') as files of a directory, the first piece
// the wildcard: the listing holds ".." first and each file it shows once, and every entry gets
// its information line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tv/direntries.h"

namespace {
const std::string& Dir() {
    static const std::string dir = "/tmp/tavio-fuzz-dir-" + std::to_string(::getpid()) + "/";
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size && pieces.size() <= 9; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else if (data[i] != '/')
            pieces.back() += static_cast<char>(data[i]);
    }
    // Made and removed by every input: the fuzzer may end the process without exit handlers.
    ::mkdir(Dir().c_str(), 0700);
    const std::string wildCard = pieces[0];
    std::set<std::string> names;
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& name = pieces[i];
        if (name.empty() || name.size() > 200 || name == "." || name == "..") continue;
        const std::string path = Dir() + name;
        if (i % 3 == 0 ? ::mkdir(path.c_str(), 0700) == 0
                       : (::close(::creat(path.c_str(), 0600)), true))
            names.insert(name);
    }
    std::vector<TFileEntry> entries;
    if (ReadDirectory(Dir(), wildCard, entries, 100) != TDirStatus::Ok) __builtin_trap();
    if (entries.empty() || entries[0].Name != "..") __builtin_trap();
    std::set<std::string> seen;
    for (TFileEntry& e : entries) {
        if (!seen.insert(e.Name).second) __builtin_trap();
        if (e.Name != ".." && !names.count(e.Name)) __builtin_trap();
        if (StatEntry(Dir(), e) && FileInfoLine(e).empty()) __builtin_trap();
    }
    for (const std::string& name : names) {
        const std::string path = Dir() + name;
        if (::unlink(path.c_str()) != 0) ::rmdir(path.c_str());
    }
    ::rmdir(Dir().c_str());
    return 0;
}

/*
 * Probes for an unused name first, because rename would silently replace an existing file.
 */
#include "mailtools/damagedfile.h"

#include <unistd.h>

#include <cstdio>

std::string SetAsideDamagedFile(const std::string& path) {
    std::string name = path + ".defekt";
    for (int i = 1; ::access(name.c_str(), F_OK) == 0; ++i) {
        // The last name tried ends in 999.
        if (i > 999) return {};
        name = path + ".defekt." + std::to_string(i);
    }
    return std::rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
}

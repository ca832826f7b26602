/*
 * Takes the kernel's own estimate from /proc/meminfo, converted from kB to bytes, and falls back
 * to sysinfo's free RAM, which leaves out reclaimable cache. Returns 0 when both fail.
 */
#include "sys/memory.h"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>

uint64_t AvailableMemory() {
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            unsigned long long kb = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
                std::fclose(f);
                return static_cast<uint64_t>(kb) * 1024;
            }
        }
        std::fclose(f);
    }
    struct sysinfo si;
    if (sysinfo(&si) == 0) return static_cast<uint64_t>(si.freeram) * si.mem_unit;
    return 0;
}

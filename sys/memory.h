// How much memory the program may still take.
#pragma once

#include <cstdint>
#include <functional>

// Bytes available for new allocations (MemAvailable of /proc/meminfo, else sysinfo).
uint64_t AvailableMemory();

using TMemorySource = std::function<uint64_t()>;

// Whether byte loops compare sixteen bytes at a time. Every such loop keeps its byte-by-byte
// form beside the wide one; a build with TAVIO_PORTABLE_BYTES runs that form alone, so the tests
// cover what a processor without SSE2 runs.
#pragma once

#if defined(__SSE2__) && !defined(TAVIO_PORTABLE_BYTES)
#define TAVIO_SSE2 1
#include <emmintrin.h>
#else
#define TAVIO_SSE2 0
#endif

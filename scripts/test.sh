#!/usr/bin/env bash
# Builds everything and runs all tests: once as built for use, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Also checks the formatting and that a Release build compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

bash scripts/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIO_SANITIZE=ON \
  -DTAVIO_WERROR=ON -DTAVIO_BENCH=OFF -DTAVIO_E2E=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")

# Packagers build Release: it must compile without warnings too.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIO_WERROR=ON \
  -DTAVIO_TESTS=OFF >/dev/null
cmake --build build-release -j "$jobs"

# The readers of outside bytes, fuzzed for a short while on their seed corpora.
bash scripts/fuzz.sh 20

#!/usr/bin/env bash
# Builds everything and runs all tests: once as built for use, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Also checks the formatting, that a Release build compiles, and runs
# the fuzz targets for a short while. Prints how long each stage took at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# Paths inside the tree are hashed relative to it, so every clone and build directory shares
# the compiler cache.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true

stages=()
stage_start=$SECONDS
stage() {
  stages+=("$(printf '%-34s %5d s' "$1" $((SECONDS - stage_start)))")
  stage_start=$SECONDS
}
report() {
  echo "== Zeiten der Stufen"
  printf '%s\n' "${stages[@]}"
}
trap report EXIT

bash scripts/check-format.sh
stage "Formatprüfung"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
stage "Bau (RelWithDebInfo)"
(cd build && ctest --output-on-failure -j "$jobs")
stage "Tests"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIO_SANITIZE=ON \
  -DTAVIO_WERROR=ON -DTAVIO_BENCH=OFF -DTAVIO_E2E=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
stage "Bau mit ASan und UBSan"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")
stage "Tests mit ASan und UBSan"

# Packagers build Release: it must compile without warnings too.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIO_WERROR=ON \
  -DTAVIO_TESTS=OFF >/dev/null
cmake --build build-release -j "$jobs"
stage "Bau (Release)"

# The byte loops as a processor without SSE2 runs them, under the tests of the layers that
# have such loops.
cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIO_PORTABLE_BYTES=ON \
  -DTAVIO_WERROR=ON -DTAVIO_BENCH=OFF -DTAVIO_E2E=OFF >/dev/null
cmake --build build-portable -j "$jobs" --target tavio_sys_tests tavio_editor_tests
build-portable/tests/sys/tavio_sys_tests --gtest_brief=1
build-portable/tests/editor/tavio_editor_tests --gtest_brief=1
stage "Tests ohne SSE2"

# The readers of outside bytes, fuzzed for a short while on their seed corpora.
bash scripts/fuzz.sh 20
stage "Fuzzing"

#!/usr/bin/env bash
# Builds the editor and starts it on the sample reply message (or on the files given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tavio
if [ $# -eq 0 ]; then
  mkdir -p build/sample
  cp samples/antwort.txt build/sample/antwort.txt
  set -- build/sample/antwort.txt
fi
exec ./build/tavio "$@"

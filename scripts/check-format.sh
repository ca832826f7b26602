#!/usr/bin/env bash
# Lists the C++ files that do not match .clang-format and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
# One clang-format run over all files; its warnings name each file that differs.
bad=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: \(warning\|error\): .*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "Nicht nach .clang-format formatiert (clang-format -i DATEI):"
  echo "$bad"
  exit 1
fi

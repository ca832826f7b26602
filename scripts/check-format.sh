#!/usr/bin/env bash
# Lists the C++ files that do not match .clang-format and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(git ls-files '*.cpp' '*.h' | while read -r f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$bad" ]; then
  echo "Nicht nach .clang-format formatiert (clang-format -i DATEI):"
  echo "$bad"
  exit 1
fi

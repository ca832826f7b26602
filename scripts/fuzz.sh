#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz) and runs each on its seed corpus for a while.
#   scripts/fuzz.sh [SECONDS [TOTAL]]   seconds per target, 30 unless given; but all targets
#                                       together at most TOTAL seconds (300 unless given)
# Fails when a target finds a crash, a leak or a sanitizer report; what it found is left in
# build-fuzz/findings/TARGET/. New inputs that reach new code stay in build-fuzz/corpus/TARGET/,
# not in the committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
total=${2:-300}
command -v clang++ >/dev/null || { echo "clang++ fehlt (apt-get install clang)" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIO_FUZZ=ON -DTAVIO_TESTS=OFF -DTAVIO_BENCH=OFF -DTAVIO_E2E=OFF -DTAVIO_WERROR=ON >/dev/null
mapfile -t targets < build-fuzz/fuzz-targets.txt
# Each new target would otherwise make every run longer: the targets share the total time.
count=0
for t in "${targets[@]}"; do [ -n "$t" ] && count=$((count + 1)); done
if [ "$count" -gt 0 ] && [ $((seconds * count)) -gt "$total" ]; then
  seconds=$((total / count))
  [ "$seconds" -ge 5 ] || seconds=5
fi
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" tavio-wob tavio-uebers tavio_help

# Seeds made by the build, never committed: the help file, and a small dictionary from the first
# words of the German list (or of the help source when the list is missing).
mkdir -p build-fuzz/seeds/helpfile build-fuzz/seeds/dictionary
cp build-fuzz/share/tavio/tavio15.hlp build-fuzz/seeds/helpfile/
words=/usr/share/dict/ngerman
[ -r "$words" ] || words=help/tavio.hilfe
head -n 400 "$words" | tr -cs '[:alpha:]\n' '\n' | grep . >build-fuzz/seeds/words.txt
build-fuzz/tavio-wob build-fuzz/seeds/words.txt build-fuzz/seeds/dictionary/small.wob
# And a piece of the German-English list with the word list made of it, when the list is there.
mkdir -p build-fuzz/seeds/translationlist build-fuzz/seeds/translation
if [ -r /usr/share/trans/de-en ]; then
  head -n 60 /usr/share/trans/de-en >build-fuzz/seeds/translationlist/de-en
  build-fuzz/tavio-uebers build-fuzz/seeds/translationlist/de-en build-fuzz/seeds/uebers.txt
  { echo haus; cat build-fuzz/seeds/uebers.txt; } >build-fuzz/seeds/translation/uebers
fi

status=0
for t in "${targets[@]}"; do
  [ -n "$t" ] || continue
  corpus=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  mkdir -p "$corpus" "$findings" build-fuzz/seeds/"$t"
  seeds=(build-fuzz/seeds/"$t")
  [ -d fuzz/corpus/"$t" ] && seeds+=(fuzz/corpus/"$t")
  echo "== $t: $seconds s"
  # A smaller quarantine keeps the fuzzer in memory it has touched, several times faster.
  if ! ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" \
    2>"build-fuzz/fuzz-$t.log"; then
    echo "$t: Fehler gefunden, siehe build-fuzz/fuzz-$t.log und $findings/" >&2
    tail -n 40 "build-fuzz/fuzz-$t.log" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/fuzz-$t.log" || true
done
exit $status

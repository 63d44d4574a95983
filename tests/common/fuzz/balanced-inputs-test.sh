#!/usr/bin/env bash
# balanced-inputs-test.sh <build-dir> <lsan-suppressions>
# Every fuzz target frees within an input what the input allocated: each
# seed of each target (its corpus and the seeds the build made) runs several
# times in a row, and its runs after the first must leave nothing behind
# (kept-by-runs.awk says what counts; the first run may fill caches that
# later inputs share), and distinct inputs made from the seeds must not keep
# blocks one after another. An input that leaves something behind (steps
# for after the event never run, objects that pile up, a container appended
# to, a cache that keeps every new value) grows the process input after
# input, and the fuzzer takes each such input for a leak and searches the
# whole heap after it, which costs more than the input itself.
set -u
build=$1
suppressions=$2
dir=$build/fuzz-targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/targets.sh"

checked=0
failed=0
# Distinct inputs made from each seed.
distinct=5
for note in "$dir"/*.corpus; do
  [ -e "$note" ] && read_target "$note" || continue
  # Each seed three times in a row, the first 60 times, whatever the
  # seeds: a container appended on every input grows only when it runs out
  # of room, and a QHash that gains an entry an input first does so at its
  # 49th entry (its storage of 48 entries full), then at 64. A few seeds
  # run a few times each never reach that while watched.
  seeds=()
  for from in "${seed_dirs[@]}"; do
    for seed in "$from"/*; do
      [ -f "$seed" ] && [ "$(basename "$seed")" != made ] || continue
      times=3
      [ ${#seeds[@]} -eq 0 ] && times=60
      for ((i = 0; i < times; i++)); do
        seeds+=("$seed")
      done
    done
  done
  [ ${#seeds[@]} -gt 0 ] || continue
  # Then distinct inputs made from each seed of up to 64 KiB (from the
  # smallest when none is so small), the same content once: each a copy
  # with every 16th byte changed, from a place and by an amount of its own.
  # A cache keyed by what an input holds (a value, a name) gains entries
  # with each new input, which no seed run again shows; the few changed
  # bytes leave most copies on the seed's path.
  series=$work/series/$name
  mkdir -p "$series"
  python3 - "$series" "$distinct" "${seeds[@]}" <<'MAKE' || exit 1
import os, sys
series, count = sys.argv[1], int(sys.argv[2])
seeds = {}
for seed in sys.argv[3:]:
    data = open(seed, "rb").read()
    if data and data not in seeds:
        seeds[data] = os.path.basename(seed)
small = [data for data in seeds if len(data) <= 65536] or sorted(seeds, key=len)[:1]
for k, data in enumerate(small):
    for j in range(1, count + 1):
        copy = bytearray(data)
        for at in range(8 + j % 16, len(copy), 16):
            copy[at] = (copy[at] + j) % 256
        with open(os.path.join(series, "%d-%s~%d" % (k, seeds[data], j)), "wb") as f:
            f.write(copy)
MAKE
  seeds+=("$series"/*)
  # libFuzzer runs the files given in order, one input each, and with
  # -trace_malloc=1 writes a line for every block allocated or freed within
  # an input.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen \
    "$dir/$name" -trace_malloc=1 ${max_len:+-max_len=$max_len} "${flags[@]}" "${seeds[@]}" \
    >"$work/$name.log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    echo "$name: failed (exit $status)"
    tail -n 20 "$work/$name.log"
    failed=1
    continue
  fi
  unbalanced=$(awk -v name="$name" -f "$(dirname "$0")/kept-by-runs.awk" "$work/$name.log")
  if [ -n "$unbalanced" ]; then
    echo "$unbalanced"
    failed=1
  fi
  checked=$((checked + 1))
done

if [ $checked -eq 0 ]; then
  echo "no fuzz targets with seeds in $dir" >&2
  exit 1
fi
exit $failed

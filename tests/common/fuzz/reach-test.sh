#!/usr/bin/env bash
# reach-test.sh <build-dir> <src-dir>
# Every reader of outside input in the sources is marked, and every marked
# one is reached by some fuzz target from its seeds alone
# (marked-readers.py, with the list of functions that use a way bytes come
# in and read no outside input, not-readers.txt): each target runs every
# seed once (its corpus and the seeds the build made) and reports the
# functions that ran; a marked reader no target ran fails the test, so a
# seed that stops reaching its reader (the input's format changed, a seed
# went stale) is seen at once, not after the fuzzer happened to find the
# way again.
set -u
build=$1
src=$2
dir=$build/fuzz-targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/targets.sh"

ran=0
for note in "$dir"/*.corpus; do
  [ -e "$note" ] && read_target "$note" || continue
  # -runs=0 runs the seeds and nothing more; the report lists every
  # function with the number of times its entry ran. Without inline frames
  # each line names the function itself, not a function inlined at its
  # start (which would stand for every caller it was inlined into).
  ASAN_OPTIONS=detect_leaks=0:symbolize_inline_frames=0 QT_QPA_PLATFORM=offscreen \
    "$dir/$name" -runs=0 -print_coverage=1 ${max_len:+-max_len=$max_len} "${flags[@]}" "${seed_dirs[@]}" \
    >"$work/$name.log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    echo "$name: failed on its seeds (exit $status)"
    tail -n 20 "$work/$name.log"
    exit 1
  fi
  # "COVERED_FUNC: hits: N edges: a/b name(args) file:line", and the
  # functions linked that did not run, "UNCOVERED_FUNC: hits: 0 ...".
  grep -E '^(UN)?COVERED_FUNC: hits: ' "$work/$name.log" >>"$work/report"
  ran=$((ran + 1))
done
if [ $ran -eq 0 ]; then
  echo "no fuzz targets with seeds in $dir" >&2
  exit 1
fi

python3 "$(dirname "$0")/marked-readers.py" "$src" "$work/report" "$(dirname "$0")/not-readers.txt"

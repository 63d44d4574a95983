#!/usr/bin/env bash
# reach-test.sh <build-dir> <readers-file>
# Every reader the readers file names is reached by some fuzz target from
# its seeds alone: each target runs every seed once (its corpus and the
# seeds the build made) and reports the functions that ran; a reader no
# target ran fails the test, so a seed that stops reaching its reader (the
# input's format changed, a seed went stale) is seen at once, not after
# the fuzzer happened to find the way again.
set -u
build=$1
readers=$2
dir=$build/fuzz-targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/targets.sh"

ran=0
for note in "$dir"/*.corpus; do
  [ -e "$note" ] && read_target "$note" || continue
  # -runs=0 runs the seeds and nothing more; the report lists every
  # function with the number of times it ran.
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    "$dir/$name" -runs=0 -print_coverage=1 ${max_len:+-max_len=$max_len} "${flags[@]}" "${seed_dirs[@]}" \
    >"$work/$name.log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    echo "$name: failed on its seeds (exit $status)"
    tail -n 20 "$work/$name.log"
    exit 1
  fi
  # "COVERED_FUNC: hits: N edges: a/b name(args) file:line"
  grep '^COVERED_FUNC: hits: [1-9]' "$work/$name.log" >>"$work/reached"
  ran=$((ran + 1))
done
if [ $ran -eq 0 ]; then
  echo "no fuzz targets with seeds in $dir" >&2
  exit 1
fi

missed=0
while IFS= read -r reader; do
  case "$reader" in '' | '#'*) continue ;; esac
  if ! grep -qF -- " $reader(" "$work/reached"; then
    echo "no fuzz target reaches $reader from its seeds"
    missed=1
  fi
done <"$readers"
exit $missed

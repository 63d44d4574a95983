#!/usr/bin/env bash
# Runs every libFuzzer target built in <build>/fuzz-targets with a fixed seed.
#   scripts/run-fuzz.sh <build-dir> <seconds> [--each] [log-file]
# <seconds> is the total shared equally among the targets, or with --each
# the time of every target. Each target works on a copy of its seed corpus
# and of the seeds the build made for it, in a temporary folder, so no new
# inputs land in the repository; it is given its own longest input (the note
# <target>.corpus: corpus folder, made seeds folder, max_len, and the
# libFuzzer flags of its own, one a line).
# Crash, leak and time-out inputs are kept in <build-dir>/fuzz-artifacts. A
# target whose inputs leave blocks behind so often that libFuzzer gives up
# its leak check fails too. All
# output goes to the log (default <build-dir>/fuzz.log); a failure fails the
# run and shows the log's end. For each target one line tells its speed and
# reach at the end of its run: executions per second, libFuzzer's coverage
# (cov: edges, ft: features) and the number of inputs run.
# FUZZ_TARGETS="a b" runs only those targets. FUZZ_JOBS=n runs n targets at
# a time (default 1), each still for its full time: libFuzzer keeps to one
# processor, so on a machine of n cores the step takes an n-th of the time
# and no target fuzzes less.
set -u
build=$1
seconds=$2
shift 2
each=0
if [ "${1:-}" = "--each" ]; then
  each=1
  shift
fi
log=${1:-$build/fuzz.log}
dir=$build/fuzz-targets
root=$(cd "$(dirname "$0")/.." && pwd)

targets=()
for note in "$dir"/*.corpus; do
  [ -e "$note" ] || continue
  name=$(basename "$note" .corpus)
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then
    continue
  fi
  [ -x "$dir/$name" ] && targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $dir" >&2
  exit 1
fi

share=$seconds
[ $each -eq 1 ] || share=$((seconds / ${#targets[@]}))
[ "$share" -ge 1 ] || share=1

mkdir -p "$(dirname "$log")" "$build/fuzz-artifacts"
: >"$log"
jobs=${FUZZ_JOBS:-1}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || jobs=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target's run: its output in $work/<name>.log, its exit status in
# $work/<name>.status.
fuzz_one() {
  local name=$1 corpus seeds made max_len flags from
  corpus=$(mktemp -d -p "$work")
  seeds=$(sed -n 1p "$dir/$name.corpus")
  made=$(sed -n 2p "$dir/$name.corpus")
  max_len=$(sed -n 3p "$dir/$name.corpus")
  read -r -a flags <<<"$(sed -n 4p "$dir/$name.corpus")"
  for from in "$seeds" "$made"; do
    [ -n "$from" ] && [ -d "$from" ] && cp -r "$from"/. "$corpus"/
  done
  rm -f "$corpus/made"
  echo "=== $name: ${share} s, max_len ${max_len:-default}, ${flags[*]:+flags ${flags[*]}, }seeds from $seeds $made" >"$work/$name.log"
  # Leaks fail the run as crashes do; the suppressions are the tests' own
  # (allocations of libraries below JACK), which no fuzz target reaches.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen \
    "$dir/$name" -max_total_time="$share" -seed=1 -timeout=60 ${max_len:+-max_len=$max_len} "${flags[@]}" \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$corpus" >>"$work/$name.log" 2>&1
  echo $? >"$work/$name.status"
  rm -rf "$corpus"
}

running=0
for name in "${targets[@]}"; do
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
wait

# The log and the summary lines keep the targets' order, however the runs
# interleaved.
failed=()
for name in "${targets[@]}"; do
  status=$(cat "$work/$name.status" 2>/dev/null || echo 1)
  cat "$work/$name.log" >>"$log"
  # libFuzzer's last status line: "#<runs> DONE cov: <n> ft: <n> ... exec/s: <n> ..."
  done_line=$(grep -E '^#[0-9]+[[:space:]]' "$work/$name.log" | tail -n 1)
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    echo "=== $name FAILED (exit $status)" >>"$log"
  elif grep -q "libFuzzer disabled leak detection" "$work/$name.log"; then
    # libFuzzer stops looking for leaks after a thousand inputs that left
    # blocks behind, and the run would pass with its leak check off.
    failed+=("$name")
    echo "=== $name FAILED (its inputs leave blocks behind: the leak check was given up)" >>"$log"
  else
    figure() { sed -nE "s#.*[[:space:]]$1:[[:space:]]*([0-9]+).*#\1#p" <<<"$done_line"; }
    runs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$done_line")
    echo "$name: exec/s ${done_line:+$(figure exec/s)} cov ${done_line:+$(figure cov)} ft ${done_line:+$(figure ft)} runs ${runs:-?} (${share} s)"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  # The end of each failed target's own output: the log's end is the last
  # target's, which may have passed.
  for name in "${failed[@]}"; do
    echo "=== the end of $name's output:"
    grep -v '^"' "$work/$name.log" | tail -n 40
  done
  echo "fuzz targets failed: ${failed[*]} (log: $log)" >&2
  exit 1
fi

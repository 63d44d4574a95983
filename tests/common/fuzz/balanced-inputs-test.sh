#!/usr/bin/env bash
# balanced-inputs-test.sh <build-dir> <lsan-suppressions>
# Every fuzz target frees within an input what the input allocated: each
# seed of each target (its corpus and the seeds the build made) runs three
# times in a row, and the second and third runs must not both keep blocks,
# nor both keep bytes (the first may fill caches that later inputs share). An
# input that leaves something behind (steps for after the event never run,
# objects that pile up) grows the process input after input, and the fuzzer
# takes each such input for a leak and searches the whole heap after it,
# which costs more than the input itself.
set -u
build=$1
suppressions=$2
dir=$build/fuzz-targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/targets.sh"

checked=0
failed=0
for note in "$dir"/*.corpus; do
  [ -e "$note" ] && read_target "$note" || continue
  seeds=()
  for from in "${seed_dirs[@]}"; do
    for seed in "$from"/*; do
      [ -f "$seed" ] && [ "$(basename "$seed")" != made ] && seeds+=("$seed" "$seed" "$seed")
    done
  done
  [ ${#seeds[@]} -gt 0 ] || continue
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
  # A seed leaves something behind when both its second and its third run
  # keep blocks, or both keep bytes: what piles up does so every time. A
  # buffer that grows by being made anew, larger, every input frees as many
  # blocks as it allocates and shows only in the bytes. A block's size is
  # known from its allocation in the log (libFuzzer writes no size for a
  # free); a block freed that no traced input allocated counts no bytes,
  # which can only make a run look as if it kept more. A block that a timer
  # of the editor happens to make or free during one run (the machine is
  # busy, a look at the settings falls due) is no growth and is let pass.
  unbalanced=$(awk '
    /^Running: / {
      run++; file[run] = substr($0, 10)
      allocated[run] = 0; freed[run] = 0; kept[run] = 0; next
    }
    # "MALLOC[n] <address> <size>", "FREE[n] <address>"
    /^MALLOC\[/ { allocated[run]++; size[$2] = $3; kept[run] += $3; next }
    /^FREE\[/ {
      freed[run]++
      if ($2 in size) { kept[run] -= size[$2]; delete size[$2] }
    }
    END {
      for (r = 3; r <= run; r += 3) {
        if (allocated[r - 1] > freed[r - 1] && allocated[r] > freed[r])
          printf "%s: runs 2 and 3 of %s keep %d and %d blocks\n", name, file[r], allocated[r - 1] - freed[r - 1], allocated[r] - freed[r]
        else if (kept[r - 1] > 0 && kept[r] > 0)
          printf "%s: runs 2 and 3 of %s keep %d and %d bytes\n", name, file[r], kept[r - 1], kept[r]
      }
    }' name="$name" "$work/$name.log")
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

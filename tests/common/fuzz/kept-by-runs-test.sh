#!/usr/bin/env bash
# The reading of a fuzz target's traced allocations (kept-by-runs.awk) on
# logs made here as libFuzzer writes them: seeds whose runs leave nothing
# behind pass, and each way of leaving something behind is named.
#   kept-by-runs-test.sh <kept-by-runs.awk>
set -u
awk_file=${1:?usage: kept-by-runs-test.sh <kept-by-runs.awk>}
failures=0

# The log of one input: what every input of the harness allocates and frees
# again, with the blocks given made (+address:size) and freed (-address).
input() {
  local n=0 word
  echo "MALLOC[$((n++))] 0x1000 200"
  for word in "$@"; do
    case $word in
    +*) word=${word#+} && echo "MALLOC[$((n++))] ${word%%:*} ${word#*:}" ;;
    -*) echo "FREE[$((n++))] ${word#-}" ;;
    esac
  done
  echo "FREE[$n] 0x1000"
}

# Two seeds, the first eight times and the second three times in a row,
# then five distinct copies of each, run once, as balanced-inputs-test.sh
# runs them. extra <k> <copy> prints the blocks input k (from 1) makes and
# frees besides; copy is the copy's number, 0 for a seed. The very first
# input fills a cache that later inputs share, and libFuzzer, seeing it keep
# a block, runs it again at once to look for a leak: the first run holds two
# inputs.
seeds() {
  local k=0 file times i
  for file in first second; do
    times=3
    [ $file = first ] && times=8
    for ((i = 0; i < times; i++)); do
      k=$((k + 1))
      echo "Running: /corpus/$file"
      if [ $k -eq 1 ]; then
        # shellcheck disable=SC2046
        input +0x5000:500 $(extra $k 0)
        k=$((k + 1))
      fi
      # shellcheck disable=SC2046
      input $(extra $k 0)
    done
  done
  for file in first second; do
    for ((i = 1; i <= 5; i++)); do
      k=$((k + 1))
      echo "Running: /series/$file~$i"
      # shellcheck disable=SC2046
      input $(extra $k $i)
    done
  done
}

# A vector of 16 bytes appended on every input: it grows only when it runs
# out of room, to twice its size, freeing the block before.
vector_grows() {
  local k=$1 capacity=0 size=0 made=0 i
  for ((i = 1; i <= k; i++)); do
    size=$((size + 16))
    [ $size -le $capacity ] && continue
    capacity=$((capacity ? 2 * capacity : 16))
    [ $i -eq $k ] && echo "+0x$((2000 + i)):$capacity" && [ $made -gt 0 ] && echo "-0x$((2000 + made))"
    made=$i
  done
}

# name | the extra blocks of input k, as a function body | what the check
# must say (empty: it must pass)
cases=(
  'every input frees what it allocated|:|'
  'a vector of 16 bytes appended on every input|vector_grows "$1"|run 2 of /corpus/first keeps 32 bytes in a block made larger'
  'a block kept by each run|echo "+0x$((3000 + $1)):48"|runs 2 and 3 of /corpus/first keep 1 and 1 blocks'
  'a buffer made anew, larger, by each input|echo "+0x$((3000 + $1)):$((64 * $1))"; [ "$1" -gt 1 ] && echo "-0x$((2999 + $1))"|runs 2 and 3 of /corpus/first keep 64 and 64 bytes'
  'a timer that makes a block during one run|[ "$1" -eq 10 ] && echo "+0x4000:96"|'
  'a timer that frees a block an earlier input made|[ "$1" -eq 2 ] && echo "+0x4000:96"; [ "$1" -eq 5 ] && echo "-0x4000"|'
  'a timer that puts a block of the same size in place of one an earlier input made|[ "$1" -eq 2 ] && echo "+0x4000:96"; [ "$1" -eq 5 ] && echo "-0x4000 +0x4001:96"|'
  'a text kept for every new value an input brings|[ "$2" -gt 0 ] && echo "+0x$((6000 + $1)):24"|8 of its distinct inputs keep blocks, /series/first~2 (1)'
  'texts kept for new values in three copies|[[ " 14 15 20 " == *" $1 "* ]] && echo "+0x$((6000 + $1)):24 +0x$((7000 + $1)):24"|3 of its distinct inputs keep blocks, /series/first~2 (2)'
  'a bounded cache filled by the first copy of each seed, on a path of its own|[ "$2" -eq 1 ] && echo "+0x$((6000 + $1)):4096"|'
  'bounded caches filled on two new paths later in the series|[[ " 15 21 " == *" $1 "* ]] && echo "+0x$((6000 + $1)):512"|'
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for c in "${cases[@]}"; do
  IFS='|' read -r name body expected <<<"$c"
  eval "extra() { $body; }"
  seeds >"$work/log"
  out=$(awk -v name=target -f "$awk_file" "$work/log")
  if [ -z "$expected" ] && [ -n "$out" ]; then
    echo "FAIL: $name: refused:"
    echo "$out"
    failures=$((failures + 1))
  elif [ -n "$expected" ] && ! grep -qF -- "target: $expected" <<<"$out"; then
    echo "FAIL: $name: the report lacks"
    echo "  target: $expected"
    echo "it said:"
    echo "${out:-(nothing)}"
    failures=$((failures + 1))
  fi
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all ${#cases[@]} cases read as they should"

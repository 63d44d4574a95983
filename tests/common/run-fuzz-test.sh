#!/usr/bin/env bash
# run-fuzz-test.sh <scripts/run-fuzz.sh>
# The fuzz step with targets run side by side: every target still gets its
# full time, a failing one fails the step whichever runs beside it, and the
# log and the summary keep the targets' order.
set -u
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/fuzz-targets" "$work/seeds"
# A stand-in target: it notes the time it was given, takes a moment (so the
# runs overlap) and ends as its name says.
for name in a_fuzz b_fuzz c_fuzz; do
  printf '%s\n' "$work/seeds" "" 64 "" >"$work/fuzz-targets/$name.corpus"
  cat >"$work/fuzz-targets/$name" <<'T'
#!/usr/bin/env bash
name=$(basename "$0")
for arg in "$@"; do
  case $arg in -max_total_time=*) echo "$name given ${arg#*=}" ;; esac
done
sleep 1
case $name in
  b_*) echo "b broke"; exit 3 ;;
  *) echo "#7 DONE cov: 5 ft: 6 corp: 1/1b exec/s: 9 rss: 1Mb" ;;
esac
T
  chmod +x "$work/fuzz-targets/$name"
done

fail() {
  echo "FAIL: $*"
  echo "--- output"; cat "$work/out"
  echo "--- log"; cat "$work/fuzz.log"
  exit 1
}

FUZZ_JOBS=2 bash "$runner" "$work" 6 "$work/fuzz.log" >"$work/out" 2>&1
status=$?
[ $status -ne 0 ] || fail "a failing target beside others passed the step"
grep -q "fuzz targets failed: b_fuzz " "$work/out" || fail "the failing target is not named"
for name in a_fuzz c_fuzz; do
  grep -q "^$name: exec/s 9 cov 5 ft 6 runs 7 (2 s)" "$work/out" || fail "no summary of $name"
  grep -q "^$name given 2$" "$work/fuzz.log" || fail "$name did not get its 2 s"
done
[ "$(grep -oE '^=== [a-c]_fuzz(:| FAILED)' "$work/fuzz.log" | tr '\n' ' ')" = "=== a_fuzz: === b_fuzz: === b_fuzz FAILED === c_fuzz: " ] ||
  fail "the log is not in the targets' order"

# A target whose run gave up the leak check fails the step, though it ended well.
sed -i 's/b_\*) echo "b broke"; exit 3 ;;/b_*) echo "INFO: libFuzzer disabled leak detection after every mutation."; echo "#7 DONE cov: 5 ft: 6 corp: 1\/1b exec\/s: 9 rss: 1Mb" ;;/' \
  "$work/fuzz-targets/b_fuzz"
FUZZ_JOBS=3 bash "$runner" "$work" 6 "$work/fuzz.log" >"$work/out" 2>&1 && fail "a target that gave up its leak check passed the step"
grep -q "fuzz targets failed: b_fuzz " "$work/out" || fail "the target that gave up its leak check is not named"
grep -q "b_fuzz FAILED (its inputs leave blocks behind" "$work/fuzz.log" || fail "the log does not say why b_fuzz failed"

# Every target passing passes the step.
sed -i 's/b_\*) echo "INFO: libFuzzer disabled leak detection after every mutation."; /b_*) /' "$work/fuzz-targets/b_fuzz"
FUZZ_JOBS=3 bash "$runner" "$work" 6 "$work/fuzz.log" >"$work/out" 2>&1 || fail "passing targets failed the step"
[ "$(grep -c ' runs 7 (2 s)$' "$work/out")" = 3 ] || fail "not every target summed up"
echo "ok"

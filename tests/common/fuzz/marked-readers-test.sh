#!/usr/bin/env bash
# The check of marked readers (marked-readers.sh) on a small tree and a
# coverage report of its own: it passes them as they stand and fails,
# naming file, line and function, on each fault planted into a copy.
#   marked-readers-test.sh <marked-readers.sh>
set -u
check=${1:?usage: marked-readers-test.sh <marked-readers.sh>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Three readers: a member, a function in a namespace of its own, one in an
# anonymous namespace; the report names them as a build in another folder
# would.
make_tree() {
  local root=$1
  mkdir -p "$root/src/midi" "$root/src/sysex"
  cat >"$root/src/midi/Port.cpp" <<'C'
#include "midi/Port.h"

// Hands on what the system sent.
// Reader of outside input: a fuzz seed reaches it.
void Port::take(const unsigned char *bytes, size_t size)
{
    (void)bytes;
    (void)size;
}
C
  cat >"$root/src/sysex/Groups.cpp" <<'C'
namespace Groups
{
namespace
{
// Reader of outside input.
template <class Entry>
void forEach(const QByteArray &message, Entry entry) {
    entry(message);
}
} // namespace

// Reader of outside input.
[[gnu::noinline]] QString checkPlain(const QByteArray &message,
                                     int step)
{
    return {};
}
} // namespace Groups
C
  cat >"$root/report" <<'R'
COVERED_FUNC: hits: 12 edges: 3/4 Port::take(unsigned char const*, unsigned long) /build/x/src/midi/Port.cpp:5
COVERED_FUNC: hits: 2 edges: 2/2 Groups::(anonymous namespace)::forEach<Groups::checkPlain(QByteArray const&, int)::$_0>(QByteArray const&, Groups::checkPlain(QByteArray const&, int)::$_0) ../../src/sysex/Groups.cpp:7
COVERED_FUNC: hits: 1 edges: 1/1 Groups::checkPlain(QByteArray const&, int) ../../src/sysex/Groups.cpp:13
UNCOVERED_FUNC: hits: 0 edges: 0/3 Groups::checkPlus(QByteArray const&, int) ../../src/sysex/Groups.cpp:20
R
}

# name | file planted (relative to the tree) | its text | sed applied to the
# report | what the check must say
cases=(
  'a reader whose seed is gone|||s/hits: 1 edges: 1\/1 Groups::checkPlain/hits: 0 edges: 0\/1 Groups::checkPlain/;s/^COVERED_FUNC: hits: 0/UNCOVERED_FUNC: hits: 0/|src/sysex/Groups.cpp:12: checkPlain: no fuzz target reaches it from its seeds'
  'a new reader marked that no seed reaches|src/sysex/More.cpp|// Reader of outside input.\nbool Groups::checkPlus(const QByteArray &m)\n{\n    return m.isEmpty();\n}\n|s#Groups.cpp:20#More.cpp:2#|src/sysex/More.cpp:1: Groups::checkPlus: no fuzz target reaches it from its seeds'
  'a marked reader that no fuzz target links|src/app/Socket.cpp|// Reader of outside input.\nvoid Answerer::answer()\n{\n}\n||src/app/Socket.cpp:1: Answerer::answer: no fuzz target links a function of that name in that file'
  'only a lambda of the reader ran|src/app/Socket.cpp|// Reader of outside input.\nvoid Answerer::answer()\n{\n}\n|$a COVERED_FUNC: hits: 3 edges: 2/2 Answerer::answer()::$_0::operator()() const src/app/Socket.cpp:4\n$a UNCOVERED_FUNC: hits: 0 edges: 0/2 Answerer::answer() src/app/Socket.cpp:2|src/app/Socket.cpp:1: Answerer::answer: no fuzz target reaches it from its seeds'
  'a function of the same name ran in another file|src/app/Other.cpp|// Reader of outside input.\nvoid Port::take(int)\n{\n}\n||src/app/Other.cpp:1: Port::take: no fuzz target links a function of that name in that file'
  'a function whose name only ends like the reader'"'"'s ran|src/midi/Keys.cpp|// Reader of outside input.\nvoid take(int)\n{\n}\n|$a COVERED_FUNC: hits: 3 edges: 2/2 Keys::retake(int) src/midi/Keys.cpp:2|src/midi/Keys.cpp:1: take: no fuzz target links a function of that name in that file'
  'a mark over a declaration|src/midi/Port.h|#pragma once\n// Reader of outside input.\nvoid take(const unsigned char *bytes, size_t size);\n||src/midi/Port.h:2: the mark stands over no function definition'
  'a mark left behind over nothing|src/midi/Gone.cpp|// Reader of outside input.\n\nint kept = 0;\n||src/midi/Gone.cpp:1: the mark stands over no function definition'
)

make_tree "$work/good"
if ! out=$(bash "$check" "$work/good/src" "$work/good/report" 2>&1); then
  echo "FAIL: the tree and report as they stand were refused:"
  echo "$out"
  failures=$((failures + 1))
fi

n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file text edit expected <<<"$c"
  n=$((n + 1))
  root="$work/case$n"
  make_tree "$root"
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$root/$file")"
    printf "$text" >"$root/$file"
  fi
  # An edit of several lines has them parted by \n.
  [ -z "$edit" ] || sed -i "$(printf '%b' "$edit")" "$root/report"
  out=$(bash "$check" "$root/src" "$root/report" 2>&1)
  rc=$?
  if [ $rc -ne 1 ]; then
    echo "FAIL: $name: exit $rc, expected 1"
    failures=$((failures + 1))
  fi
  if ! grep -qF -- "$expected" <<<"$out"; then
    echo "FAIL: $name: the report lacks"
    echo "  $expected"
    echo "it said:"
    echo "$out"
    failures=$((failures + 1))
  fi
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all ${#cases[@]} planted faults refused, the sound tree passed"

#!/usr/bin/env bash
# The floor check on a tiny tree of two floors (base below model): it passes
# the tree as it stands and fails, naming file and line, on each fault planted
# into a copy of it.
#   check-floors-test.sh <check-floors.sh>
set -u
check=${1:?usage: check-floors-test.sh <check-floors.sh>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The tree: each floor's logic and windows, and main.cpp above them all.
make_tree() {
  local root=$1
  mkdir -p "$root/base/ui" "$root/model/ui"
  printf '#pragma once\n' > "$root/base/Log.h"
  printf '#pragma once\n#include "base/Log.h"\n' > "$root/base/ui/Window.h"
  printf '#pragma once\n#include "base/Log.h"\n' > "$root/model/Record.h"
  printf '#include "model/Record.h"\n#include <QString>\n#include <QtCore/QList>\n#include <base/Log.h>\n' > "$root/model/Record.cpp"
  printf '#pragma once\n#include "base/ui/Window.h"\n#include "model/Record.h"\n' > "$root/model/ui/RecordView.h"
  printf '#include "model/ui/RecordView.h"\nint main() { return 0; }\n' > "$root/main.cpp"
}

# name | file planted | its text | what the report must say
cases=(
  'a ground-floor file includes the floor above|base/Up.cpp|#include "base/Log.h"\n\n#include "model/Record.h"\n|base/Up.cpp:3: includes "model/Record.h": model/ stands above base/'
  'a window includes the logic of the floor above|base/ui/Panel.cpp|#include "model/Record.h"\n|base/ui/Panel.cpp:1: includes "model/Record.h": model/ stands above base/'
  'logic includes a window header of its own folder|model/Store.cpp|#include "model/Record.h"\n#include "model/ui/RecordView.h"\n|model/Store.cpp:2: includes "model/ui/RecordView.h": logic never includes a window header'
  'logic includes a window header of a lower floor|model/Other.cpp|  #  include "base/ui/Window.h"\n|model/Other.cpp:1: includes "base/ui/Window.h": logic never includes a window header'
  'a folder that is on no floor|extra/Thing.h|#pragma once\n|extra/Thing.h:1: folder extra/ is on no floor'
  'an include that names no folder|model/Bare.cpp|#include "Record.h"\n|model/Bare.cpp:1: includes "Record.h", which is in no folder of the floor order'
  'a ground-floor file includes the floor above in angle brackets|base/Angled.cpp|#include <QString>\n#include <model/Record.h>\n|base/Angled.cpp:2: includes <model/Record.h>: model/ stands above base/'
  'logic includes a window header in angle brackets|model/AngledView.cpp|#include <model/ui/RecordView.h>\n|model/AngledView.cpp:1: includes <model/ui/RecordView.h>: logic never includes a window header'
)

make_tree "$work/good"
if ! out=$(bash "$check" "$work/good" base model 2>&1); then
  echo "FAIL: the tree as it stands was refused:"
  echo "$out"
  failures=$((failures + 1))
fi

n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file text expected <<< "$c"
  n=$((n + 1))
  root="$work/case$n"
  make_tree "$root"
  mkdir -p "$(dirname "$root/$file")"
  printf "$text" > "$root/$file"
  out=$(bash "$check" "$root" base model 2>&1)
  rc=$?
  if [ $rc -ne 1 ]; then
    echo "FAIL: $name: exit $rc, expected 1"
    failures=$((failures + 1))
  fi
  if ! grep -qF -- "$expected" <<< "$out"; then
    echo "FAIL: $name: the report lacks"
    echo "  $expected"
    echo "it said:"
    echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
done

# The same tree with its floors declared the other way round: model's
# includes of base then point up.
if bash "$check" "$work/good" model base > /dev/null 2>&1; then
  echo "FAIL: the tree passed with its floors in the wrong order"
  failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "floor check: the tree passes, ${#cases[@]} planted faults and a swapped order are refused"

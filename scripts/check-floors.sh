#!/usr/bin/env bash
# Checks that the folders of src/ stand on each other in their declared order.
#   scripts/check-floors.sh <src-dir> <floor> <floor> ...
# The floors are given ground floor first (VAZ8_FOLDERS of the top
# CMakeLists.txt). A file of a folder, its core and its ui/ alike, may include
# headers of its own folder and of the floors below; a core file never includes
# a ui/ header, not even of its own folder; files directly in src/ (main.cpp)
# stand above every floor. Every quoted include names its folder (paths are
# relative to src/); an include in angle brackets is held to the same order
# when it names a folder of the floors, and is a library's header otherwise. Each fault is printed as file:line and the run fails.
set -u
src=${1:?usage: check-floors.sh <src-dir> <floor>...}
shift
if [ ! -d "$src" ]; then
  echo "check-floors: no folder $src" >&2
  exit 2
fi
order="$*"
cd "$src" || exit 2

find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort |
  awk -v order="$order" '
  BEGIN {
    n = split(order, floors, " ")
    for (i = 1; i <= n; ++i) rank[floors[i]] = i
    faults = 0
  }
  function fault(where, text) {
    printf "%s: %s\n", where, text
    ++faults
  }
  {
    file = $0
    parts = split(file, p, "/")
    if (parts == 1) {
      folder = ""; level = n + 1; ui = 1
    } else {
      folder = p[1]; ui = (parts > 2 && p[2] == "ui")
      if (!(folder in rank)) {
        fault(file ":1", "folder " folder "/ is on no floor; add it to the floor order")
        next
      }
      level = rank[folder]
    }
    line = 0
    while ((getline text < file) > 0) {
      ++line
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
      target = text
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", target)
      angled = (substr(target, 1, 1) == "<")
      target = substr(target, 2)
      sub(angled ? ">.*$" : "\".*$", "", target)
      shown = angled ? "<" target ">" : "\"" target "\""
      tparts = split(target, t, "/")
      where = file ":" line
      if (tparts < 2 || !(t[1] in rank)) {
        # An angled include outside the floors is a library header.
        if (!angled)
          fault(where, "includes " shown ", which is in no folder of the floor order")
        continue
      }
      tui = (tparts > 2 && t[2] == "ui")
      if (rank[t[1]] > level)
        fault(where, "includes " shown ": " t[1] "/ stands above " folder "/")
      else if (tui && !ui)
        fault(where, "includes " shown ": logic never includes a window header")
    }
    close(file)
  }
  END {
    if (faults > 0) {
      printf "%d include(s) break the floor order (ground floor first): %s\n", faults, order
      exit 1
    }
  }'

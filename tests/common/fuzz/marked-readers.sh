#!/usr/bin/env bash
# marked-readers.sh <src-dir> <coverage-report>
# Every function of <src-dir> marked as a reader of outside input (file
# bytes, MIDI input, settings files, socket bytes) ran at least once in the
# report. A reader is marked where it is written, by a comment line
#   // Reader of outside input ...
# directly above its definition, so the list of readers is the code's own
# and cannot go stale: a reader renamed or removed takes its mark along.
# Fails on a mark over no function definition, on a marked function that no
# fuzz target links (the report does not know it) and on one that no seed
# ran. A reader counts as run when its own entry ran: one that the compiler
# inlines into every caller never does, and is kept whole with
# [[gnu::noinline]].
#
# The report is libFuzzer's -print_coverage output of every target, lines
#   COVERED_FUNC: hits: N edges: a/b name(args) file:line
#   UNCOVERED_FUNC: hits: 0 edges: 0/b name(args) file:line
# symbolized without inline frames, so that each line names the function
# whose own entry ran, not one inlined at its start.
set -u
src=${1:?usage: marked-readers.sh <src-dir> <coverage-report>}
report=${2:?usage: marked-readers.sh <src-dir> <coverage-report>}
# Files are named as from the folder above src, as the report names them.
shown=$(basename "$src")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The functions of the report: hits, file, name without its arguments.
awk '
  /^(UN)?COVERED_FUNC: hits: / {
    hits = $3
    rest = $0
    for (i = 1; i <= 5; i++)
      sub(/^[^ ]+ +/, "", rest)
    file = $NF
    sub(/:[0-9]+$/, "", file)
    name = substr(rest, 1, length(rest) - length($NF) - 1)
    gsub(/\(anonymous namespace\)/, "{anonymous}", name)
    # A template'"'"'s arguments, which may hold parentheses of their own.
    while (gsub(/<[^<>]*>/, "", name))
      ;
    # The name ends at its argument list; a name that goes on after it
    # ("f(int)::$_0::operator()") is of something local to the function, a
    # lambda or a class, and is kept whole so that it names no reader.
    open = index(name, "(")
    if (open > 0) {
      depth = 0
      for (i = open; i <= length(name); i++) {
        c = substr(name, i, 1)
        if (c == "(") depth++
        else if (c == ")" && --depth == 0) break
      }
      if (substr(name, i + 1, 2) != "::")
        name = substr(name, 1, open - 1)
    }
    printf "%s\t%s\t%s\n", hits, file, name
  }' "$report" >"$work/functions"

# The marks: file (relative to src), line, the function's name as written
# in its definition (with the class or namespace it is written with).
(cd "$src" && grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*// Reader of outside input' .) |
  sed 's#^\./##' >"$work/marks"

# The name defined by the lines after a mark: the word before the first
# parenthesis of the next line that is not a comment, an attribute or a
# template head,
# when a brace opens before any semicolon ends it (a definition, not a
# declaration). Empty when there is none.
defined_after() {
  local file=$1 line=$2
  awk -v from="$line" '
    NR <= from { next }
    NR > from + 8 { exit }
    # Attributes before the head ([[gnu::noinline]]) are no part of it.
    !head { sub(/^[[:space:]]*(\[\[[^]]*\]\][[:space:]]*)+/, "") }
    !head && /^[[:space:]]*(\/\/|template[[:space:]]*<)/ { next }
    !head {
      if ($0 !~ /\(/) exit
      head = $0
      sub(/\(.*/, "", head)
      n = split(head, words, /[[:space:]*&]+/)
      name = words[n]
      text = $0
      sub(/^[^(]*\(/, "", text)
    }
    head && NR > from + 1 && text == "" { text = $0 }
    head {
      if (match(text, /[{;]/)) {
        if (substr(text, RSTART, 1) == "{" && name ~ /^[A-Za-z_~][A-Za-z0-9_:~]*$/)
          print name
        exit
      }
      text = ""
    }' "$src/$file"
}

failed=0
marks=0
while IFS=: read -r file line _; do
  marks=$((marks + 1))
  name=$(defined_after "$file" "$line")
  if [ -z "$name" ]; then
    echo "$shown/$file:$line: the mark stands over no function definition"
    failed=1
    continue
  fi
  # The report's lines for this function: in this file, named so or with
  # the namespaces and classes around it.
  found=$(awk -F'\t' -v file="$file" -v name="$name" '
    {
      f = $2; n = $3
      if (substr(f, length(f) - length(file)) == "/" file &&
          (n == name || substr(n, length(n) - length(name) - 1) == "::" name))
        print $1
    }' "$work/functions")
  if [ -z "$found" ]; then
    echo "$shown/$file:$line: $name: no fuzz target links a function of that name in that file"
    failed=1
  elif ! grep -qv '^0$' <<<"$found"; then
    echo "$shown/$file:$line: $name: no fuzz target reaches it from its seeds"
    failed=1
  fi
done <"$work/marks"

if [ $marks -eq 0 ]; then
  echo "no reader of outside input is marked in $src" >&2
  exit 1
fi
exit $failed

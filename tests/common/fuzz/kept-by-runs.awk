# kept-by-runs.awk -v name=<target> <log>
# Reads a fuzz target's -trace_malloc=1 log of its seeds, each given several
# times in a row ("Running: <file>" before each run; libFuzzer writes
#   MALLOC[n] <address> <size>    FREE[n] <address>
# for every block allocated or freed within an input) and prints a line for
# each seed whose runs after its first leave something behind, and for a
# target whose distinct inputs made from its seeds keep blocks. The first run
# may fill caches that later inputs share.
#
# - Blocks or bytes: runs 2 and 3 both keep blocks, or both keep bytes. What
#   piles up does so every time; a block that a timer of the editor happens
#   to make or free during one run (the machine is busy, a look at the
#   settings falls due) is no growth and is let pass. A buffer made anew,
#   larger, every input frees as many blocks as it allocates and shows only
#   in the bytes.
# - Growth by reallocation: a run after the first frees a block an earlier
#   input made and keeps bytes without keeping blocks: a block was replaced
#   by a larger one that outlives the input. A container appended on every
#   input grows so only now and then (when it runs out of room, twice as
#   large each time), so two runs in a row rarely both keep bytes; any one
#   run that does so fails.
# - Growth over distinct inputs: the copies of a seed with a few bytes
#   changed ("<seed>~<n>", each run once) bring values no earlier input
#   brought. A cache keyed by such a value gains an entry, and keeps a block,
#   with nearly every one; three of them keeping blocks fail the target. A
#   shared cache that is bounded fills when an input first takes its path,
#   so each seed's first copy, which may be the first to reach a new branch,
#   is not counted, and one or two fills on new paths later are let pass.
#
# A block's size is known from its allocation (libFuzzer writes no size for
# a free); a block freed that no traced input allocated counts no bytes,
# which can only make a run look as if it kept more, and no replacement.
/^Running: / {
  run++
  file[run] = substr($0, 10)
  nth[run] = run > 1 && file[run] == file[run - 1] ? nth[run - 1] + 1 : 1
  allocated[run] = 0; freed[run] = 0; kept[run] = 0; replaced[run] = 0
  next
}
/^MALLOC\[/ { allocated[run]++; size[$2] = $3; born[$2] = run; kept[run] += $3; next }
/^FREE\[/ {
  freed[run]++
  if ($2 in size) {
    kept[run] -= size[$2]
    if (born[$2] < run)
      replaced[run] = 1
    delete size[$2]
    delete born[$2]
  }
}
END {
  for (r = 1; r <= run; r++) {
    if (match(file[r], /~[0-9]+$/) && substr(file[r], RSTART + 1) + 0 > 1 && allocated[r] > freed[r]) {
      distinct++
      if (distinct <= 3)
        kept_by = kept_by sprintf("%s%s (%d)", distinct > 1 ? ", " : "", file[r], allocated[r] - freed[r])
    }
    if (nth[r] == 3 && allocated[r - 1] > freed[r - 1] && allocated[r] > freed[r])
      printf "%s: runs 2 and 3 of %s keep %d and %d blocks\n", name, file[r], allocated[r - 1] - freed[r - 1], allocated[r] - freed[r]
    else if (nth[r] == 3 && kept[r - 1] > 0 && kept[r] > 0)
      printf "%s: runs 2 and 3 of %s keep %d and %d bytes\n", name, file[r], kept[r - 1], kept[r]
    if (nth[r] >= 2 && replaced[r] && allocated[r] <= freed[r] && kept[r] > 0 && !(file[r] in grew)) {
      grew[file[r]] = 1
      printf "%s: run %d of %s keeps %d bytes in a block made larger than one an earlier input made: a container that grows input after input\n", name, nth[r], file[r], kept[r]
    }
  }
  if (distinct >= 3)
    printf "%s: %d of its distinct inputs keep blocks, %s among them: a container that grows with every new value\n", name, distinct, kept_by
}

# Sourced by the tests that run the built fuzz targets over their seeds.
# Each target <name> in <build>/fuzz-targets has a note <name>.corpus: its
# corpus folder, the folder of seeds the build made for it, its max_len and
# its own libFuzzer flags, one a line.

# read_target <note>: sets name, seed_dirs (the seed folders that exist),
# max_len and flags from the note; fails for a note whose target was not
# built or that has no seeds.
read_target() {
  local note=$1 from
  name=$(basename "$note" .corpus)
  [ -x "$(dirname "$note")/$name" ] || return 1
  seed_dirs=()
  for from in "$(sed -n 1p "$note")" "$(sed -n 2p "$note")"; do
    [ -n "$from" ] && [ -d "$from" ] && seed_dirs+=("$from")
  done
  max_len=$(sed -n 3p "$note")
  read -r -a flags <<<"$(sed -n 4p "$note")"
  [ ${#seed_dirs[@]} -gt 0 ]
}

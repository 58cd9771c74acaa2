# Shared helpers of the menu, instructions and runner tests, on top of test_lib.bash. Sourced, not
# run: every test makes its own data folder in WORK and plays the program through blastwick-headless
# (play NAME runs the script $WORK/NAME.txt on $WORK/data).
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"
built HEADLESS PNG_TOOL

# write_map FILE WIDTH HEIGHT SPAWNCOL SPAWNROW GOAL FUSE
# A map whose outer ring is Wall and whose inside is plain Floor.
write_map() {
  local file=$1 w=$2 h=$3 sc=$4 sr=$5 goal=$6 fuse=$7 r c fmt
  fmt=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x\\x00\\x00\\x00\\x00\\x%02x\\x%02x\\x00\\x00' \
    "$w" "$h" "$sc" "$sr" "$goal" "$fuse")
  for ((r = 0; r < h; r++)); do
    for ((c = 0; c < w; c++)); do
      if ((r == 0 || c == 0 || r == h - 1 || c == w - 1)); then fmt+='\x01'; else fmt+='\x00'; fi
    done
  done
  printf "$fmt" >"$file"
}

# make_data DIR: a program folder with the build's pictures and sounds (where they exist) and ten
# small levels. Level N is 10 + N cells wide, 8 high, with fuse N + 1 and goal 10 * N, so that the
# state line tells which level's header is loaded.
make_data() {
  local dir=$1 n
  mkdir -p "$dir/graphics" "$dir/sound" "$dir/maps"
  if [ -d "$BW_BUILD/graphics" ]; then cp -r "$BW_BUILD/graphics/." "$dir/graphics/"; fi
  if [ -d "$BW_BUILD/sound" ]; then cp -r "$BW_BUILD/sound/." "$dir/sound/"; fi
  for n in 0 1 2 3 4 5 6 7 8 9; do
    write_map "$dir/maps/map$n.map" $((10 + n)) 8 2 2 $((10 * n)) $((n + 1))
  done
}

# script NAME: the script text comes on standard input.
script() { cat >"$WORK/$1.txt"; }

# expect_output NAME: standard output must be exactly the text on standard input, apart from the
# state lines, which expect_state checks.
expect_output() {
  local name=$1 want got
  want=$(cat)
  got=$(grep -v ' state ' "$WORK/$name.out")
  if [ "$got" != "$want" ]; then
    echo "--- expected output of $name:" >&2
    echo "$want" >&2
    echo "--- got:" >&2
    cat "$WORK/$name.out" "$WORK/$name.err" >&2
    fail "$name: output differs"
  fi
  [ "$CODE" -eq 0 ] || fail "$name: exit code $CODE"
}

# state_value NAME FRAME KEY: the value of KEY in the state line printed after FRAME.
state_value() {
  local line
  line=$(grep "^$2 state " "$WORK/$1.out" | head -n 1)
  [ -n "$line" ] || fail "$1: no state line for frame $2"
  echo "$line" | tr ' ' '\n' | sed -n "s/^$3=//p"
}

# expect_state NAME FRAME KEY=VALUE...
expect_state() {
  local name=$1 frame=$2 pair got
  shift 2
  for pair in "$@"; do
    got=$(state_value "$name" "$frame" "${pair%%=*}")
    [ "$got" = "${pair#*=}" ] || fail "$name: after frame $frame ${pair%%=*} is '$got', not '${pair#*=}'"
  done
}

# The screen a shot shows, told by boxes that only one screen fills: the menu's selected row is
# an opaque light grey box at y 150..209 (its lower left corner is free of text); the editor's
# status bar holds a red and a green square; the instructions page has neither.
screen_of() {
  local box red green
  box=$(pixel "$1" 12 208)
  red=$(pixel "$1" 5 592)
  green=$(pixel "$1" 37 592)
  if [ "$box" = "204 204 204 255" ]; then
    echo menu
  elif [ "$red" = "255 0 0 255" ] && [ "$green" = "0 255 0 255" ]; then
    echo editor
  else
    echo other
  fi
}

expect_screen() {
  local got
  got=$(screen_of "$1")
  [ "$got" = "$2" ] || fail "$1 shows the $got screen, not the $2 screen"
}

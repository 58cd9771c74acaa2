# The one library of the whole-program tests: every tests/scripts/*.sh and tests/windows/*.sh
# sources it, directly or through a *_lib.bash built on it. Sourced, not run.
#
# One set of names everywhere:
#   WORK       the test's scratch folder, made here and removed at exit (made writable first, as
#              some tests lock parts of it)
#   HEADLESS   blastwick-headless       GAME      blastwick          PNG_TOOL  bw-png-tool
#   LEVELCONV  blastwick-levelconv      SAVE_STRESS bw-save-stress   WINDOW_PROBE kit_window_probe
#   ROUTE      blastwick-route          SOLUTIONS the level solutions the build made
# CMake hands the programs over as BW_HEADLESS and the rest (on Windows a wrapper that starts the
# .exe under the emulator); BW_BUILD is the build folder, BW_SOURCE the source tree.
set -u

# fail MESSAGE: ends the test as failed. A test with logs worth seeing defines show_on_failure,
# which is run first (its output goes to standard error).
fail() {
  echo "FAIL: $*" >&2
  if declare -F show_on_failure >/dev/null; then show_on_failure >&2; fi
  exit 1
}

# skip REASON: ends the test as skipped (ctest counts exit code 77 so).
skip() {
  echo "SKIP: $*" >&2
  exit 77
}

: "${BW_BUILD:?BW_BUILD must name the build folder}"
BW_SOURCE="${BW_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
HEADLESS="${BW_HEADLESS:-$BW_BUILD/blastwick-headless}"
GAME="${BW_GAME:-$BW_BUILD/blastwick}"
PNG_TOOL="${BW_PNG_TOOL:-$BW_BUILD/bw-png-tool}"
LEVELCONV="${BW_LEVELCONV:-$BW_BUILD/blastwick-levelconv}"
SAVE_STRESS="${BW_SAVE_STRESS:-$BW_BUILD/bw-save-stress}"
WINDOW_PROBE="${BW_WINDOW_PROBE:-$BW_BUILD/kit_window_probe}"
ROUTE="${BW_ROUTE:-$BW_BUILD/blastwick-route}"
SOLUTIONS="$BW_BUILD/solutions"

# built NAME...: fails unless each named program (HEADLESS, PNG_TOOL, ...) has been built.
built() {
  local name
  for name in "$@"; do
    [ -x "${!name}" ] || fail "${!name} has not been built"
  done
}

# at_exit COMMAND: COMMAND (one line of shell) runs when the test ends, before WORK is removed;
# the last registered runs first, so what was started last is stopped first. With BW_KEEP_WORK set,
# WORK is left in place (and named) for a look at what the test made.
BW_AT_EXIT=()
at_exit() { BW_AT_EXIT+=("$1"); }
bw_end_test() {
  local i
  for ((i = ${#BW_AT_EXIT[@]} - 1; i >= 0; i--)); do eval "${BW_AT_EXIT[i]}"; done
  chmod -R u+w "$WORK" 2>/dev/null
  if [ -n "${BW_KEEP_WORK:-}" ]; then
    echo "kept $WORK" >&2
  else
    rm -rf "$WORK"
  fi
}
WORK="$(mktemp -d)"
chmod 755 "$WORK"
trap bw_end_test EXIT

# fresh_data DIR: a copy of the game's data as the build made it (pictures, sounds, levels and,
# where built, the menu's demo) with no score table and no best run in it.
fresh_data() {
  mkdir -p "$1"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$1/"
  if [ -d "$BW_BUILD/demo" ]; then cp -r "$BW_BUILD/demo" "$1/"; fi
  rm -f "$1"/maps/*.hsc "$1"/maps/*.rpl
}

# run_headless NAME DATA [OPTIONS...]: blastwick-headless on the data folder DATA with OPTIONS
# (--script, --replay, ...; its pictures go to WORK unless OPTIONS name another --out). Standard
# output is kept in $WORK/NAME.out, standard error in $WORK/NAME.err, the exit code in CODE and in
# $WORK/NAME.code. It never fails the test itself: the caller judges the outcome.
run_headless() {
  local name=$1 data=$2
  shift 2
  CODE=0
  "$HEADLESS" --data "$data" --out "$WORK" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || CODE=$?
  echo "$CODE" >"$WORK/$name.code"
}

# play NAME [OPTIONS...]: the script $WORK/NAME.txt played on the data folder $WORK/data, as
# run_headless keeps it.
play() {
  local name=$1
  shift
  run_headless "$name" "$WORK/data" --script "$WORK/$name.txt" "$@"
}

# code_of NAME: the exit code of the run NAME.
code_of() { cat "$WORK/$1.code"; }

# pixel FILE X Y: "R G B A" of one pixel of the picture $WORK/FILE.
pixel() { "$PNG_TOOL" pixel "$WORK/$1" "$2" "$3" || fail "cannot read pixel ($2, $3) of $1"; }

# text_width TEXT: how wide the game's font (its first set) writes TEXT: the sum of its characters'
# advances, read from the build's graphics/font.dat.
text_width() {
  local text=$1 i code width=0
  for ((i = 0; i < ${#text}; i++)); do
    printf -v code '%d' "'${text:i:1}"
    width=$((width + $(od -An -tu1 -j$((code - 32)) -N1 "$BW_BUILD/graphics/font.dat")))
  done
  echo "$width"
}

# text_box X Y TEXT: "X0 Y0 X1 Y1", the rectangle (X1 and Y1 just outside it) that outlined text
# drawn at (X, Y) can colour: each glyph is a 30 x 30 cell placed at its advance, and the black
# outline reaches 2 pixels further on every side.
text_box() {
  local x=$1 y=$2 text=$3
  local last_cell=$((x + $(text_width "${text%?}")))
  echo "$((x - 2)) $((y - 2)) $((last_cell + 30 + 2)) $((y + 30 + 2))"
}

# expect_change_only_in SHOT OTHER X0 Y0 X1 Y1 WHAT: the pictures $WORK/SHOT and $WORK/OTHER must
# differ inside the rectangle (X0 <= x < X1, Y0 <= y < Y1), where WHAT is drawn in SHOT only, and
# be the same everywhere else.
expect_change_only_in() {
  local shot=$1 other=$2 what=$7 inside outside
  read -r inside outside < <("$PNG_TOOL" diff "$WORK/$shot" "$WORK/$other" "$3" "$4" "$5" "$6") ||
    fail "cannot compare $shot with $other"
  [ -n "$inside" ] || fail "cannot compare $shot with $other"
  [ "$inside" -gt 0 ] || fail "$shot shows no $what: in ($3, $4)-($5, $6) it equals $other"
  [ "$outside" -eq 0 ] ||
    fail "$shot differs from $other in $outside pixels outside ($3, $4)-($5, $6), where only $what may"
}

# Shared by the tests that play the level solutions the build made (through replay_lib.bash):
# test_lib.bash (WORK, SOLUTIONS, fresh_data, run_headless) with the headless program required.
# Sourced, not run.
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"
built HEADLESS

# layer_checked NAME ARGS...: plays ARGS on a fresh copy of the data with every frame drawn twice,
# from what the game keeps between frames and afresh (BLASTWICK_CHECK_LAYER: the runner stops with
# exit 3 and the frame and pixel on standard error at the first difference); fails unless it ends
# cleanly.
layer_checked() {
  fresh_data "$WORK/data-$1"
  layer_checked_on "$@"
}

# layer_checked_on NAME ARGS...: the same on the data folder $WORK/data-NAME as it stands.
layer_checked_on() {
  local name=$1
  shift
  BLASTWICK_CHECK_LAYER=1 run_headless "$name" "$WORK/data-$name" "$@"
  grep -q 'Kept tile layer' "$WORK/$name.err" &&
    fail "$name: $(grep 'Kept tile layer' "$WORK/$name.err")"
  [ "$CODE" = 0 ] || fail "$name: exit code $CODE ($(tail -2 "$WORK/$name.err"))"
}

# Shared by the tests that play the level solutions the build made (through replay_lib.bash):
# test_lib.bash (WORK, SOLUTIONS, fresh_data, run_headless) with the headless program required.
# Sourced, not run.
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"
built HEADLESS

# layer_checked NAME ARGS...: plays ARGS on a fresh copy of the data with every frame drawn twice,
# from the kept tile grid and afresh (BLASTWICK_CHECK_LAYER: the runner stops with exit 3 and the
# frame and pixel on standard error at the first difference); fails unless it ends cleanly.
layer_checked() {
  local name=$1 data
  shift
  data="$WORK/data-$name"
  fresh_data "$data"
  BLASTWICK_CHECK_LAYER=1 run_headless "$name" "$data" "$@"
  grep -q 'Kept tile layer' "$WORK/$name.err" && fail "$name: $(grep 'Kept tile layer' "$WORK/$name.err")"
  [ "$CODE" = 0 ] || fail "$name: exit code $CODE ($(tail -2 "$WORK/$name.err"))"
}

# Shared by the replay_*.sh tests. Sourced, not run.
# shellcheck source=solutions_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/solutions_lib.bash"

# fresh_data DIR: a copy of the game's data with no score table and no replay in it.
fresh_data() {
  mkdir -p "$1"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$1/"
  [ -d "$BW_BUILD/demo" ] && cp -r "$BW_BUILD/demo" "$1/"
  rm -f "$1"/maps/*.hsc "$1"/maps/*.rpl
}

# every_frame SCRIPT: the solution script with a state line after every frame of the run (every
# hold after its "clock" line split into single frames).
every_frame() {
  awk '
    /^clock / { print; running = 1; next }
    !running { print; next }
    $1 == "hold" { n = $2; $2 = 1; for (i = 0; i < n; i++) { print; print "state" } }
  ' "$1"
}

# frames_before_run SCRIPT: how many frames the script shows before the frame that chooses the
# level (the run's first frame).
frames_before_run() {
  awk '/^clock / { exit } $1 == "hold" { n += $2 } END { print n + 0 }' "$1"
}

# play NAME DATA ARGS...: blastwick-headless on DATA with ARGS; output in $WORK/NAME.out.
play() {
  local name=$1 data=$2 code=0
  shift 2
  "$HEADLESS" --data "$data" --out "$WORK" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || code=$?
  echo "$code" >"$WORK/$name.code"
}

code_of() { cat "$WORK/$1.code"; }

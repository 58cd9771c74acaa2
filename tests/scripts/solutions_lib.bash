# Shared by the tests that play the level solutions the build made (levels_lib.bash and
# replay_lib.bash). Sourced, not run: it finds the headless program and the solutions folder and
# makes the test's scratch folder WORK, removed at exit.
set -u

: "${BW_BUILD:?BW_BUILD must name the build folder}"
HEADLESS="${BW_HEADLESS:?BW_HEADLESS must name the headless program}"
SOLUTIONS="$BW_BUILD/solutions"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -x "$HEADLESS" ] || fail "$HEADLESS has not been built"

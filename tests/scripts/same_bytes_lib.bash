# Shared by the checks that play the same scripts through two builds of the runner (Windows under
# Wine, WebAssembly under node) against the Linux one: test_lib.bash, and the comparison of two
# plays. Sourced, not run.
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"

# fault MESSAGE: a difference, told and counted; the test goes on to find the others and fails at
# its end (faults_end).
failures=0
fault() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
faults_end() {
  [ "$failures" -eq 0 ] || exit 1
}

# same_play NAME REFERENCE OTHER LABEL: play NAME in folder OTHER gave the same standard output,
# score and map files (maps/) and last frame (out/last.png) as in folder REFERENCE, the run LABEL
# names, which must have played to its end and taken the picture.
same_play() {
  local name=$1 a=$2 b=$3 label=$4
  grep -q '^end ' "$a/stdout" || fault "$name: the $label run did not end ($(tail -2 "$a/stderr"))"
  cmp -s "$a/stdout" "$b/stdout" ||
    fault "$name: standard output differs: $(diff "$a/stdout" "$b/stdout" | head -4)"
  diff -r "$a/maps" "$b/maps" >/dev/null || fault "$name: the score or map files differ"
  [ -s "$a/out/last.png" ] || fault "$name: no screenshot from the $label run"
  cmp -s "$a/out/last.png" "$b/out/last.png" || fault "$name: the last frames differ"
}

#!/usr/bin/env bash
# A won run whose score table cannot be written says so: the results panel reads "Score could not
# be saved: <reason>", standard error names the file and the reason, and the old table is left
# whole with nothing beside it. Tried on a full disk (a tiny tmpfs, where the system lets this
# test mount one) and under file-size limits (RLIMIT_FSIZE, everywhere), where an editor's save is
# refused the same way.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: no file-size limit on a process there, and no tmpfs to fill"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

# Level 0 won, the panel's state printed; a clean run of it shows the panel for comparison.
printf '%s\n' 'hold 3' 'hold 1 RETURN' 'hold 2' 'hold 1 SPACE' 'hold 150 RIGHT' 'hold 400' 'state' \
  'hold 1 SPACE' 'hold 2' >"$WORK/win.txt"

# fresh NAME: a data folder with the corridor level and the old table.
fresh() {
  mkdir -p "$WORK/$1/maps"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$WORK/$1/"
  level >"$WORK/$1/maps/map0.map"
  old_scores >"$WORK/$1/maps/map0.hsc"
}

# check NAME REASON: the run was won, the failure shown and said, the old table untouched.
check() {
  local name=$1 reason=$2 out="$WORK/$1.out" err="$WORK/$1.err"
  [ "$(tail -n 1 "$out")" = "$(tail -n 1 "$WORK/clean.out")" ] || fail "$name: ended with '$(tail -n 1 "$out")': $(cat "$err")"
  grep -q ' sound 17$' "$out" || fail "$name: the run was not won"
  grep -q ' state .*scoreSaveFailed=1 ' "$out" || fail "$name: the panel does not show a failed save"
  grep -qF "the score of level 0 could not be saved to $WORK/$name/maps/map0.hsc: $reason" "$err" ||
    fail "$name: standard error: $(cat "$err")"
  cmp -s <(old_scores) "$WORK/$name/maps/map0.hsc" || fail "$name: the old table was changed"
  [ -z "$(find "$WORK/$name/maps" -name '*.tmp*')" ] || fail "$name: a temporary file was left"
}

fresh clean
"$HEADLESS" --data "$WORK/clean" --script "$WORK/win.txt" >"$WORK/clean.out" 2>"$WORK/clean.err" ||
  fail "clean: $(cat "$WORK/clean.err")"
grep -q ' state .*scoreSaveFailed=0 ' "$WORK/clean.out" || fail "clean: $(grep state "$WORK/clean.out")"

# A limit on the size of files (RLIMIT_FSIZE): 0 refuses every byte, 30 lets the 40-byte table be
# written part-way first (standard output and error go through pipes, which the limit does not
# touch). The game starts with SIGXFSZ as the system sets it, which ends a process at the first
# write past the limit: the game itself must turn the limit into a failed write and say so.
limited() {
  local bytes=$1
  shift
  env --default-signal=XFSZ prlimit --fsize="$bytes" "$HEADLESS" "$@"
}
for bytes in 0 30; do
  fresh "limit$bytes"
  limited "$bytes" --data "$WORK/limit$bytes" --script "$WORK/win.txt" \
    2> >(cat >"$WORK/limit$bytes.err") | cat >"$WORK/limit$bytes.out"
  sleep 0.3
  check "limit$bytes" "the file size limit was reached"
done

# The editor's save under the same limit: the level saved over cannot be kept as map0.map.bak, so
# nothing is replaced, and standard error says why; the editor plays on to its end.
fresh editor
printf 'hold 3\n%s\n' "$edit_slot_0" >"$WORK/edit.txt"
code=0
limited 30 --data "$WORK/editor" --script "$WORK/edit.txt" 2> >(cat >"$WORK/editor.err") |
  cat >"$WORK/editor.out" || code=$?
sleep 0.3
[ "$code" -eq 0 ] || fail "editor: exit $code: $(cat "$WORK/editor.err")"
[ "$(tail -n 1 "$WORK/editor.out" | cut -d' ' -f3-)" = "exit 0" ] ||
  fail "editor: ended with '$(tail -n 1 "$WORK/editor.out")'"
grep -qxF "blastwick: the editor could not save $WORK/editor/maps/map0.map: cannot keep map0.map.bak: the file size limit was reached" \
  "$WORK/editor.err" || fail "editor: standard error: $(cat "$WORK/editor.err")"
cmp -s <(level) "$WORK/editor/maps/map0.map" || fail "editor: the level was replaced"
[ "$(ls "$WORK/editor/maps" | tr '\n' ' ')" = "map0.hsc map0.map " ] ||
  fail "editor: maps/ holds $(ls "$WORK/editor/maps")"

# A full disk: the maps folder is a 64 kB tmpfs filled to the brim, in a mount namespace of this
# test's own so that nothing is left mounted.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  fresh full
  unshare -m bash -c '
    set -e
    maps=$1/maps
    mkdir -p "$1/keep" && cp "$maps"/* "$1/keep/"
    mount -t tmpfs -o size=64k tmpfs "$maps"
    cp "$1/keep"/* "$maps/"
    dd if=/dev/zero of="$maps/filler" bs=1k count=1000 2>/dev/null || true
    "$2" --data "$1" --script "$3" --out "$1" >"$1.out" 2>"$1.err" || true
    cp "$maps/map0.hsc" "$1/keep/map0.hsc.after"
    find "$maps" -name "*.tmp*" >"$1/keep/temps"' _ "$WORK/full" "$HEADLESS" "$WORK/win.txt" ||
    fail "full: could not set up the full disk"
  cmp -s <(old_scores) "$WORK/full/keep/map0.hsc.after" || fail "full: the old table was changed"
  [ ! -s "$WORK/full/keep/temps" ] || fail "full: a temporary file was left: $(cat "$WORK/full/keep/temps")"
  # The rest of check looks at the folder below the mount, which still holds the old files.
  check full "the disk is full"
else
  echo "no tmpfs for a full disk here (needs root); the file-size limit stands in for it"
fi
echo "reliability_disk_full: ok"

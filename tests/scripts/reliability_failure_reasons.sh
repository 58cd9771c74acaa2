#!/usr/bin/env bash
# Every writer that fails says why, not only that it failed: a screenshot of the headless runner,
# the sound settings, the level converter and the picture tool each name the file and the reason
# when the folder they write into refuses it. The folder is a full disk (a tiny tmpfs, in a mount
# namespace of this test's own, where the system lets this test mount one) or, elsewhere, a folder
# without write permission. (The score table's failures are tried in reliability_disk_full.)
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: no tmpfs to fill, and a folder's permissions do not stop its owner there"
  exit 77
fi
source "$(dirname "$0")/shell_lib.bash"
built LEVELCONV
make_data "$WORK/data"
USER_FOLDER="${BW_USER_FOLDER:?run under tests/tools/scratch_home.sh}"
mkdir -p "$USER_FOLDER"
printf 'hold 2\nshot s.png\n' >"$WORK/shot.txt"
printf 'hold 2\nhold 1 OEM_MINUS\nhold 2\n' >"$WORK/volume.txt"
"$LEVELCONV" "$WORK/data/maps/map0.map" "$WORK/level.txt" || fail "cannot make a level text"

if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  how=full
  reason="the disk is full"
elif [ "$(id -u)" -ne 0 ]; then
  how=locked
  reason="no permission to write"
else
  echo "SKIP: root without mount namespaces: no folder here refuses a write"
  exit 77
fi
echo "the refusing folder: $how ($reason)"

# refusing FOLDER COMMAND...: runs the command while FOLDER refuses every new byte; standard
# output and error go to $WORK/run.out and $WORK/run.err, the exit code to $CODE.
refusing() {
  local folder=$1
  shift
  CODE=0
  if [ "$how" = full ]; then
    unshare -m bash -c '
      mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
      dd if=/dev/zero of="$1/filler" bs=1k count=1000 2>/dev/null
      shift
      "$@"' _ "$folder" "$@" >"$WORK/run.out" 2>"$WORK/run.err" || CODE=$?
  else
    chmod a-w "$folder"
    "$@" >"$WORK/run.out" 2>"$WORK/run.err" || CODE=$?
    chmod u+w "$folder"
  fi
  [ "$CODE" -ne 99 ] || fail "could not mount a tmpfs on $folder"
}

mkdir -p "$WORK/out"
# writer|folder|command|exit code|the line standard error must hold
cases=$(cat <<T
a screenshot|$WORK/out|$HEADLESS --data $WORK/data --script $WORK/shot.txt --out $WORK/out|3|shot s.png: cannot write $WORK/out/s.png: $reason
the sound settings|$USER_FOLDER|$HEADLESS --data $WORK/data --script $WORK/volume.txt --out $WORK|0|blastwick: the sound settings could not be saved to $USER_FOLDER/settings.txt: $reason
the level converter|$WORK/out|$LEVELCONV $WORK/level.txt $WORK/out/level.map|1|blastwick-levelconv: $WORK/out/level.map: cannot be written: $reason
the picture tool|$WORK/out|$PNG_TOOL solid $WORK/out/p.png 64 64 1 2 3 255|1|bw-png-tool: cannot write $WORK/out/p.png: $reason
T
)
while IFS='|' read -r writer folder command want line; do
  # shellcheck disable=SC2086 # the command's words are split on purpose
  refusing "$folder" $command
  [ "$CODE" -eq "$want" ] || fail "$writer: exit code $CODE, not $want: $(cat "$WORK/run.err")"
  grep -qxF "$line" "$WORK/run.err" || fail "$writer: standard error lacks '$line': $(cat "$WORK/run.err")"
  [ -z "$(find "$folder" -name '*.tmp' -o -name 's.png' -o -name 'p.png' -o -name 'level.map')" ] ||
    fail "$writer: something was left in $folder"
done <<<"$cases"
echo pass

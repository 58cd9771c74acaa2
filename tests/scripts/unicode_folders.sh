#!/usr/bin/env bash
# Folders named with spaces and letters outside ASCII work everywhere: a data folder "dätä Ordner"
# (pictures, sounds and levels read from it, the score file saved into its maps folder), a script
# "lösung 0.txt" and a screenshot folder "Bildschirm Fotos ü". Played by the headless runner on
# Linux and, under Wine, by the Windows build, whose narrow file calls would miss every one of
# these names. The run must be the same, byte for byte, as the run in a plain folder. Then the
# player's own folder, named so too, takes the saves of a data folder that cannot be written.
source "$(dirname "$0")/shell_lib.bash"

data="$WORK/dätä Ordner"
shots="$WORK/Bildschirm Fotos ü"
mkdir -p "$data" "$shots"
fresh_data "$data"
cp "$BW_BUILD/solutions/map0.script" "$WORK/lösung 0.txt"
printf '\nshot ende.png\n' >>"$WORK/lösung 0.txt"

# The same script in a plain folder is the reference.
plain="$WORK/plain"
mkdir -p "$plain/out"
fresh_data "$plain"
"$HEADLESS" --data "$plain" --script "$WORK/lösung 0.txt" --out "$plain/out" >"$WORK/plain.out" \
  2>"$WORK/plain.err" || fail "the plain run ended with exit code $? ($(cat "$WORK/plain.err"))"

"$HEADLESS" --data "$data" --script "$WORK/lösung 0.txt" --out "$shots" >"$WORK/named.out" \
  2>"$WORK/named.err" || fail "the run in 'dätä Ordner' ended with exit code $? ($(cat "$WORK/named.err"))"
cmp -s "$WORK/plain.out" "$WORK/named.out" ||
  fail "the run in 'dätä Ordner' played differently: $(diff "$WORK/plain.out" "$WORK/named.out" | head -4)"
grep -q '^[0-9]* sound 17$' "$WORK/named.out" || fail "level 0 was not won"
[ -s "$data/maps/map0.hsc" ] || fail "no score file in 'dätä Ordner/maps'"
cmp -s "$plain/maps/map0.hsc" "$data/maps/map0.hsc" || fail "the score files differ"
cmp -s "$plain/out/ende.png" "$shots/ende.png" ||
  fail "the screenshot in 'Bildschirm Fotos ü' is not the plain run's (pictures not read?)"
[ -s "$shots/ende.png" ] || fail "no screenshot in 'Bildschirm Fotos ü'"

# ---- the player's own folder ----------------------------------------------------------------
# When the maps folder cannot be written (an installed copy, a read-only medium), a won level's
# score table and its best run go to the player's own folder, named here with spaces and accents:
# "Späße Ordner" as XDG_DATA_HOME on Linux, as the Windows user whose profile holds it on Windows.
# They must land there with the bytes a writable maps folder gets, and a second start must read
# them back: its menu shows the score table and the replay hint as a plain folder's does, unlike
# the menu before.
if [ "${BW_PLATFORM:-}" = windows ]; then
  # Wine names a Windows user's profile, and so the per-user folder below it, after $USER.
  export USER="Späße Ordner ${USER:-bw}"
  profile="${WINEPREFIX:-$HOME/.wine}/drive_c/users/$USER"
  own="$profile/AppData/Roaming/blastwick/maps"
else
  profile=
  export XDG_DATA_HOME="$WORK/Späße Ordner"
  own="$XDG_DATA_HOME/blastwick/maps"
fi

# A maps folder that no one may write, root included (the immutable flag), or the owner where
# the test does not run as root.
readonly_data="$WORK/schreibgeschützt é"
mkdir -p "$readonly_data"
fresh_data "$readonly_data"
at_exit 'chattr -i "$readonly_data/maps" 2>/dev/null; rm -rf ${profile:+"$profile"}'
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$readonly_data/maps" 2>/dev/null ||
    { echo "SKIP: the maps folder cannot be made read-only for root (no chattr +i here)" >&2; exit 77; }
else
  chmod 555 "$readonly_data/maps"
fi
before=$(cd "$readonly_data" && find . -type f -print0 | sort -z | xargs -0 md5sum)

# Trial Run won and its results left for the menu, with the menu before and after.
{
  printf 'hold 1\nshot vorher.png\n'
  cat "$BW_BUILD/solutions/map0.script"
  printf '\nhold 1 SPACE\nhold 2\n'
} >"$WORK/sieg.txt"
printf 'hold 2\nshot wieder.png\n' >"$WORK/wieder.txt"

plain_saves="$WORK/plain saves"
mkdir -p "$plain_saves"
fresh_data "$plain_saves"
# play_twice FOLDER NAME: the win, then a second start; output and shots in "$WORK/NAME".
play_twice() {
  local out="$WORK/$2" run
  mkdir -p "$out"
  for run in sieg wieder; do
    "$HEADLESS" --data "$1" --script "$WORK/$run.txt" --out "$out" >"$out/$run.out" \
      2>"$out/$run.err" || fail "$run in '$1' ended with exit code $? ($(cat "$out/$run.err"))"
  done
}
play_twice "$plain_saves" plain
play_twice "$readonly_data" eigen
# A save that fails says so on standard error (where Wine may also speak, on a new user's start).
! grep -q '^blastwick:' "$WORK/eigen/sieg.err" || fail "the won run said: $(cat "$WORK/eigen/sieg.err")"
cmp -s "$WORK/plain/sieg.out" "$WORK/eigen/sieg.out" ||
  fail "the run with a read-only maps folder played differently"
grep -q ' highScorePlace=0 ' "$WORK/eigen/sieg.out" || fail "the win did not take first place"
[ "$(cd "$readonly_data" && find . -type f -print0 | sort -z | xargs -0 md5sum)" = "$before" ] ||
  fail "files in the read-only data folder changed"
for file in map0.hsc map0.rpl; do
  [ -s "$own/$file" ] || fail "no $file in 'Späße Ordner': $(ls -R "$own" 2>&1)"
  cmp -s "$plain_saves/maps/$file" "$own/$file" ||
    fail "$file in 'Späße Ordner' is not what a writable maps folder gets"
done
cmp -s "$WORK/plain/wieder.png" "$WORK/eigen/wieder.png" ||
  fail "a second start does not show the scores and replay kept in 'Späße Ordner'"
cmp -s "$WORK/eigen/vorher.png" "$WORK/eigen/wieder.png" &&
  fail "the menu looks the same with and without the saved scores"
echo "pass"

#!/usr/bin/env bash
# The music's own volume: Shift with - and = (and with the numpad's - and +) turns it down and up
# by 10 % from 0 to 100, on the menu and in a run, not in the editor; the plain keys still move
# the master volume and M still mutes all. The indicator says which it shows. The level is kept
# in settings.txt and read back at the next start; a damaged music value gives the music its
# default (70 %) and keeps the rest of the file, a damaged file gives every default.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"
SETTINGS="${BW_USER_FOLDER:?run under tests/tools/scratch_home.sh}/settings.txt"

script keys <<'S'
hold 2
shot quiet.png
state
hold 1 LSHIFT
hold 1 LSHIFT OEM_MINUS
shot music.png
hold 1 LSHIFT
hold 1 RSHIFT SUBTRACT
hold 1
hold 1 OEM_MINUS
shot master.png
hold 1
state
hold 1 RETURN
hold 1
hold 1 LSHIFT ADD
hold 1
hold 1 M
hold 1
state
hold 1 ESCAPE
S
play keys
[ "$CODE" -eq 0 ] || fail "keys: exit code $CODE: $(cat "$WORK/keys.err")"
set -- $(grep ' state ' "$WORK/keys.out" | awk '{print $1}')
[ $# -eq 3 ] || fail "keys: expected three state lines"
expect_state keys "$1" musicVolume=70 volume=100 music=menu
expect_state keys "$2" musicVolume=50 volume=90 muted=0 mixerVolume=90
expect_state keys "$3" musicVolume=60 volume=90 muted=1 mixerVolume=0 music=level
[ "$(cat "$SETTINGS")" = "volume 90
muted 1
music 60" ] || fail "the settings file holds: $(cat "$SETTINGS")"
# The indicator shows the music's level after Shift, the master's after the plain key: two
# different pictures, and neither the quiet menu.
[ "$("$PNG_TOOL" diff "$WORK/quiet.png" "$WORK/music.png")" != 0 ] ||
  fail "no indicator for the music"
[ "$("$PNG_TOOL" diff "$WORK/music.png" "$WORK/master.png")" != 0 ] ||
  fail "the indicator looks the same for the music and the master volume"

# A restart reads the level back; the editor leaves it alone (there numpad + raises the goal, so
# leaving takes a second Escape); 0 and 100 are the ends.
script again <<'S'
hold 1
state
hold 2 E
hold 1
hold 1 LSHIFT ADD
hold 1
hold 1 ESCAPE
hold 1
hold 1 ESCAPE
hold 2
shot menu.png
state
S
for _ in $(seq 12); do printf 'hold 1 LSHIFT\nhold 1 LSHIFT OEM_PLUS\n' >>"$WORK/again.txt"; done
printf 'hold 1\nstate\n' >>"$WORK/again.txt"
for _ in $(seq 12); do printf 'hold 1 LSHIFT\nhold 1 LSHIFT OEM_MINUS\n' >>"$WORK/again.txt"; done
printf 'hold 1\nstate\n' >>"$WORK/again.txt"
play again
set -- $(grep ' state ' "$WORK/again.out" | awk '{print $1}')
[ $# -eq 4 ] || fail "again: expected four state lines"
expect_state again "$1" musicVolume=60 volume=90 muted=1
expect_state again "$2" musicVolume=60
expect_screen menu.png menu
expect_state again "$3" musicVolume=100 volume=90
expect_state again "$4" musicVolume=0 volume=90

# Damaged files. A damaged music line: the music's default, the rest as written. A file from
# before the music had a level of its own: the same. Anything else damaged: every default.
script start <<'S'
hold 1
state
S
check() {
  printf "$1" >"$SETTINGS"
  play start
  [ "$CODE" -eq 0 ] || fail "settings '$1' ended the game with code $CODE"
  shift
  expect_state start "$(grep ' state ' "$WORK/start.out" | awk '{print $1}')" "$@"
}
check 'volume 50\nmuted 0\nmusic 40\n' volume=50 musicVolume=40
check 'volume 50\nmuted 0\n' volume=50 musicVolume=70
check 'volume 50\nmuted 0\nmusic 4x\n' volume=50 musicVolume=70
check 'volume 50\nmuted 0\nmusic 45\n' volume=50 musicVolume=70
check 'volume 50\nmuted 0\nmusic 110\n' volume=50 musicVolume=70
check 'volume 50\nmuted 0\nmusic\n' volume=50 musicVolume=70
check 'volume 50\nmuted 0\nmusic -10\n' volume=50 musicVolume=70
check 'volume 5x\nmuted 0\nmusic 40\n' volume=100 musicVolume=70
check 'musics 40\nvolume 50\nmuted 0\n' volume=100 musicVolume=70
check '\x00\x01music 40' volume=100 musicVolume=70
echo "music_volume: ok"

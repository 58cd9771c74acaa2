#!/usr/bin/env bash
# The volume keys: M mutes and unmutes, - and = (and the numpad's - and +) lower and raise the
# master volume by 10 %, on the menu and in a run but not in the editor. Each press acts once, the
# level stays within 0 to 100, the mixer plays at it (0 while muted), a small indicator shows it
# for one second, and it survives a restart through the settings file in the player's folder. A
# damaged or missing settings file gives the defaults (100 %, not muted).
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"
# The player's folder of this test's own (tests/tools/scratch_home.sh): $XDG_DATA_HOME/blastwick,
# or %APPDATA%\blastwick of a scratch Windows user.
SETTINGS="${BW_USER_FOLDER:?run under tests/tools/scratch_home.sh}/settings.txt"

# Fresh: no file, the defaults. On the menu: - three times (once held for 5 frames), numpad +
# once, then M; into level 0, where M unmutes and numpad - lowers.
script first <<'S'
hold 2
shot quiet.png
hold 1 OEM_MINUS
shot shown.png
hold 59
shot last.png
hold 1
shot gone.png
hold 5 OEM_MINUS
hold 1
hold 1 OEM_MINUS
hold 1
hold 1 ADD
hold 1
hold 1 M
hold 1
hold 1 RETURN
hold 1
state
hold 1 M
hold 1
hold 1 SUBTRACT
hold 1
state
hold 1 ESCAPE
S
[ ! -e "$SETTINGS" ] || fail "a settings file exists before the first run"
play first
[ "$CODE" -eq 0 ] || fail "first: exit code $CODE: $(cat "$WORK/first.err")"
set -- $(grep ' state ' "$WORK/first.out" | awk '{print $1}')
[ $# -eq 2 ] || fail "first: expected two state lines"
expect_state first "$1" volume=80 muted=1 mixerVolume=0
expect_state first "$2" volume=70 muted=0 mixerVolume=70
[ "$(cat "$SETTINGS")" = "volume 70
muted 0
music 70" ] || fail "the settings file holds: $(cat "$SETTINGS")"

# The indicator shows for exactly one second (60 frames) after a change, then the menu is as before.
[ "$("$PNG_TOOL" diff "$WORK/quiet.png" "$WORK/shown.png")" != 0 ] || fail "no indicator after a change"
[ "$("$PNG_TOOL" diff "$WORK/quiet.png" "$WORK/last.png")" != 0 ] || fail "the indicator went before 60 frames"
[ "$("$PNG_TOOL" diff "$WORK/quiet.png" "$WORK/gone.png")" = 0 ] ||
  fail "after 60 frames the menu is not as it was before the change"

# A restart reads the file back; = raises to 100 and no further, - lowers to 0 and no further.
script second <<'S'
hold 1
hold 1 RETURN
hold 1
state
hold 1 OEM_PLUS
hold 1
hold 1 OEM_PLUS
hold 1
hold 1 OEM_PLUS
hold 1
hold 1 OEM_PLUS
hold 1
state
hold 1 ESCAPE
S
play second
set -- $(grep ' state ' "$WORK/second.out" | awk '{print $1}')
expect_state second "$1" volume=70 muted=0 mixerVolume=70
expect_state second "$2" volume=100 muted=0 mixerVolume=100
script floor <<'S'
hold 1
S
for _ in $(seq 12); do printf 'hold 1 NUMPAD0\nhold 1 SUBTRACT\n' >>"$WORK/floor.txt"; done
printf 'hold 1\nhold 1 RETURN\nhold 1\nstate\nhold 1 ESCAPE\n' >>"$WORK/floor.txt"
play floor
expect_state floor "$(grep ' state ' "$WORK/floor.out" | awk '{print $1}')" volume=0 mixerVolume=0

# The editor gives M and the numpad keys other meanings: they leave the volume alone there.
printf 'volume 50\nmuted 0\n' >"$SETTINGS"
script editor <<'S'
hold 1
hold 2 E
hold 1
hold 1 M
hold 1
hold 1 ADD
hold 1
hold 1 ESCAPE
hold 1
hold 1 RETURN
hold 1
state
hold 1 ESCAPE
S
play editor
expect_state editor "$(grep ' state ' "$WORK/editor.out" | awk '{print $1}')" volume=50 muted=0 mixerVolume=50

# Damaged files give the defaults, and the game plays on.
for damaged in 'volume 7x\nmuted 0\n' 'volume 75\nmuted 0\n' 'volume 50\n' 'volume 150\nmuted 0\n' \
  'muted 2\nvolume 10\n' '\x00\x01\x02' "$(printf 'volume 50\\nmuted 0\\n%.0s' $(seq 20))"; do
  printf "$damaged" >"$SETTINGS"
  script damaged <<'S'
hold 1
hold 1 RETURN
hold 1
state
hold 1 ESCAPE
S
  play damaged
  [ "$CODE" -eq 0 ] || fail "a damaged settings file ($damaged) ended the game with code $CODE"
  expect_state damaged "$(grep ' state ' "$WORK/damaged.out" | awk '{print $1}')" volume=100 muted=0 \
    mixerVolume=100
done
# A folder where the file should be: the defaults too.
rm -f "$SETTINGS"
mkdir "$SETTINGS"
play damaged
expect_state damaged "$(grep ' state ' "$WORK/damaged.out" | awk '{print $1}')" volume=100 mixerVolume=100
echo "volume_settings: ok"

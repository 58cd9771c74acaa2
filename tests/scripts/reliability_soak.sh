#!/usr/bin/env bash
# A long session played through blastwick-headless, cycle after cycle: the menu, a run of every
# level (one of them, in turn, played until the results panel, the others left early), the editor
# painting, rolling and saving a map and loading it back, and the menu again. The program must end
# normally with nothing on standard error (so no sanitizer report in a sanitizer build), and its
# resident memory after the last cycle must be within SOAK_RSS_SLACK_KB (1024) of what it was after
# the first.
#   SOAK_FRAMES  frames to play at least (default 10000; `make soak` plays 1000000)
#
# What the long runs have shown. The first one found the one leak so far: the headless backend
# kept a log of every sound played for ever, about 4 KB more for every thousand frames; it keeps
# the latest 16,384 sounds since. A script of a million frames and a little more outran the
# runner's default limit of a million frames, so the session passes its own --max-frames. After
# that, 300,000 frames of the release build held flat at 19.4 MB from frame 42,000 on, and a whole
# million under the sanitizers (1,003,123 frames in 602 cycles, about an hour and forty minutes of
# one core) passed every check: nothing on standard error, 34,964 kB after the first cycle and
# 35,116 kB after the last, flat from frame 36,773 on.
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
built HEADLESS
want_frames=${SOAK_FRAMES:-10000}
slack_kb=${SOAK_RSS_SLACK_KB:-1024}

data="$WORK/data"
mkdir -p "$data/maps"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$data/"
cp "$BW_BUILD"/maps/map[0-9].map "$data/maps/" 2>/dev/null || true

# The fuse of level N in seconds: from its map file, or 5 for the empty map a missing file gives.
fuse_of() {
  local file="$data/maps/map$1.map"
  if [ -f "$file" ]; then od -An -tu1 -j9 -N1 "$file" | tr -d ' '; else echo 5; fi
}

script="$WORK/soak.txt"
frames=0
markers=()  # frames after which a cycle ends (the memory is read there)
panels=()   # frames at which a run stands in its results panel
hold() {
  frames=$((frames + $1))
  echo "hold $*" >>"$script"
}
line() { echo "$*" >>"$script"; }
# shellcheck source=script_steps.bash
source "$(dirname "$0")/script_steps.bash"

# One cycle; its number picks the level that is played to the end.
cycle() {
  local n=$1 level fuse
  for level in 0 1 2 3 4 5 6 7 8 9; do
    press RETURN
    if [ "$level" -eq $((n % 10)) ]; then
      # Walk off, laying powder, and wait for the fuse and the flame to catch up.
      fuse=$(fuse_of "$level")
      hold 12 RIGHT
      hold $((fuse * 60 + 400))
      line state
      panels+=("$frames:$fuse")
    else
      hold 20 LEFT
      hold 1 SPACE
      hold 30 UP
    fi
    press ESCAPE # leaves the results panel, or abandons the run
    hold 2
    [ "$level" -lt 9 ] && press DOWN
  done
  for level in 1 2 3 4 5 6 7 8 9; do press UP; done

  # The editor: slot 19, paint barrels and walls, roll the map, zoom, save, load, leave.
  hold 2 E
  hold 1
  press LEFT
  hold 1 mouse $((40 + n % 300)) 100 lmb
  hold 6 mouse 300 $((100 + n % 300)) lmb
  hold 1 mouse 300 300 rmb
  hold 1 mouse 300 300
  hold 4 mouse 310 300 lmb
  hold 12 K
  hold 12 M
  hold 10 A
  hold 10 Z
  click 8 590
  click 38 590
  press ESCAPE
  hold 2
  hold 1
  line state
  markers+=("$frames")
  hold 30
}

: >"$script"
hold 3
n=0
while [ "$frames" -lt "$want_frames" ] || [ "$n" -lt 2 ]; do
  cycle "$n"
  n=$((n + 1))
done
# The program idles in the menu a while after the last report, so the memory is read while it
# still runs even when this machine is slow to get to it.
hold 1200

# A sanitizer build holds freed blocks back in quarantine (up to 256 MB) to catch late uses; that
# would read as growth. The soak looks for memory the game itself keeps, so nothing is held back.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"

# Plays the script and reads the program's resident memory as each cycle-end report arrives (the
# program is then idling in the menu).
out="$WORK/out.txt"
rss="$WORK/rss.txt"
: >"$rss"
# The runner stops any script at a million frames unless told otherwise; this one is longer. Every
# frame is drawn, as in a window: the drawing's memory is soaked too, and the program idles long
# enough after the last report for its memory to be read.
sh -c 'echo $$ >"$1"; exec "$2" --data "$3" --script "$4" --out "$5" --max-frames "$7" --draw-all 2>"$6"' \
  soak "$WORK/pid" "$HEADLESS" "$data" "$script" "$WORK" "$WORK/err.txt" "$((frames + 1))" |
  while IFS= read -r event; do
    echo "$event" >>"$out"
    case $event in
      *" state "*)
        frame=${event%% *}
        for m in "${markers[@]}"; do
          if [ "$frame" = "$m" ]; then
            kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$(cat "$WORK/pid")/status" 2>/dev/null)
            echo "$frame ${kb:-0}" >>"$rss"
          fi
        done
        ;;
    esac
  done

last=$(tail -n 1 "$out")
[ "$last" = "end $frames exit 0" ] || fail "ended with '$last', wanted 'end $frames exit 0'"
[ ! -s "$WORK/err.txt" ] || fail "standard error: $(head -c 2000 "$WORK/err.txt")"
[ -f "$data/maps/map19.map" ] || fail "the editor's saves never reached maps/map19.map"

# Every level played to the end stood in its results panel when it was checked, with the fuse of
# the level the menu was meant to be on.
for p in "${panels[@]}"; do
  frame=${p%%:*}
  report=$(grep "^$frame state " "$out")
  case " $report " in
    *" endCounter=60 "*" fuseSeconds=${p#*:} "*) ;;
    *) fail "not the results panel of the level with fuse ${p#*:} at frame $frame: $report" ;;
  esac
done

cycles=$(wc -l <"$rss")
[ "$cycles" -eq "$n" ] || fail "memory read after $cycles of $n cycles"
first=$(head -n 1 "$rss" | cut -d' ' -f2)
final=$(tail -n 1 "$rss" | cut -d' ' -f2)
[ "$first" -gt 0 ] || fail "no resident memory read after the first cycle"
[ "$final" -gt 0 ] || fail "no resident memory read after the last cycle"
growth=$((final - first))
echo "reliability_soak: $frames frames, $n cycles, resident memory ${first} kB after the first" \
  "cycle and ${final} kB after the last (${growth} kB more)"
[ "$growth" -le "$slack_kb" ] || fail "resident memory grew by $growth kB (more than $slack_kb kB)"

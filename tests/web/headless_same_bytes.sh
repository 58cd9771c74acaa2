#!/usr/bin/env bash
# The WebAssembly headless runner, under node, plays the same game as the native one, bit for bit:
# each script given played by both runners gives the same standard output, exit code, score and
# map files, per-user files and final screenshot. Both play the native build's data, each in a data
# folder and a HOME of its own. A script is a level solution's name (map0, lazy3), a script file or
# a replay file (`.rpl`, played with --replay and pictures taken of two of its frames); `all` is
# every solution the native build made and every demo replay the menu plays. By default map0 and
# player_folder.script beside this test, which writes the settings file in the player's folder.
#
#   BW_BUILD=build-release BW_WEB_BUILD=build-web-headless tests/web/headless_same_bytes.sh [SCRIPT...]
#
# BW_BUILD is the native build with its solutions made (make release-solutions); BW_WEB_BUILD the
# WebAssembly build (or BW_WEB_HEADLESS the command that starts its runner).
set -euo pipefail
: "${BW_BUILD:?BW_BUILD must name the native build folder}"
if [ -z "${BW_WEB_HEADLESS:-}" ]; then
  : "${BW_WEB_BUILD:?BW_WEB_BUILD must name the WebAssembly build folder}"
  BW_WEB_HEADLESS="$BW_WEB_BUILD/node/blastwick-headless"
fi
# No run may reach the player's real folder, whatever HOME the caller had.
if [ -z "${BW_USER_FOLDER:-}" ]; then
  exec bash "$(dirname "$0")/../tools/scratch_home.sh" bash "$0" "$@"
fi
# shellcheck source=../scripts/same_bytes_lib.bash
source "$(dirname "$0")/../scripts/same_bytes_lib.bash"

built HEADLESS
[ -x "$BW_WEB_HEADLESS" ] || fail "no WebAssembly runner at $BW_WEB_HEADLESS"
[ $# -gt 0 ] || set -- map0 "$(dirname "$0")/player_folder.script"
scripts=()
for script in "$@"; do
  if [ "$script" = all ]; then
    scripts+=("$SOLUTIONS"/*.script "$BW_BUILD"/demo/*.rpl)
  else
    scripts+=("$script")
  fi
done

played=0
for script in "${scripts[@]}"; do
  [ -f "$script" ] || script="$SOLUTIONS/$script.script"
  [ -s "$script" ] || fail "no script $script (make release-solutions)"
  replay=()
  if [ "${script%.rpl}" != "$script" ]; then
    # A replay plays on its own; the script beside it only takes pictures while it plays (every
    # demo is longer than 700 frames).
    name=demo-$(basename "$script" .rpl)
    replay=(--replay "$script")
    printf 'hold 300\nshot at300.png\nhold 400\nshot last.png\n' >"$WORK/$name.script"
  else
    name=$(basename "$script" .script)
    # The whole script, then a picture of the last frame.
    { cat "$script"; printf '\nshot last.png\n'; } >"$WORK/$name.script"
  fi
  for side in native web; do
    run="$WORK/$side/$name"
    fresh_data "$run"
    if [ -d "$BW_BUILD/music" ]; then cp -r "$BW_BUILD/music" "$run/"; fi
    mkdir -p "$run/out" "$run/home/.local/share"
    program="$HEADLESS"
    [ "$side" = web ] && program="$BW_WEB_HEADLESS"
    code=0
    HOME="$run/home" XDG_DATA_HOME="$run/home/.local/share" \
      "$program" --data "$run" "${replay[@]}" --script "$WORK/$name.script" --out "$run/out" \
      >"$run/stdout" 2>"$run/stderr" || code=$?
    echo "$code" >"$run/exit"
  done
  n="$WORK/native/$name" w="$WORK/web/$name"
  same_play "$name" "$n" "$w" native
  if [ ${#replay[@]} -gt 0 ]; then
    # A state line for every frame of the replay's play, so the whole demo is compared.
    grep -q ' sound 17$' "$n/stdout" || fault "$name: the native run of the demo did not win"
    [ -s "$n/out/at300.png" ] || fault "$name: no picture of frame 300 from the native run"
    cmp -s "$n/out/at300.png" "$w/out/at300.png" || fault "$name: frame 300 differs"
  fi
  cmp -s "$n/exit" "$w/exit" ||
    fault "$name: exit code $(cat "$w/exit") under node, $(cat "$n/exit") natively ($(tail -2 "$w/stderr"))"
  diff -r "$n/home" "$w/home" >/dev/null || fault "$name: the per-user files differ"
  if [ "$name" = player_folder ] && [ ! -s "$n/home/.local/share/blastwick/settings.txt" ]; then
    fault "$name: the native run wrote no settings file, so the player's folders were not compared"
  fi
  played=$((played + 1))
done
faults_end
echo "$played scripts: the same output, files and screenshots under node as natively"

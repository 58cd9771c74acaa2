#!/usr/bin/env bash
# The Windows build plays the same game as the Linux build, bit for bit: the data files its build
# made under Wine are the Linux build's bytes, and every level solution and lazy strategy played by
# both runners gives the same standard output, the same score file and the same final screenshot.
set -u
: "${BW_BUILD:?BW_BUILD must name the Windows build folder}"
: "${BW_LINUX_BUILD:?BW_LINUX_BUILD must name the Linux build folder}"
: "${BW_HEADLESS:?BW_HEADLESS must name the Windows runner}"
# shellcheck source=../scripts/same_bytes_lib.bash
source "$(dirname "$0")/../scripts/same_bytes_lib.bash"
linux="$BW_LINUX_BUILD/blastwick-headless"

[ -x "$linux" ] || fail "no Linux build in $BW_LINUX_BUILD (make test-optimised)"
for folder in graphics sound music maps solutions; do
  diff -r "$BW_LINUX_BUILD/$folder" "$BW_BUILD/$folder" >"$WORK/data.diff" ||
    fault "the Windows build made other $folder files than the Linux build: $(head -5 "$WORK/data.diff")"
done

played=0
for script in "$BW_BUILD"/solutions/*.script; do
  name=$(basename "$script" .script)
  # The whole script, then a picture of the last frame.
  { cat "$script"; printf '\nshot last.png\n'; } >"$WORK/$name.script"
  for side in linux windows; do
    data="$WORK/$side/$name"
    mkdir -p "$data/out"
    cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$data/"
    rm -f "$data"/maps/*.hsc
    program="$linux"
    [ "$side" = windows ] && program="$HEADLESS"
    "$program" --data "$data" --script "$WORK/$name.script" --out "$data/out" \
      >"$data/stdout" 2>"$data/stderr" || fault "$name: the $side runner ended with exit code $?"
  done
  same_play "$name" "$WORK/linux/$name" "$WORK/windows/$name" Linux
  played=$((played + 1))
done
[ "$played" -ge 20 ] || fault "only $played solution scripts were found"
faults_end
echo "$played scripts: the same output, files and screenshots on Windows and Linux"

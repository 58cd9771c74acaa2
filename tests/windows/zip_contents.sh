#!/usr/bin/env bash
# The Windows zip ships exactly what `make install` puts in place: the same data files, name for
# name and byte for byte, the menu's demo among them. Its README.txt lists every key README.md's
# key tables and editor list give. And the zip's game folder plays the demo: after 30 idle seconds
# in the menu the first shipped solution's replay starts, exactly as --replay plays it.
set -u
: "${BW_BUILD:?BW_BUILD must name the Windows build folder}"
: "${BW_SOURCE:?BW_SOURCE must name the source folder}"
: "${BW_HEADLESS:?BW_HEADLESS must name the Windows runner}"
: "${BW_CMAKE:?BW_CMAKE must name cmake}"
# shellcheck source=../scripts/test_lib.bash
source "$BW_SOURCE/tests/scripts/test_lib.bash"

zips=("$BW_BUILD"/blastwick-*-windows-x64.zip)
[ -f "${zips[0]}" ] || fail "no zip in $BW_BUILD (make windows packs it)"
mkdir -p "$WORK/unzipped"
(cd "$WORK/unzipped" && "$BW_CMAKE" -E tar xf "${zips[0]}") || fail "the zip could not be unpacked"
game=$(find "$WORK/unzipped" -mindepth 1 -maxdepth 1 -type d)
[ -f "$game/blastwick.exe" ] || fail "the zip holds no blastwick.exe"

"$BW_CMAKE" --install "$BW_BUILD" --prefix "$WORK/installed" >"$WORK/install.log" 2>&1 ||
  fail "make install failed: $(tail -3 "$WORK/install.log")"
share="$WORK/installed/share/blastwick"
[ -d "$share" ] || fail "make install made no share/blastwick"

# The zip's data is its game folder less the program, its DLLs and its README.
mkdir -p "$WORK/zip-data"
(cd "$game" && find . -type f ! -name '*.exe' ! -name '*.dll' ! -name README.txt) |
  while read -r file; do
    mkdir -p "$WORK/zip-data/$(dirname "$file")"
    cp "$game/$file" "$WORK/zip-data/$file"
  done
diff -r "$share" "$WORK/zip-data" >"$WORK/data.diff" ||
  fail "the zip's data differs from what make install puts in place: $(head -5 "$WORK/data.diff")"
for n in 0 1 2 3 4 5 6 7 8 9; do
  [ -s "$game/demo/map$n.rpl" ] || fail "the zip holds no demo/map$n.rpl"
  [ -s "$game/maps/map$n.map" ] || fail "the zip holds no maps/map$n.map"
done

# Every key of README.md's "| Key | Does |" tables and every line of its editor key list.
awk '/^\| *Key *\| *Does *\|/ { t = 1; next } t && /^\|---/ { next }
     t && /^\|/ { split($0, cell, "|"); print cell[2]; next } { t = 0 }
     /^Editor keys/ { l = 1; next } l && /^- / { print substr($0, 3); next } { l = 0 }' \
  "$BW_SOURCE/README.md" | sed 's/^ *//; s/ *$//; s/\*\*//g; s/`//g' >"$WORK/keys.txt"
[ "$(wc -l <"$WORK/keys.txt")" -gt 20 ] || fail "README.md's key tables were not found"
while read -r key; do
  grep -qF -- "$key" "$game/README.txt" || fail "the zip's README.txt does not list \"$key\""
done <"$WORK/keys.txt"

# The demo, from the zip's own folder.
"$HEADLESS" --data "$game" --replay "$game/demo/map0.rpl" --max-frames 1 >"$WORK/alone.out" \
  2>"$WORK/alone.err" || fail "--replay demo/map0.rpl: $(cat "$WORK/alone.err")"
first=$(awk '$1 == 1 && $2 == "state" { $1 = ""; print }' "$WORK/alone.out")
[ -n "$first" ] || fail "--replay printed no state for its first frame"
printf 'hold 1800\nstate\nhold 1\nstate\n' >"$WORK/idle.script"
"$HEADLESS" --data "$game" --script "$WORK/idle.script" >"$WORK/idle.out" 2>"$WORK/idle.err" ||
  fail "the idle menu: $(cat "$WORK/idle.err")"
state_at() { awk -v f="$1" '$1 == f && $2 == "state" { $1 = ""; print }' "$WORK/idle.out"; }
[ "$(state_at 1801)" = "$first" ] || fail "the demo did not start after 1800 idle menu frames"
[ "$(state_at 1800)" = "$first" ] && fail "frame 1800 is already the demo"
echo pass

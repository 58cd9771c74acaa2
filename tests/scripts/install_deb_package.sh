#!/usr/bin/env bash
# The .deb that `make package` builds: unpacked with dpkg -x into a throwaway folder it holds the
# programs, the shipped data (levels, no score tables), the desktop entry, the icons and the
# metainfo, and the unpacked headless program plays the installed data: the menu, then level 0.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: a .deb package is a Linux thing"
  exit 77
fi
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
command -v cpack >/dev/null || skip "no cpack"
command -v dpkg-deb >/dev/null || skip "no dpkg-deb to unpack the package"
[ -f "$BW_BUILD/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $BW_BUILD"

(cd "$WORK" && cpack -G DEB --config "$BW_BUILD/CPackConfig.cmake" -B "$WORK/pkg") \
  >"$WORK/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$WORK/cpack.log")"
deb=$(ls "$WORK"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb made: $(tail -n 20 "$WORK/cpack.log")"
dpkg-deb -f "$deb" Package | grep -qx blastwick || fail "the package is not named blastwick"
dpkg-deb -f "$deb" Depends | grep -q libsdl2-mixer || fail "the package does not depend on SDL2_mixer"

root="$WORK/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
share="$root/usr/share/blastwick"
for f in usr/bin/blastwick usr/bin/blastwick-headless; do
  [ -x "$root/$f" ] || fail "no program $f"
done
for f in graphics/font.png graphics/font.dat graphics/title.png graphics/guy_r1.png sound/win.wav \
  music/menu.wav music/level.wav; do
  [ -s "$share/$f" ] || fail "no $f in the installed data"
done
for n in 0 1 2 3 4 5 6 7 8 9; do
  cmp -s "$BW_BUILD/maps/map$n.map" "$share/maps/map$n.map" || fail "maps/map$n.map is not the built level"
done
[ -z "$(find "$share" -name '*.hsc' -o -name '*.tmp')" ] || fail "score tables or leftovers were packed"
[ -f "$root/usr/share/applications/blastwick.desktop" ] || fail "no desktop entry"
grep -qx 'Exec=blastwick' "$root/usr/share/applications/blastwick.desktop" || fail "the desktop entry does not start blastwick"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/blastwick.desktop" || fail "the desktop entry is not valid"
fi
[ -f "$root/usr/share/metainfo/io.github.blastwick.Blastwick.metainfo.xml" ] || fail "no metainfo"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.blastwick.Blastwick.metainfo.xml" \
    >"$WORK/as.log" 2>&1 || fail "the metainfo is not valid: $(cat "$WORK/as.log")"
fi
# Each icon is a PNG of its own size (width and height in the header).
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/blastwick.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

# The installed headless program on the installed data: the menu, level 0 chosen, a frame of it.
cat >"$WORK/play.txt" <<'SCRIPT'
hold 3
shot menu.png
hold 1 RETURN
hold 30
state
shot level.png
hold 1 ESCAPE
hold 3
SCRIPT
code=0
"$root/usr/bin/blastwick-headless" --data "$share" --script "$WORK/play.txt" --out "$WORK" \
  >"$WORK/play.out" 2>"$WORK/play.err" || code=$?
[ "$code" -eq 0 ] || fail "the installed program exited $code: $(cat "$WORK/play.err")"
[ ! -s "$WORK/play.err" ] || fail "standard error: $(cat "$WORK/play.err")"
[ -s "$WORK/menu.png" ] && [ -s "$WORK/level.png" ] || fail "no frames were saved"
grep -q ' sound ' "$WORK/play.out" || fail "no sound was played: $(cat "$WORK/play.out")"
header=$(od -An -tu1 -N2 "$share/maps/map0.map" | awk '{print "width=" $1 " height=" $2}')
grep -q " state .*${header%% *} ${header##* } " "$WORK/play.out" ||
  fail "level 0 was not read from the installed data ($header): $(grep state "$WORK/play.out")"
cmp -s "$WORK/menu.png" "$WORK/level.png" && fail "choosing level 0 changed nothing on screen"
echo "install_deb_package: ok"

#!/usr/bin/env bash
# The web page in a real browser (tests/web/browser/page_test.js, Debian's Chromium driven by
# puppeteer-core, the page served from 127.0.0.1): the first menu frame, Trial Run played by keys
# to its results panel, the score kept across a reload, a stray save temporary cleared, a second
# tab turned away, Escape ending the game, and a broken data package told on the page. The
# pictures it is held against are the native headless runner's, made here from the same data.
#
#   BW_BUILD=build-release BW_WEB_PAGE_BUILD=build-web tests/web/page_test.sh
#
# BW_BUILD is the native build with its solutions made (make release-solutions); BW_WEB_PAGE_BUILD
# the page (make web). The test's node modules are installed by `make test-web` (npm ci).
set -euo pipefail
: "${BW_WEB_PAGE_BUILD:?BW_WEB_PAGE_BUILD must name the page build folder}"
# No run may reach the player's real folder, whatever HOME the caller had.
if [ -z "${BW_USER_FOLDER:-}" ]; then
  exec bash "$(dirname "$0")/../tools/scratch_home.sh" bash "$0" "$@"
fi
# shellcheck source=../scripts/test_lib.bash
source "$(dirname "$0")/../scripts/test_lib.bash"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/bw-page-XXXXXX")
trap bw_end_test EXIT

built HEADLESS
for file in index.html page.js blastwick.js blastwick.wasm blastwick.data; do
  [ -f "$BW_WEB_PAGE_BUILD/$file" ] || fail "the page has no $file in $BW_WEB_PAGE_BUILD (make web)"
done
[ -x "${BW_CHROMIUM:-/usr/bin/chromium}" ] || fail "no Chromium at ${BW_CHROMIUM:-/usr/bin/chromium}"
browser_tests="$BW_SOURCE/tests/web/browser"
[ -d "$browser_tests/node_modules/puppeteer-core" ] ||
  fail "puppeteer-core is not installed in $browser_tests (npm ci there)"

# The headless runner's pictures, played on the shipped data as the page has them, in a data
# folder and a player's folder of their own.
refs="$WORK/refs"
data="$WORK/data"
mkdir -p "$refs" "$WORK/player"
cmake -DFROM="$BW_BUILD" -DTO="$data" -P "$BW_SOURCE/cmake/package/copy_shipped.cmake"
headless() {
  XDG_DATA_HOME="$WORK/player" "$HEADLESS" --data "$data" --out "$refs" --script "$1" >"$WORK/log" ||
    fail "the headless runner failed on $1: $(tail -3 "$WORK/log")"
}
printf 'hold 1\nshot first_menu.png\n' >"$WORK/first.script"
headless "$WORK/first.script"
{
  cat "$SOLUTIONS/map0.script"
  echo 'shot results.png'
} >"$WORK/won.script"
headless "$WORK/won.script"
printf 'hold 1\nshot menu_after_win.png\n' >"$WORK/after.script"
headless "$WORK/after.script"
cmp -s "$refs/first_menu.png" "$refs/menu_after_win.png" &&
  fail "the headless menu looks the same before and after the win: the check would prove nothing"

NODE_PATH="$browser_tests/node_modules" node "$browser_tests/page_test.js" \
  "$BW_WEB_PAGE_BUILD" "$refs" "$SOLUTIONS/map0.script"

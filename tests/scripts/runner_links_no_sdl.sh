#!/usr/bin/env bash
# The headless runner links no SDL: neither SDL2 nor SDL2_mixer (nor anything they bring) is among
# the libraries it loads, directly or through another library, while the game in a window still
# loads both, which shows that the libraries were read at all. On Linux ldd names the whole tree;
# for the Windows programs the imports are read from the .exe and followed through the DLLs beside
# it.
source "$(dirname "$0")/test_lib.bash"

if [ "${BW_PLATFORM:-}" = windows ]; then
  dump=""
  for tool in x86_64-w64-mingw32-objdump objdump; do
    if command -v "$tool" >/dev/null && "$tool" -p "$BW_BUILD/blastwick.exe" 2>/dev/null |
      grep -q 'DLL Name'; then
      dump=$tool
      break
    fi
  done
  [ -n "$dump" ] || skip "no objdump that reads Windows programs"
  # libraries PROGRAM: every DLL it imports, and theirs where they lie beside it, one a line.
  libraries() {
    local queue=("$1") seen=" " file dll
    while [ ${#queue[@]} -gt 0 ]; do
      file=${queue[0]}
      queue=("${queue[@]:1}")
      for dll in $("$dump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'); do
        case "$seen" in *" $dll "*) continue ;; esac
        seen="$seen$dll "
        echo "$dll"
        if [ -f "$BW_BUILD/$dll" ]; then queue+=("$BW_BUILD/$dll"); fi
      done
    done
  }
  headless="$BW_BUILD/blastwick-headless.exe"
  game="$BW_BUILD/blastwick.exe"
else
  command -v ldd >/dev/null || skip "no ldd here"
  libraries() { ldd "$1" | awk '{ print $1 }'; }
  headless="$HEADLESS"
  game="$GAME"
fi
built HEADLESS GAME

libraries "$game" >"$WORK/game.libs" || fail "cannot list the libraries of $game"
libraries "$headless" >"$WORK/headless.libs" || fail "cannot list the libraries of $headless"
for library in SDL2 SDL2_mixer; do
  grep -qiE "(^|/)(lib)?${library}[-.]" "$WORK/game.libs" ||
    fail "the game does not load $library: $(tr '\n' ' ' <"$WORK/game.libs")"
done
if grep -iE "sdl" "$WORK/headless.libs"; then
  fail "the headless runner loads SDL: $(tr '\n' ' ' <"$WORK/headless.libs")"
fi

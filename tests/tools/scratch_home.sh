#!/bin/bash
# Runs a whole-program test with HOME and XDG_DATA_HOME pointing at a fresh folder of its own, so
# the program it starts never reads or writes the player's real folder; the folder goes afterwards.
# Wine keeps the prefix it was given (or the real one), since a fresh one takes a minute to make.
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bw-home-XXXXXX") || exit 1
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
export HOME="$scratch" XDG_DATA_HOME="$scratch/.local/share"
"$@"
status=$?
rm -rf "$scratch"
exit $status

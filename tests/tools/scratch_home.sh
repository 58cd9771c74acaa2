#!/bin/bash
# scratch_home.sh [--wine-user] COMMAND...: runs a test with HOME and XDG_DATA_HOME pointing at a
# fresh folder of its own, so the program it starts never reads or writes the player's real
# folder; the folder goes afterwards. BW_USER_FOLDER names the game's per-user folder the test's
# programs will use.
#
# Wine keeps the prefix it was given (or the real one), since a fresh one takes a minute to make.
# The Windows game's per-user folder is %APPDATA%\blastwick, which the system answers from the
# user's profile, and Wine names the profile after the Unix user ($USER). With --wine-user the
# test runs as a Windows user of its own: a fresh profile in the prefix, removed afterwards.
set -u
wine_user=no
if [ "${1:-}" = --wine-user ]; then
  wine_user=yes
  shift
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bw-home-XXXXXX") || exit 1
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
export HOME="$scratch" XDG_DATA_HOME="$scratch/.local/share"
export BW_USER_FOLDER="$XDG_DATA_HOME/blastwick"
if [ "$wine_user" = yes ]; then
  export USER="${scratch##*/}"
  profile="$WINEPREFIX/drive_c/users/$USER"
  export BW_USER_FOLDER="$profile/AppData/Roaming/blastwick"
fi
trap 'rm -rf "$scratch"; [ "$wine_user" = no ] || rm -rf "$profile"' EXIT
"$@"

# Helpers of the editor's whole-program tests, on top of shell_lib.bash. A test writes its script
# line by line with the helpers below into "$WORK/$SCRIPT.txt" and plays it with play.
# shellcheck source=shell_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/shell_lib.bash"

SCRIPT=session
: >"$WORK/$SCRIPT.txt"
line() { echo "$*" >>"$WORK/$SCRIPT.txt"; }
hold() { line hold "$@"; }
# shellcheck source=script_steps.bash
source "$(dirname "${BASH_SOURCE[0]}")/script_steps.bash"
# drag X1 Y1 X2 Y2 ...: the left button held from the first point through the others.
drag() {
  hold 1 mouse "$1" "$2"
  while [ $# -ge 2 ]; do
    hold 1 mouse "$1" "$2" lmb
    shift 2
  done
  hold 1
}
# From the menu into the editor; E is let go again.
open_editor() {
  hold 1
  hold 1 E
  hold 1
}
save_square() { click 8 590; }
load_square() { click 38 590; }
# slot_up N: RIGHT pressed N times.
slot_up() {
  local i
  for ((i = 0; i < $1; i++)); do press RIGHT; done
}
undo() { press LCONTROL Z; }
redo() { press LCONTROL Y; }

# map_cells FILE: the cell bytes of a map file, one per line.
map_cells() { tail -c +13 "$1" | od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d'; }
# map_header FILE: the 12 header bytes, blank-separated.
map_header() { od -An -tu1 -N12 "$1" | tr -s ' ' | sed 's/^ //;s/ $//'; }

# has STATE FIELD=VALUE WHAT: fails, naming WHAT, unless the state line STATE holds FIELD=VALUE.
has() { case " $1 " in *" $2 "*) ;; *) fail "$3 lacks $2: $1" ;; esac; }

# Steps of a headless script, for the tests that write theirs a step at a time (editor_lib.bash,
# reliability_soak.sh). Sourced, not run: the caller defines hold, which appends a line
# "hold N [KEY...] [mouse X Y [lmb] [rmb]]" to the script it is writing (and may count the frames).

# press KEY...: the keys down for one frame, then up for one.
press() {
  hold 1 "$@"
  hold 1
}
# click X Y: the left button pressed and let go at window pixel (X, Y).
click() {
  hold 1 mouse "$1" "$2"
  hold 1 mouse "$1" "$2" lmb
  hold 1 mouse "$1" "$2"
}

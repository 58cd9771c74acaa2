# Shared by the replay_*.sh tests. Sourced, not run.
# shellcheck source=solutions_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/solutions_lib.bash"

# every_frame SCRIPT [K...]: the solution script with a state line after every frame of the run
# (every hold after its "clock" line split into single frames), and a picture fK.png after each
# frame K listed (1 for the frame that chooses the level).
every_frame() {
  local script=$1
  shift
  awk -v list="$*" '
    BEGIN { n = split(list, w, " "); for (i = 1; i <= n; i++) shot[w[i]] = 1 }
    /^clock / { print; running = 1; next }
    !running { print; next }
    $1 == "hold" {
      n = $2; $2 = 1
      for (i = 0; i < n; i++) { print; print "state"; if (++k in shot) print "shot f" k ".png" }
    }
  ' "$script"
}

# frames_before_run SCRIPT: how many frames the script shows before the frame that chooses the
# level (the run's first frame).
frames_before_run() {
  awk '/^clock / { exit } $1 == "hold" { n += $2 } END { print n + 0 }' "$1"
}

# label_box LABEL: "X0 Y0 X1 Y1", the rectangle a replay's corner label LABEL ("Replay" for a best
# run or --replay, "Demo" for the menu's demo) can colour: the text ends 10 pixels left of the
# right edge, 6 pixels below the top (see text_box).
label_box() { text_box $((800 - 10 - $(text_width "$1"))) 6 "$1"; }

# with_shots SCRIPT FRAME NAME...: the script with "shot NAME" after each absolute FRAME (FRAMEs in
# ascending order).
with_shots() {
  local script=$1
  shift
  awk -v spec="$*" '
    BEGIN { n = split(spec, w, " "); for (i = 1; i < n; i += 2) { at[++k] = w[i]; name[k] = w[i + 1] } j = 1 }
    $1 == "hold" {
      count = $2; rest = ""
      for (i = 3; i <= NF; i++) rest = rest " " $i
      while (j <= k && at[j] <= frame + count) {
        step = at[j] - frame
        if (step > 0) { print "hold " step rest; frame += step; count -= step }
        print "shot " name[j]; j++
      }
      if (count > 0) { print "hold " count rest; frame += count }
      next
    }
    { print }
  ' "$script"
}

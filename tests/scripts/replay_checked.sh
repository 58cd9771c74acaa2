#!/usr/bin/env bash
# A replay is the run it recorded or nothing: played back, the run must end, won, on the record's
# last frame with the score the file gives. A file whose run ends otherwise (its score field
# written by hand, another seed, a frame added or taken away, keys that give the run
# up) is refused on the frame where the run leaves the record: no results panel, the reason on
# standard error and on screen, exit code 5. The shipped record itself plays to its panel.
source "$(dirname "$0")/replay_lib.bash"

data="$WORK/data"
fresh_data "$data"
demo="$data/demo/map0.rpl"
[ -f "$demo" ] || fail "the build made no demo replays"

# edit FIELD VALUE: a copy of the shipped record with one thing changed, its checksum made good
# again, so that only the played run can tell.
edit() {
  python3 - "$demo" "$WORK/edited.rpl" "$1" "$2" <<'P' || fail "cannot edit the replay"
import struct, sys
src, dst, field, value = sys.argv[1:5]
b = bytearray(open(src, "rb").read()[:-4])
frames = struct.unpack_from("<I", b, 24)[0]
spans = struct.unpack_from("<I", b, 28)[0]
if field == "score":
    struct.pack_into("<I", b, 20, int(value, 0))
elif field == "seed":
    struct.pack_into("<I", b, 8, (struct.unpack_from("<I", b, 8)[0] + int(value)) & 0xFFFFFFFF)
elif field == "more":    # frames of nothing held after the last
    b += bytes([0]) + struct.pack("<H", int(value))
    struct.pack_into("<II", b, 24, frames + int(value), spans + 1)
elif field == "fewer":   # the last frames taken off the last span
    last = len(b) - 3
    n = struct.unpack_from("<H", b, last + 1)[0]
    assert n > int(value), "the last span is too short"
    struct.pack_into("<H", b, last + 1, n - int(value))
    struct.pack_into("<I", b, 24, frames - int(value))
elif field == "escape":  # Escape held with the keys of the first span
    b[32] |= 32
h = 2166136261
for x in b:
    h = ((h ^ x) * 16777619) & 0xFFFFFFFF
open(dst, "wb").write(b + struct.pack("<I", h))
P
}

recorded_score=$(python3 -c 'import struct,sys; print(struct.unpack_from("<I", open(sys.argv[1],"rb").read(), 20)[0])' "$demo")

# case|field|value|part of the reason
cases=$(cat <<T
score field at its largest|score|0xFFFFFFFF|Replay refused: its run scored $recorded_score, not 4294967295
score field one more|score|$((recorded_score + 1))|Replay refused: its run scored $recorded_score, not $((recorded_score + 1))
another seed|seed|1|Replay refused: its run
ten frames added|more|10|Replay refused: its run ended at frame
ten frames taken off|fewer|10|Replay refused: its run had not ended after its
Escape in the keys|escape|0|Replay refused: its keys give the run up
T
)

run_headless shipped "$data" --replay "$demo" --no-draw
[ "$(code_of shipped)" = 0 ] || fail "the shipped record: exit $(code_of shipped): $(cat "$WORK/shipped.err")"
grep -q ' highScorePlace=0 ' <(grep ' state ' "$WORK/shipped.out" | tail -n 1) ||
  fail "the shipped record did not end on its panel"

while IFS='|' read -r name field value reason; do
  edit "$field" "$value"
  run_headless edited "$data" --replay "$WORK/edited.rpl" --no-draw
  [ "$(code_of edited)" = 5 ] || fail "$name: exit code $(code_of edited), not 5: $(cat "$WORK/edited.err")"
  [ "$(wc -l <"$WORK/edited.err")" -eq 1 ] && grep -qF "$WORK/edited.rpl: $reason" "$WORK/edited.err" ||
    fail "$name: standard error does not give \"$reason\": $(cat "$WORK/edited.err")"
  # Refused where the run left the record: the refusal's message follows the last frame of play
  # at once (its 300 frames and the one that ends it), with no results panel between them.
  last_play=$(awk '$2 == "state" { f = $1 } END { print f + 0 }' "$WORK/edited.out")
  end=$(awk '$1 == "end" { print $2 }' "$WORK/edited.out")
  [ "$((end - last_play))" -le 302 ] ||
    fail "$name: $((end - last_play)) frames between the last of play and the end: a panel showed"
  echo "$name: $(cat "$WORK/edited.err")"
done <<<"$cases"
echo pass

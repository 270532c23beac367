#!/usr/bin/env bash
# Every flyable helicopter of the main scene's menu list (MenuController.TrueFlyHeli) flies, by
# the test pilot, from the start helipad to every other helipad of the main scene and lands on
# each, nearest pad first. The lists are read from the running game, so a helicopter or a pad
# added to the scene is flown without an edit here. The helicopters fly side by side, at most
# TOUR_JOBS at a time (3).
#
#   helipad_tour.sh APP OUT_DIR
set -u
app="$1"
out="${2:-.}"
jobs="${TOUR_JOBS:-3}"
mkdir -p "$out"
cd "$out" || exit 1

sim() {  # sim NAME SCENARIO_JSON: runs it headless in its own data folder
  mkdir -p "data_$1"
  printf '%s\n' "$2" >"$1.json"
  "$app" sim "$1.json" --dt 0.04 --data-dir "data_$1" >"$1.jsonl" 2>"$1.log"
}

sim list '{"scene": "Main", "steps": [{"frames": 1}, {"report": ["MenuCanvas/MenuController.TrueFlyHeli", "MissionController/MissionController.Helipads"]}]}' || {
  echo "FAILED: the main scene's lists could not be read"; cat list.jsonl list.log; exit 1
}
helicopters=$(grep -o '"template:[^"]*"' list.jsonl | sed 's/"template:\(.*\)"/\1/')
pads=$(grep -o '"Helipads/[^"]*"' list.jsonl | tr -d '"')
if [ -z "$helicopters" ] || [ -z "$pads" ]; then
  echo "FAILED: no helicopters or no helipads in the main scene"; cat list.jsonl; exit 1
fi

# Where each pad is, then the tour: from the first pad (free flight's start for mission 0),
# always on to the nearest pad not yet visited.
reports=$(for p in $pads; do printf '"%s/Transform.position",' "$p"; done)
sim places "{\"scene\": \"Main\", \"steps\": [{\"frames\": 1}, {\"report\": [${reports%,}]}]}" || {
  echo "FAILED: the helipads' places could not be read"; cat places.jsonl; exit 1
}
tour=$(grep -o '"Helipads/[^"]*/Transform.position":\[[^]]*\]' places.jsonl |
  sed 's#"\(Helipads/[^/"]*\)/Transform.position":\[\([^,]*\),[^,]*,\([^]]*\)\]#\1 \2 \3#' |
  awk '{ name[NR] = $1; x[NR] = $2; z[NR] = $3 }
       END {
         at = 1; seen[1] = 1
         for (n = 2; n <= NR; n++) {
           best = 0
           for (i = 1; i <= NR; i++) {
             if (seen[i]) continue
             d = (x[i] - x[at]) ^ 2 + (z[i] - z[at]) ^ 2
             if (!best || d < bestD) { best = i; bestD = d }
           }
           seen[best] = 1; at = best; print name[best]
         }
       }')

fly_steps=$(for p in $tour; do printf '{"fly": {"to": "%s", "land": true, "speed": 30}},' "$p"; done)
status=0
running=0
for h in $helicopters; do
  sim "tour_$h" "{\"scene\": \"Main\", \"steps\": [{\"start\": {\"helicopter\": \"$h\", \"style\": \"freefly\", \"mission\": 0}}, ${fly_steps%,}]}" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

for h in $helicopters; do
  landed=$(grep -c '"result":"landed"' "tour_$h.jsonl")
  echo "$h: landed on $landed of $(echo "$tour" | wc -w) helipads"
  grep -E '"fly"|failure|malformed' "tour_$h.jsonl"
done
[ "$status" -eq 0 ] || echo "FAILED: a tour gave up (see above)"
exit "$status"

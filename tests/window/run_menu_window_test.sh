#!/usr/bin/env bash
# The menu in the real window under Xvfb, played as a first-time player with the mouse: the game
# plays window_menu.json, whose report steps tell where the next widget to click is (UI positions
# are screen pixels, y up), and this script clicks there with real X pointer events. Arrows are
# clicked until the scenario moves on. Exits 77 (skipped, with the reason) where no X server can
# run here.
set -u
app="$1"
scenario="$2"
out="${3:-.}"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed, so the real window cannot be tested here"
    exit 77
  fi
done
mkdir -p "$out"
cd "$out" || exit 1
rm -f xvfb.display scenario.jsonl
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>xvfb.display >xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s xvfb.display ] && break
  sleep 0.1
done
display=":$(head -1 xvfb.display 2>/dev/null)"
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do
  DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
if ! DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb did not start (see xvfb.log)"
  exit 77
fi
export DISPLAY="$display"
unset SDL_VIDEODRIVER
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
height=720
env ${RC_APP_ENV:-} LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$app" play --scenario "$scenario" --size 1280x$height >scenario.jsonl 2>game.log &
game=$!
wid=$(timeout 30 xdotool search --sync --name Rotorcity | head -1)
if [ -z "$wid" ]; then
  echo "FAILED: the game window never appeared"; cat game.log; exit 1
fi
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# Each report line names a point inside the widget to click (the scenario names a part whose
# pivot lies well inside it): click there. A report seen again (the arrow)
# is clicked again while the scenario still waits on it.
clicked=0
while kill -0 "$game" 2>/dev/null; do
  lines=$(grep -c '"report"' scenario.jsonl 2>/dev/null)
  lines=${lines:-0}
  if [ "$lines" -gt "$clicked" ]; then
    clicked=$((clicked + 1))
    line=$(grep '"report"' scenario.jsonl | sed -n "${clicked}p")
    xy=$(echo "$line" | sed 's/.*Transform.position":\[\([-0-9.e]*\),\([-0-9.e]*\),.*/\1 \2/')
    x=$(echo "$xy" | awk '{printf "%d", $1}')
    y=$(echo "$xy" | awk -v h="$height" '{printf "%d", h - $2}')
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ]; then
      echo "FAILED: the widget to click is off screen: $line"; exit 1
    fi
    if echo "$line" | grep -q 'ArrowRight'; then
      # Scroll to the mission wanted: one click per card, as a player would.
      for _ in $(seq 16); do
        xdotool mousemove --window "$wid" "$x" "$y" click 1
        sleep 0.15
      done
    else
      xdotool mousemove --window "$wid" "$x" "$y" click 1
    fi
  fi
  sleep 0.2
done
wait "$game"
code=$?
cat scenario.jsonl
[ "$code" -ne 0 ] && tail -20 game.log
exit "$code"

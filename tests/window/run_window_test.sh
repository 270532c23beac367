#!/usr/bin/env bash
# The real window under Xvfb: the game opens an X window, renders, and real X key events (sent
# with xdotool, as a player's keyboard would) make the helicopter climb, or with a fourth
# argument ("SECONDS:KEY ...") press the keys of that schedule. Exits 77 (skipped, with
# the reason) where no X server can run here.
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
# Xvfb picks a free display itself and tells its number, so two window tests running at once
# (several build folders on one machine) never share, or kill, each other's server.
rm -f xvfb.display
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>xvfb.display >xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s xvfb.display ] && break
  sleep 0.1
done
display=":$(head -1 xvfb.display 2>/dev/null)"
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  [ -n "${keys:-}" ] && kill "$keys" 2>/dev/null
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
# RC_APP_ENV carries what only the game may get (a sanitizer build's preloads); a sanitizer
# build also skips the system libraries' own start-up leaks listed in lsan.supp.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
env ${RC_APP_ENV:-} LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$app" play --scenario "$scenario" --size 1280x720 >scenario.jsonl 2>game.log &
game=$!
wid=$(timeout 30 xdotool search --sync --name Rotorcity | head -1)
if [ -z "$wid" ]; then
  echo "FAILED: the game window never appeared"; cat game.log; exit 1
fi
xdotool windowfocus --sync "$wid" 2>/dev/null || true
if [ -n "${4:-}" ]; then
  # A key schedule, "SECONDS:KEY ...": each key pressed once, that many whole seconds after the
  # window opened.
  (
    elapsed=0
    for entry in $4; do
      at="${entry%%:*}"
      key="${entry#*:}"
      [ "$at" -gt "$elapsed" ] && sleep $((at - elapsed)) && elapsed=$at
      xdotool windowfocus "$wid" key "$key" 2>/dev/null
    done
  ) &
else
  # Full throttle on the keyboard once the engine has had time to start; held until the game ends.
  (
    sleep 8
    while kill -0 "$game" 2>/dev/null; do
      xdotool windowfocus "$wid" keydown shift 2>/dev/null
      sleep 0.5
    done
  ) &
fi
keys=$!
wait "$game"
code=$?
xdotool keyup shift 2>/dev/null
cat scenario.jsonl
[ "$code" -ne 0 ] && tail -20 game.log
exit "$code"

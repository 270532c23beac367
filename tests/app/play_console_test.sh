#!/usr/bin/env bash
# What `play` prints in a terminal: with no display, one line and a failing status at once;
# with a window and no sound device, the log's path and at most the game's own sound warning,
# never the sound libraries' own lines.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
app="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out" || exit 1
cd "$out" || exit 1
fail() {
  echo "FAILED: $*"
  for f in stdout stderr; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# No display at all: neither X nor Wayland, and no driver asked for.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=alsa \
  timeout 30 "$app" play --data-dir "$out/data" >stdout 2>stderr
code=$?
[ "$code" -ne 0 ] || fail "play without a display exited 0"
[ "$code" -ne 124 ] || fail "play without a display kept running"
[ "$(wc -l <stderr)" -eq 1 ] || fail "play without a display printed $(wc -l <stderr) lines, not one"
grep -q '^rotorcity: no display .*neither X nor Wayland.*rotorcity shot OUT.png' stderr ||
  fail "the no-display line does not say what is wrong and what to do"
[ ! -s stdout ] || fail "play without a display wrote to stdout"

# A display variable that names no server counts as no display too.
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711 timeout 30 "$app" play \
  --data-dir "$out/data" >stdout 2>stderr
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "play with an unreachable display exited $code"
grep -q '^rotorcity: no display' stderr || fail "play with an unreachable display did not say so"

# Offscreen asked for, as tests do, and a sound layer with no device behind it (on a machine
# with a sound card it opens, and the warning is simply absent).
# RC_APP_ENV carries what only the game may get (a sanitizer build's preloads); the system
# libraries' own start-up leaks are skipped as in the window test.
printf '{"scene": 0, "steps": [{"frames": 3}]}\n' >short.json
supp="$here/../window/lsan.supp"
env -u DISPLAY -u WAYLAND_DISPLAY ${RC_APP_ENV:-} SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa \
  LSAN_OPTIONS="suppressions=$supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  timeout 60 "$app" play --scenario short.json --data-dir "$out/data" >stdout 2>stderr
code=$?
[ "$code" -eq 0 ] || fail "a short play run exited $code"
log="$out/data/rotorcity.log"
head -1 stderr | grep -qxF "rotorcity: the log is $log" || fail "the first line is not the log's path"
extra=$(tail -n +2 stderr | grep -vxF '[warning] Audio: no sound device could be opened; the game plays silently')
[ -z "$extra" ] || fail "play printed more than the log path and the sound warning"
grep -q '^\[info\]' "$log" || fail "the info lines did not reach the log file"
echo "play console: ok"

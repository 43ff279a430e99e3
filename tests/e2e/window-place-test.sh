#!/usr/bin/env bash
# Usage: window-place-test.sh BUILT_BINARY
# Under a window manager that frames the window, a start puts the window where the last run
# left it, not a title bar lower each time.
set -euo pipefail
game=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

mkdir "$work/data"
echo '{"width":450,"height":800,"x":200,"y":100,"fullscreen":false}' >"$work/data/window.json"
# The X11 driver's own libraries (dbus) keep a little memory past exit, which a leak checker
# would report against the game.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
export SDL_RENDER_DRIVER=software
for run in 1 2 3; do
    SDL_VIDEODRIVER=x11 "$game" --frames 60 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
        { echo "run $run failed:"; cat "$work/run.log"; exit 1; }
    grep -q '"x":200,"y":100' "$work/data/window.json" ||
        { echo "run $run moved the window: $(cat "$work/data/window.json")"; exit 1; }
done

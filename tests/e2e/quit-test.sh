#!/usr/bin/env bash
# Quits the game by Ctrl+Q in a real window, again and again, at different moments of its
# start: every run must end with exit code 0 within a few seconds. The keys are typed through
# the X test extension, as a keyboard types them.
#
#   tests/e2e/quit-test.sh BINARY [RUNS]
set -euo pipefail

binary=$1
runs=${2:-50}
work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [[ -n $app ]] && kill -TERM "$app" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
export SDL_AUDIODRIVER=dummy

for run in $(seq "$runs"); do
    data="$work/run$run"
    mkdir -p "$data"
    XDG_STATE_HOME="$data" XDG_CACHE_HOME="$data" "$binary" --data-dir "$data" >"$data/log" 2>&1 &
    app=$!
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name "Hex Mosaic" 2>/dev/null | head -1) || true
        [[ -n $window ]] && break
        sleep 0.05
    done
    [[ -n $window ]] || { echo "run $run: no window"; tail -20 "$data/log"; exit 1; }
    # From its first frames to a running game.
    sleep "0.$(( (run * 7) % 10 ))5"
    xdotool mousemove --window "$window" 40 40
    code=
    for _ in $(seq 100); do
        xdotool key ctrl+q 2>/dev/null || true
        for _ in $(seq 10); do kill -0 "$app" 2>/dev/null || break; sleep 0.02; done
        kill -0 "$app" 2>/dev/null || break
    done
    if wait "$app"; then code=0; else code=$?; fi
    app=
    if [[ $code -ne 0 ]]; then
        echo "run $run: exit code $code"
        tail -20 "$data/log"
        exit 1
    fi
done
echo "quit-test: $runs quits, every one exit code 0"

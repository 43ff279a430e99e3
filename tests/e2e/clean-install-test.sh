#!/usr/bin/env bash
# The .deb in a fresh Debian root (debootstrap), installed with its Depends and nothing it only
# recommends: it says its version, runs headless offline and silent, also on its online and
# promotion paths, tells a player without a display how to run and exits 2, and its purge
# leaves none of its files. Given the game built in the tree, its first picture must be the
# packaged game's.
# Usage: clean-install-test.sh DEB [BUILT_BINARY]   (as root; needs debootstrap and the mirror)
# The bare root is kept as a tarball beside the .deb (or in $CACHE_DIR) for the next run.
set -euo pipefail
deb=$(realpath "$1")
built=${2:-}
cache=$(realpath "${CACHE_DIR:-$(dirname "$deb")}")
suite=${SUITE:-bookworm}
mirror=${MIRROR:-$(bash "$(dirname "$0")/../../scripts/debian-mirror")}

[ "$(id -u)" -eq 0 ] || { echo "clean-install-test: needs root (debootstrap, chroot)"; exit 1; }
work=$(mktemp -d "$cache/clean-root.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
root=$work/root
tarball=$cache/debian-$suite-minbase.tar
if [ ! -s "$tarball" ]; then
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log"; exit 1; }
    tar -C "$root" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
else
    mkdir "$root" && tar -C "$root" -xf "$tarball"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/hexmosaic.deb"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

inside() { chroot "$root" "$@"; }
# The mirror's snapshot can be older than this machine's clock.
apt=(apt-get -q -o Acquire::Check-Valid-Until=false -o DPkg::Lock::Timeout=600)
inside "${apt[@]}" update >"$work/apt.log" 2>&1 || { tail "$work/apt.log"; exit 1; }
DEBIAN_FRONTEND=noninteractive inside "${apt[@]}" install -y --no-install-recommends \
    /tmp/hexmosaic.deb >>"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log"; exit 1; }
pass "installed with its Depends only"
for recommended in libcurl4 libssl3 libsdl2-mixer-2.0-0; do
    if inside dpkg-query -W -f='${Status}' "$recommended" 2>/dev/null | grep -q "ok installed"; then
        fail "$recommended came with the Depends: the runs without it prove nothing"
    fi
done
inside useradd --create-home player
# The player is no root; each run sees /proc (the program finds its assets beside its own path)
# in a mount namespace of its own, so the mount leaves with it.
player() {
    unshare --mount --propagation private sh -c 'mount -t proc proc "$0/proc" &&
        exec chroot --userspec=player:player "$0" "$@"' "$root" \
        env -i HOME=/home/player XDG_DATA_HOME=/home/player/data PATH=/usr/bin:/bin:/usr/games "$@"
}

version=$(dpkg-deb -f "$deb" Version)
if player hexmosaic --version 2>&1 | grep -qF "$version"; then
    pass "--version says $version"
else
    fail "--version does not say $version: $(player hexmosaic --version 2>&1 | head -3)"
fi

# A headless run finds its assets and saves under $XDG_DATA_HOME.
first=(--headless --seed 5 --clock 2026-12-24T09:30:00)
# The checks below read information lines, which a run prints only when asked.
headless=(env HEXMOSAIC_LOG=info SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 hexmosaic "${first[@]}")
if player "${headless[@]}" --frames 60 --screenshot /home/player/shot.png >"$work/headless.log" 2>&1 &&
    [ -s "$root/home/player/shot.png" ] && [ -d "$root/home/player/data/hexmosaic" ] &&
    grep -q "assets: /usr/share/hexmosaic" "$work/headless.log"; then
    pass "headless run: its own assets, a screenshot, the save under \$XDG_DATA_HOME"
else
    fail "headless run"; tail -n 20 "$work/headless.log"
fi
if [ -n "$built" ]; then
    env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$built" "${first[@]}" --frames 60 \
        --data-dir "$work/built-data" --screenshot "$work/built.png" >"$work/built.log" 2>&1
    if cmp -s "$work/built.png" "$root/home/player/shot.png"; then
        pass "the packaged game draws what the tree's draws"
    else
        fail "the packaged game's first picture differs from the tree's"
        cp "$root/home/player/shot.png" "$cache/clean-root-shot.png"
    fi
fi

# A run with a window (off screen) opens the sound output: without SDL2_mixer it plays on,
# silent, and the disk driver writes no sound.
if player env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/home/player/sound.raw \
    timeout 120 hexmosaic --frames 60 --seed 5 >"$work/window.log" 2>&1 &&
    grep -q "SDL2_mixer cannot be loaded.*runs silent" "$work/window.log" &&
    [ ! -e "$root/home/player/sound.raw" ]; then
    pass "window run without SDL2_mixer: silent, exit 0"
else
    fail "window run without SDL2_mixer"; tail -n 20 "$work/window.log"
fi

# The online parameters over http, and the own promotion's ad check: without libcurl they fail
# as with no network (nothing listens on these ports either), and the game plays on.
echo '{"ad_provider":"own=1","ip_filter":"exe=1;check=http://127.0.0.1:25192/check"}' \
    >"$root/home/player/params.json"
sim=("${headless[@]}" --device android-sim --promo-server http://127.0.0.1:25191/)
if player "${sim[@]}" --frames 60 --online-config http://127.0.0.1:25190/online.json >"$work/online.log" 2>&1 &&
    grep -q "libcurl cannot be loaded" "$work/online.log" &&
    grep -q "Online config: cannot fetch" "$work/online.log" &&
    player "${sim[@]}" --frames 420 --online-config /home/player/params.json >"$work/promo.log" 2>&1 &&
    grep -q "libcurl cannot be loaded" "$work/promo.log" &&
    grep -q "ad check failed; no ads in this run" "$work/promo.log"; then
    pass "online and promotion paths without libcurl: no network, exit 0"
else
    fail "online or promotion run without libcurl"; tail -n 20 "$work/online.log" "$work/promo.log"
fi

# No display (a DISPLAY with no server): a line that says how to run headless, exit 2.
set +e
player env DISPLAY=:97 timeout 20 hexmosaic >"$work/nodisplay.log" 2>&1
code=$?
set -e
if [ "$code" -eq 2 ] && [ "$(grep -c -- "--headless" "$work/nodisplay.log")" -eq 1 ]; then
    pass "no display: exit 2 and a line naming --headless"
else
    fail "no display: exit $code and: $(head -c 300 "$work/nodisplay.log")"
fi

# The purge leaves nothing of the package; only the player's own data stays in their home.
inside dpkg-query -L hexmosaic >"$work/files"
DEBIAN_FRONTEND=noninteractive inside "${apt[@]}" purge -y hexmosaic >>"$work/apt.log" 2>&1
if inside dpkg-query -W -f='${Status}' hexmosaic 2>/dev/null | grep -qE "ok installed|config-files"; then
    fail "hexmosaic is still installed after the purge"
fi
left=()
while read -r path; do
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    # A folder that stays belongs to another package (/usr/share/applications, ...).
    { [ -d "$root$path" ] && inside dpkg-query -S "$path" >/dev/null 2>&1; } || left+=("$path")
done <"$work/files"
mapfile -t named < <(cd "$root" && find . -xdev -path ./home/player -prune -o \
    -path ./tmp/hexmosaic.deb -prune -o -iname '*hexmosaic*' -print)
if [ ${#left[@]} -eq 0 ] && [ ${#named[@]} -eq 0 ]; then
    pass "purge leaves nothing of the package"
else
    fail "left after the purge: ${left[*]} ${named[*]}"
fi

[ "$failures" -eq 0 ] || { echo "clean-install-test: $failures failed"; exit 1; }
echo "clean-install-test: the package installs, runs and purges cleanly in a fresh $suite root"

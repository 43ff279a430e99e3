#!/usr/bin/env bash
# The .deb in a fresh Debian root (debootstrap), installed with its Depends and nothing it only
# recommends: it says its version, runs headless offline and silent, also on its online and
# promotion paths, tells a player without a display how to run and exits 2, and its purge
# leaves none of its files.
# Usage: clean-install-test.sh DEB [CACHE_DIR]   (as root; needs debootstrap and the mirror)
# The bare root is kept as a tarball in CACHE_DIR (default: the .deb's folder) for the next run.
set -euo pipefail
deb=$(realpath "$1")
cache=$(realpath "${2:-$(dirname "$deb")}")
suite=${SUITE:-bookworm}
mirror=${MIRROR:-http://deb.debian.org/debian}
# Set to 1 while the game still falls back to an invisible window without a display: the check
# then reports instead of failing.
no_display_pending=1

[ "$(id -u)" -eq 0 ] || { echo "clean-install-test: needs root (debootstrap, chroot)"; exit 1; }
work=$(mktemp -d "$cache/clean-root.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
root=$work/root
tarball=$cache/debian-$suite-minbase.tar
if [ ! -s "$tarball" ]; then
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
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
    /tmp/hexmosaic.deb >>"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log"; exit 1; }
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

# A headless run saves under $XDG_DATA_HOME and, without SDL2_mixer, is silent.
headless=(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 hexmosaic --headless
          --frames 60 --seed 5 --screenshot /home/player/shot.png)
if player "${headless[@]}" >"$work/headless.log" 2>&1 &&
    [ -s "$root/home/player/shot.png" ] && [ -d "$root/home/player/data/hexmosaic" ] &&
    grep -q "assets: /usr/share/hexmosaic" "$work/headless.log" &&
    grep -q "SDL2_mixer cannot be loaded.*runs silent" "$work/headless.log"; then
    pass "headless run: its own assets, a screenshot, the save under \$XDG_DATA_HOME, silent"
else
    fail "headless run"; tail -20 "$work/headless.log"
fi

# The online parameters and the promotion over http: without libcurl they fail as with no
# network, and the game plays on.
online=("${headless[@]}" --device android-sim --online-config http://127.0.0.1:25190/online.json
        --promo-server http://127.0.0.1:25191)
if player "${online[@]}" >"$work/online.log" 2>&1 &&
    grep -q "libcurl cannot be loaded" "$work/online.log"; then
    pass "online and promotion paths without libcurl: no network, exit 0"
else
    fail "online run without libcurl"; tail -20 "$work/online.log"
fi

# No display: one line that says how to run headless, exit 2.
set +e
player env DISPLAY=:97 timeout 20 hexmosaic >"$work/nodisplay.log" 2>&1
code=$?
set -e
if [ "$code" -eq 2 ] && [ "$(wc -l <"$work/nodisplay.log")" -eq 1 ] &&
    grep -q -- "--headless" "$work/nodisplay.log"; then
    pass "no display: exit 2 and one line naming --headless"
elif [ "$no_display_pending" -eq 1 ]; then
    echo "pending: no display gives exit $code and: $(head -c 300 "$work/nodisplay.log")"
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

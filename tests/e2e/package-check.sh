#!/usr/bin/env bash
# The packaged programs as a Debian reviewer checks them: hardened (PIE, relro, bindnow,
# fortified calls), no .comment section, no folder of the build machine in their bytes, and
# the man pages dated by the release, not by the build's clock.
# Usage: package-check.sh DEB SOURCE_DIR
set -euo pipefail
deb=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in "$work"/root/usr/games/*; do
    name=$(basename "$program")
    readelf -h "$program" | grep >/dev/null "DYN (Position-Independent" || fail "$name is no PIE"
    readelf -lW "$program" | grep >/dev/null GNU_RELRO || fail "$name has no relro"
    readelf -dW "$program" | grep >/dev/null BIND_NOW || fail "$name is not bound now"
    readelf -SW "$program" | grep >/dev/null "\.comment" && fail "$name has a .comment section"
    nm -D "$program" | grep >/dev/null "__[a-z_]*_chk" || fail "$name calls no fortified function"
    strings -a "$program" | grep -F -e "$source" -e "$(dirname "$deb")" &&
        fail "$name holds a folder of the build machine"
done
# The release is the date of the changelog's entry; the files and the man pages carry it.
released=$(zcat "$work/root/usr/share/doc/hexmosaic/changelog.gz" | sed -n 's/^ -- .*  //p' | head -1)
stamp=$(date -u -d "$released" +%s)
date=$(date -u -d "@$stamp" "+%B %Y")
for page in "$work"/root/usr/share/man/man6/*.6.gz; do
    zcat "$page" | grep >/dev/null "^\.TH .*\"$date\"" || fail "$(basename "$page") is not dated $date"
done
newer=$(find "$work/root" -mindepth 1 -newermt "@$stamp" | head -3)
[ -z "$newer" ] || fail "files newer than the release: $newer"
[ "$failures" -eq 0 ] || exit 1
echo "package-check: hardened, no build folders, dated $released"

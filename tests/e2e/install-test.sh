#!/usr/bin/env bash
# Usage: install-test.sh BUILD_DIR BUILT_BINARY
set -euo pipefail
build=$1
built=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
run() { "$1" --headless --frames 30 --seed 5 --data-dir "$work/data-$2" --screenshot "$work/$2.png"; }
run "$work/prefix/games/hexmosaic" installed >"$work/installed.log" 2>&1
grep -q "assets: $work/prefix/share/hexmosaic" "$work/installed.log" ||
    { echo "the installed game did not use its own assets:"; cat "$work/installed.log"; exit 1; }
run "$built" built >/dev/null 2>&1
cmp "$work/installed.png" "$work/built.png" || { echo "screenshots differ"; exit 1; }

for file in applications/org.hexmosaic.game.desktop metainfo/org.hexmosaic.game.metainfo.xml \
    icons/hicolor/scalable/apps/org.hexmosaic.game.svg \
    icons/hicolor/256x256/apps/org.hexmosaic.game.png man/man6/hexmosaic.6.gz \
    man/man6/hexmosaic-levels.6.gz; do
    [ -s "$work/prefix/share/$file" ] || { echo "not installed: share/$file"; exit 1; }
done
[ -x "$work/prefix/games/hexmosaic-levels" ] || { echo "no level tool"; exit 1; }
desktop-file-validate "$work/prefix/share/applications/org.hexmosaic.game.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/org.hexmosaic.game.metainfo.xml" >/dev/null
echo "installed game runs from $work/prefix"

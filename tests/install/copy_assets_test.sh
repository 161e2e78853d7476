#!/usr/bin/env bash
# The build's copy of the stock horses into the game directory, cut short by
# a file size limit as by a full disk: no half HORSES.VD is left for the game
# to keep, and the next build copies it whole.
#   copy_assets_test.sh <source dir>
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
copy() { cmake -DSRC="$src/assets" -DDST="$tmp/game" -P "$src/cmake/copy_assets.cmake"; }
mkdir "$tmp/game"
# The sounds and the help already there (an earlier build), the horses not.
copy >/dev/null
rm "$tmp/game/HORSES.VD"
# Room for 16 KiB of the 42 KiB horse file.
( ulimit -c 0; ulimit -f 16; copy ) >/dev/null 2>&1 && fail "the copy was not cut short"
if [ -e "$tmp/game/HORSES.VD" ]; then
  cmp -s "$src/assets/HORSES.VD" "$tmp/game/HORSES.VD" || fail "half a HORSES.VD was left"
fi
copy
cmp -s "$src/assets/HORSES.VD" "$tmp/game/HORSES.VD" || fail "the next copy did not make HORSES.VD whole"
echo "a copy cut short left no half horse file"

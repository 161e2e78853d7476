#!/bin/sh
# A headless meeting on a horse file with one damaged number column, kept in
# a directory: every race the field allows is run, none is refused for the
# damaged record, and the files stay there with whole races on file.
# Usage: meeting_main_test.sh MEETING_MAIN STOCK_HORSES
set -eu
meeting=$1
stock=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$stock" "$work/damaged.VD"
# Horse 100's number reads "abc".
printf 'abc' | dd of="$work/damaged.VD" bs=1 seek=$((99 * 119)) conv=notrunc 2>/dev/null
"$meeting" 150 3 --horses "$work/damaged.VD" --keep "$work/game" > "$work/out.txt"
cat "$work/out.txt"
fail() { echo "FAIL: $1" >&2; exit 1; }
grep -q "races run        150 of 150 (0 refused for too few horses, 0 for other reasons)" "$work/out.txt" ||
    fail "races refused"
grep -q "File Read Error" "$work/out.txt" && fail "a box about the horse file"
[ -f "$work/game/HORSES.VD" ] || fail "the horse file was not kept"
[ "$(head -c 3 "$work/damaged.VD")" = "001" ] || fail "the source file was changed"
size=$(wc -c < "$work/game/RACES.VD")
[ "$size" -gt 0 ] && [ $((size % 94)) -eq 0 ] || fail "RACES.VD holds $size bytes"
[ "$(dd if="$work/game/HORSES.VD" bs=1 skip=$((99 * 119)) count=3 2>/dev/null)" = "abc" ] ||
    fail "the damaged record was written"
echo "PASS"

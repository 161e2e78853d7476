#!/bin/sh
# The calibration's meetings kept in a directory: each crowd's meeting on
# each seed leaves its files in a folder of its own, every closing odds in
# their histories has the ##0.00 form and none falls below the tote's least
# of 0.05, and a second run on the same folders carries their histories on.
# Usage: meeting_sharp_keep_test.sh MEETING_MAIN
set -eu
meeting=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1" >&2; exit 1; }
"$meeting" 8 1 --sharp-public --seeds 2 --keep "$work/kept" > "$work/out.txt" || fail "meeting_main refused or failed"
cat "$work/out.txt"
for folder in sharp-1 classic-1 sharp-2 classic-2; do
    grep -q "files kept in     $work/kept/$folder\$" "$work/out.txt" || fail "$folder is not said to be kept"
    history=$work/kept/$folder/RACES.VD
    [ -f "$history" ] || fail "no history in $folder"
    size=$(wc -c < "$history")
    [ "$size" -gt 0 ] && [ $((size % 94)) -eq 0 ] || fail "$folder/RACES.VD holds $size bytes"
    # Columns 81-87 of each 94-byte record (92 characters and CR LF).
    odds=$(tr -d '\r' < "$history" | cut -c81-87)
    bad=$(printf '%s\n' "$odds" | grep -Ev '^ *\*?[0-9]{1,4}\.[0-9]{2}$' || true)
    [ -z "$bad" ] || fail "$folder: closing odds out of form: $bad"
    low=$(printf '%s\n' "$odds" | grep -E '^ *\*?0\.0[0-4]$' || true)
    [ -z "$low" ] || fail "$folder: closing odds below 0.05: $low"
    wc -c < "$history" > "$work/$folder.size"
done
# The Sharp Public's heavy favourites: some close at the least odds.
cat "$work/kept/sharp-1/RACES.VD" "$work/kept/sharp-2/RACES.VD" | tr -d '\r' | cut -c81-87 |
    grep -Eq '^ *\*?0\.05$' || fail "no Sharp Public runner closed at 0.05"
"$meeting" 2 5 --sharp-public --seeds 1 --keep "$work/kept" > "$work/again.txt" || fail "the second run failed"
for folder in sharp-5 classic-5; do
    [ -f "$work/kept/$folder/RACES.VD" ] || fail "the second run kept nothing in $folder"
done
[ "$(wc -c < "$work/kept/sharp-1/RACES.VD")" -eq "$(cat "$work/sharp-1.size")" ] || fail "seed 5 wrote into seed 1's folder"
"$meeting" 2 1 --sharp-public --seeds 1 --keep "$work/kept" > "$work/again.txt" || fail "the third run failed"
[ "$(wc -c < "$work/kept/sharp-1/RACES.VD")" -gt "$(cat "$work/sharp-1.size")" ] || fail "the history did not go on"
# The first race of the third run follows the last of the first.
old=$(cat "$work/sharp-1.size")
last=$(dd if="$work/kept/sharp-1/RACES.VD" bs=1 skip=$((old - 94 + 7)) count=5 2>/dev/null)
next=$(dd if="$work/kept/sharp-1/RACES.VD" bs=1 skip=$((old + 7)) count=5 2>/dev/null)
[ "$((1$next - 1$last))" -eq 1 ] || fail "race $next followed race $last"
echo "PASS"

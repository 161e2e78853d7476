#!/bin/sh
# Racing luck against real racing: a seeded meeting with the Sharp Public
# and Racing Luck on prints the favourite's figures by field size and
# distance, and they stay within real racing's bounds (widened by the error
# of a meeting this size, which a meeting without the luck, its favourite
# winning some 70%, cannot meet).
# Usage: meeting_luck_test.sh MEETING_MAIN RACES
set -eu
meeting=$1
races=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1" >&2; exit 1; }
status=0
"$meeting" "$races" 2027 --sharp-public --seeds 1 --racing-luck --check-luck > "$work/out.txt" || status=$?
cat "$work/out.txt"
[ "$status" -ne 3 ] || fail "the favourite's figures leave real racing's bounds"
[ "$status" -eq 0 ] || fail "meeting_main failed ($status)"
grep -q "^  within real racing's bounds: yes$" "$work/out.txt" || fail "no verdict printed"
for row in "6 runners" "12 runners" "6 furlongs" "1 mile" "all"; do
    grep -q "^  $row " "$work/out.txt" || fail "no row for $row"
done

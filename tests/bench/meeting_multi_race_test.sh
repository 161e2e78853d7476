#!/bin/sh
# A seeded meeting of 2,000 races with the exotic wagers on, under one crowd:
# every pool of every race in POOLS.CSV, the daily double and the pick 3
# among them, adds up to the cent (paid + take + breakage + carry-over out =
# gross + carry-over in + what the track added), and each carry-over comes
# into the same pool of the next race. A race refused for too few horses, or
# whose next races could not all be drawn, runs fewer pools: each kind is
# checked to have run in at least half the races.
# Usage: meeting_multi_race_test.sh MEETING_MAIN classic|sharp
set -eu
meeting=$1
crowd=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1" >&2; exit 1; }
if [ "$crowd" = sharp ]; then
    "$meeting" 2000 11 --sharp-public --seeds 1 --exotic-wagers --keep "$work/m" > "$work/out.txt" || fail "the meeting failed"
    csv="$work/m/sharp-11/POOLS.CSV"
else
    "$meeting" 2000 11 --exotic-wagers --keep "$work/m" > "$work/out.txt" || fail "the meeting failed"
    csv="$work/m/POOLS.CSV"
fi
[ -f "$csv" ] || fail "no $csv"
grep -q " 0 out of balance" "$work/out.txt" || fail "the meeting's own ledger check"
for pool in "Daily Double" "Pick 3" Trifecta; do
    n=$(grep -c ",$pool," "$csv" || true)
    [ "$n" -ge 1000 ] || fail "only $n $pool pools"
done
awk -F, 'NR > 1 {
    for (i = 3; i <= 8; ++i) { c = $i; gsub(/\./, "", c); v[i] = c + 0 }
    p = $12; gsub(/\./, "", p); paid = p + 0
    if (paid + v[5] + v[6] + v[7] != v[3] + v[4] + v[8]) { print "race " $1 " " $2 " out of balance"; bad = 1 }
    if ((($2 in carry) ? carry[$2] : 0) != v[4]) { print "race " $1 " " $2 " brought in the wrong carry-over"; bad = 1 }
    carry[$2] = v[7]
} END { exit bad }' "$csv" || fail "$csv does not add up"
echo "PASS"

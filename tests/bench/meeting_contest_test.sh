#!/bin/sh
# Seeded headless handicapping contests: each seat's score equals the sum of
# its picks' capped prices worked out again from the closing pools, and the
# end names a winner or a tie. Usage: meeting_contest_test.sh MEETING_MAIN
set -eu
meeting=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1" >&2; exit 1; }
for seed in 1 2 3; do
    "$meeting" 30 "$seed" --contest > "$work/out.txt" || { cat "$work/out.txt"; fail "seed $seed"; }
    tail -7 "$work/out.txt"
    grep -q "^contest of 30 races: the scores agree with the pools$" "$work/out.txt" || fail "seed $seed: the scores"
    grep -Eq "^(The winner is |A tie for first: )" "$work/out.txt" || fail "seed $seed: no winner announced"
    [ "$(grep -c '^Handicapping contest: ' "$work/out.txt")" -eq 30 ] || fail "seed $seed: a leaderboard after every race"
done
"$meeting" --contest > "$work/out.txt"
grep -q "^contest of 10 races: " "$work/out.txt" || fail "the contest is not of 10 races by default"
echo "PASS"

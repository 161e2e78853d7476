#!/bin/sh
# Seeded headless handicapping contests: each seat's score equals the sum of
# its picks' capped prices worked out again from the closing pools, and the
# end names a winner or a tie. The same contest saved and loaded at every
# race ends the same. Then contests killed at random moments while they save
# at every race: the saved contest is always found for the saved game, its
# last race is whole in the history and it scored every race from its first.
# Usage: meeting_contest_test.sh MEETING_MAIN [KILLS]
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
"$meeting" 12 4 --contest --reload --keep "$work/reload" > "$work/reload.txt" ||
    { cat "$work/reload.txt"; fail "the contest saved and loaded at every race"; }
"$meeting" 12 4 --contest --keep "$work/straight" > "$work/straight.txt"
diff "$work/straight.txt" "$work/reload.txt" || fail "saving and loading at every race changed the contest"
"$meeting" --check-season "$work/reload" | grep -q "^contest in step: 12 races scored$" || fail "the saved contest"
# The kept scores: a heading and a row a seat, each of the 12 races.
[ "$(head -1 "$work/reload/CONTEST.CSV")" = "$(printf 'Rank,Seat,Name,Score,Picks paid,Races scored,Races\r')" ] ||
    fail "CONTEST.CSV's heading"
[ "$(grep -c ',12,12.$' "$work/reload/CONTEST.CSV")" -eq 4 ] || fail "CONTEST.CSV's rows"

kills=${2:-20}
k=0
while [ "$k" -lt "$kills" ]; do
    k=$((k + 1))
    rm -rf "$work/kill"
    "$meeting" 40 "$k" --contest --reload --keep "$work/kill" >/dev/null 2>&1 &
    pid=$!
    ms=$(( $(od -An -N2 -tu2 /dev/urandom) % 900 + 50 ))
    sleep "$(printf '0.%03d' "$ms")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -d "$work/kill" ] || continue
    "$meeting" --check-season "$work/kill" || fail "kill $k: the contest is out of step"
done
echo "PASS"

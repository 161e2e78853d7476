#!/bin/sh
# A seeded headless season of ten days, once with a stable: every race of it
# is run, its series races included, and its standings agree with the horse
# file's growth and the meeting's log (meeting_main checks and says so).
# The same season saved and loaded at every race ends the same. Then seasons
# killed at random moments while they save at every race: the saved season
# is always found for the saved game, and its races are whole in the history.
# Usage: meeting_season_test.sh MEETING_MAIN [KILLS]
set -eu
meeting=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1" >&2; exit 1; }
for mode in "" "--stable"; do
    "$meeting" 1 11 --season $mode --keep "$work/game$mode" > "$work/out.txt" || { cat "$work/out.txt"; fail "season $mode"; }
    cat "$work/out.txt"
    grep -q "season of 10 days: 80 races, .* the standings agree with the history and the meeting log" "$work/out.txt" ||
        fail "the standings $mode"
    for leg in "Elmwood Sprint" "Elmwood Mile" "Elmwood Turf Cup"; do
        grep -q "^The $leg: " "$work/out.txt" || fail "no $leg"
        grep -q "^The $leg: not run" "$work/out.txt" && fail "the $leg was not run"
    done
    # The three series races are the last of days 8, 9 and 10: stakes at their distances.
    races=$(LC_ALL=C awk -v RS='\r\n' 'length($0) == 92 { print substr($0, 8, 5) + 0 }' "$work/game$mode/RACES.VD" | uniq | wc -l)
    [ "$races" -eq 80 ] || fail "the history holds $races races"
    legs=$(LC_ALL=C awk -v RS='\r\n' 'length($0) == 92 { r = substr($0, 8, 5) + 0
        if ((r == 64 || r == 72 || r == 80) && !(r in seen)) { seen[r] = 1; printf "%s;", substr($0, 14, 4) } }' \
        "$work/game$mode/RACES.VD")
    [ "$legs" = "6f  ;1M  ;1M-T;" ] || fail "the series races ran at $legs"
    # The kept standings: every horse that ran, and a row a seat.
    grep -q "^Section,Rank,Name,Earnings,Starts,Wins,Seconds,Thirds,Bet,Returned,Profit,Return per \$1" \
        "$work/game$mode/STANDINGS.CSV" || fail "STANDINGS.CSV's heading $mode"
    [ "$(grep -c '^Bettor,' "$work/game$mode/STANDINGS.CSV")" -eq 4 ] || fail "STANDINGS.CSV's bettors $mode"
done
"$meeting" 1 11 --season --stable --reload --keep "$work/reload" | grep -v "files kept" > "$work/reload.txt" ||
    { cat "$work/reload.txt"; fail "the season saved and loaded at every race"; }
"$meeting" 1 11 --season --stable --keep "$work/straight" | grep -v "files kept" > "$work/straight.txt"
diff "$work/straight.txt" "$work/reload.txt" || fail "saving and loading at every race changed the season"

kills=${2:-20}
k=0
while [ "$k" -lt "$kills" ]; do
    k=$((k + 1))
    rm -rf "$work/kill"
    "$meeting" 1 "$k" --season --reload --keep "$work/kill" >/dev/null 2>&1 &
    pid=$!
    ms=$(( $(od -An -N2 -tu2 /dev/urandom) % 900 + 50 ))
    sleep "$(printf '0.%03d' "$ms")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -d "$work/kill" ] || continue
    "$meeting" --check-season "$work/kill" || fail "kill $k: the season is out of step"
done
echo "PASS"

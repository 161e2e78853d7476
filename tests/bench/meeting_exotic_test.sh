#!/bin/sh
# The pools in headless meetings, with each crowd and with a stable: every
# line of POOLS.CSV, the five classic pools' as the exotic ones', adds up to
# the cent (paid + take + breakage + carry-over out = gross + carry-over in
# + what the track added), each carry-over comes into the same pool of the
# next race, every race run holds its five classic pools, a meeting asked
# for the true chances tells them, and a meeting without the option writes
# no such file.
# Usage: meeting_exotic_test.sh MEETING_MAIN
set -eu
meeting=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1" >&2; exit 1; }
check() {
    [ -f "$1" ] || fail "no $1"
    tr -d '\r' < "$1" > "$1.lf"
    [ "$(head -1 "$1.lf")" = "race,pool,gross,carry_in,take,breakage,carry_out,added,winners,price_2,price_1,paid" ] ||
        fail "$1: its header"
    [ "$(wc -l < "$1.lf")" -gt 1 ] || fail "$1 holds no pool"
    for pool in Win Place Show Quinella Exacta Trifecta; do
        grep -q "^[0-9]*,$pool," "$1.lf" || fail "$1 holds no $pool pool"
    done
    awk -F, 'NR > 1 { classic[$1] += ($2 == "Win" || $2 == "Place" || $2 == "Show" || $2 == "Quinella" || $2 == "Exacta") }
        END { for (r in classic) if (classic[r] != 5) { print "race " r ": " classic[r] " classic pools"; bad = 1 }; exit bad }' \
        "$1.lf" || fail "$1: a race without its five classic pools"
    awk -F, 'NR > 1 {
        for (i = 3; i <= 8; ++i) { c = $i; gsub(/\./, "", c); v[i] = c + 0 }
        p = $12; gsub(/\./, "", p); paid = p + 0
        if (paid + v[5] + v[6] + v[7] != v[3] + v[4] + v[8]) { print "race " $1 " " $2 " out of balance"; bad = 1 }
        if ((($2 in carry) ? carry[$2] : 0) != v[4]) { print "race " $1 " " $2 " brought in the wrong carry-over"; bad = 1 }
        carry[$2] = v[7]
    } END { exit bad }' "$1.lf" || fail "$1 does not add up"
}
"$meeting" 40 3 --exotic-wagers --keep "$work/classic" > "$work/classic.txt" || fail "the classic meeting failed"
grep -q "0 out of balance" "$work/classic.txt" || fail "the classic meeting's ledger"
check "$work/classic/POOLS.CSV"
"$meeting" 6 3 --sharp-public --seeds 1 --exotic-wagers --true-chances --keep "$work/sharp" > "$work/sharp.txt" || fail "the Sharp Public meeting failed"
check "$work/sharp/sharp-3/POOLS.CSV"
grep -q "trifecta order the crowd backed, at its price returns" "$work/sharp.txt" ||
    fail "the Sharp Public meeting told nothing against the true chances"
check "$work/sharp/classic-3/POOLS.CSV"
"$meeting" 20 4 --stable --exotic-wagers --keep "$work/stable" > "$work/stable.txt" || fail "the stable meeting failed"
check "$work/stable/POOLS.CSV"
"$meeting" 6 5 --sharp-public --seeds 1 --racing-luck --exotic-wagers --keep "$work/luck" > "$work/luck.txt" ||
    fail "the Sharp Public meeting with racing luck failed"
check "$work/luck/sharp-5/POOLS.CSV"
"$meeting" 5 3 --keep "$work/off" > "$work/off.txt" || fail "the meeting without the option failed"
[ ! -e "$work/off/POOLS.CSV" ] || fail "a meeting without the option wrote POOLS.CSV"
! grep -q "exotic pools" "$work/off.txt" || fail "a meeting without the option told of exotic pools"
echo "PASS"

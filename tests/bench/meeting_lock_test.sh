#!/bin/sh
# Two headless meetings on one folder, as two copies of the game would be:
# the second says that Verdano is already running with this folder and ends
# without touching a file; once the first is killed, its stale lock is taken
# over by the next meeting, which races on the same files.
# Usage: meeting_lock_test.sh MEETING_MAIN STOCK_HORSES
set -eu
meeting=$1
stock=$2
work=$(mktemp -d)
first=""
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Every file of the folder with its size, time and bytes.
snapshot() { (cd "$work/game" && ls -ld --time-style=+%s.%N . && for f in * .[!.]*; do if [ -e "$f" ]; then ls -l --time-style=+%s.%N "$f"; cksum "$f"; fi; done) }

mkdir "$work/game"
cp "$stock" "$work/game/HORSES.VD"
"$meeting" 1000000 7 --keep "$work/game" >/dev/null 2>&1 &
first=$!
# Wait until the first meeting holds the folder and has raced.
n=0
until [ -s "$work/game/RACES.VD" ] && [ -f "$work/game/VERDANO.LCK" ]; do
    n=$((n + 1)); [ "$n" -lt 300 ] || fail "the first meeting never raced"; sleep 0.05
done
[ "$(head -n 1 "$work/game/VERDANO.LCK")" = "$first" ] || fail "the lock does not name the first meeting"

# Frozen, so that any change to the files is the second one's.
kill -STOP "$first"
snapshot >"$work/before.txt"
status=0
"$meeting" 5 8 --keep "$work/game" >"$work/second.out" 2>"$work/second.err" || status=$?
snapshot >"$work/after.txt"
[ "$status" -ne 0 ] || fail "the second meeting ran on a folder the first holds"
grep -q "Verdano is already running with this folder" "$work/second.err" || fail "the second meeting did not say why: $(cat "$work/second.err")"
cmp -s "$work/before.txt" "$work/after.txt" || { diff "$work/before.txt" "$work/after.txt"; fail "the second meeting touched a file"; }
echo "second meeting refused, no file touched"

# Killed, the first leaves its lock behind; the next meeting takes it over.
kill -CONT "$first"
sleep 0.2
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=""
[ -f "$work/game/VERDANO.LCK" ] || fail "the killed meeting left no lock to take over"
races=$(($(wc -c <"$work/game/RACES.VD") / 94))
"$meeting" 5 9 --keep "$work/game" >"$work/third.out" 2>"$work/third.err" || fail "the stale lock was not taken over: $(cat "$work/third.err")"
grep -q "races run        5 of 5" "$work/third.out" || fail "the third meeting did not race: $(cat "$work/third.out")"
grep -q "File Write Error" "$work/third.out" && fail "the third meeting had a File Write Error"
[ "$(($(wc -c <"$work/game/RACES.VD") / 94))" -gt "$races" ] || fail "the third meeting's races are not in the history"
[ ! -e "$work/game/VERDANO.LCK" ] || fail "the lock outlived its meeting"
ls "$work/game" | grep -q '\.new$' && fail "temporary files left: $(ls "$work/game")"
echo "stale lock taken over after $races records"
echo "PASS"

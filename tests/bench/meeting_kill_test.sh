#!/bin/sh
# Headless stable meetings killed with SIGKILL at random moments and started
# again on the same files, as a player whose machine died would. After the
# new start (and its first race) every horse's starts, placings, last race and
# last finishes are the stock's plus what the history says of it, and the
# history holds whole races only. Counts the kills that landed inside a
# race's write (its journal there, or the files out of step, after the kill)
# and goes on killing until at least half of KILLS did, up to four times
# KILLS in all; fails when too few landed there, on any files out of step
# after the new start, and on a journal set aside as damaged (a kill never
# damages one).
# Usage: meeting_kill_test.sh MEETING_MAIN STOCK_HORSES [KILLS]
set -eu
meeting=$1
stock=$2
kills=${3:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nothing printed when the horses and the side files (the classes, the
# replays) agree with the history; else the first horse that does not, the
# race that is not whole, or the first race a side file holds no record of,
# or holds one of too many.
out_of_step() {
    [ -f "$work/game/RACES.VD" ] || return 1
    classes_out_of_step
    LC_ALL=C awk -v RS='\r\n' '
        FILENAME == ARGV[1] {
            race = substr($0, 8, 5)
            if (race != current) { whole(); current = race; place = 0; split(substr($0, 41, 5), post, "/"); field = post[2] + 0 }
            n = substr($0, 1, 3) + 0
            starts[n]++
            if (place < 4) placed[n, place]++
            ran[n] = race
            finish = sprintf("%02d/%02d", place + 1, field)
            if (substr($0, 14, 2) == "6f") six[n] = finish; else mile[n] = finish
            place++
            next
        }
        FILENAME == ARGV[2] { stockRecord[FNR] = $0; next }
        {
            whole()
            s = stockRecord[FNR]
            want = sprintf("%d %d %d %d %d %05d %s %s", substr(s, 99, 4) + starts[FNR],
                substr(s, 49, 3) + placed[FNR, 0], substr(s, 52, 3) + placed[FNR, 1],
                substr(s, 55, 3) + placed[FNR, 2], substr(s, 58, 3) + placed[FNR, 3],
                (FNR in ran) ? ran[FNR] : substr(s, 103, 5),
                (FNR in six) ? six[FNR] : substr(s, 108, 5), (FNR in mile) ? mile[FNR] : substr(s, 113, 5))
            got = sprintf("%d %d %d %d %d %05d %s %s", substr($0, 99, 4), substr($0, 49, 3), substr($0, 52, 3),
                substr($0, 55, 3), substr($0, 58, 3), substr($0, 103, 5), substr($0, 108, 5), substr($0, 113, 5))
            if (got != want && !told) { print "horse " FNR ": " got ", the history says " want; told = 1 }
        }
        function whole() {
            if (current != "" && place != field && !tornTold) { print "race " current " holds " place " of " field; tornTold = 1 }
        }
    ' "$work/game/RACES.VD" "$stock" "$work/game/HORSES.VD"
}

# A side file's whole records (the lines after the heading that end in
# CR LF) against the whole races of the history: one each, and none more.
side_out_of_step() {
    side=$work/game/$1
    [ -f "$side" ] || side=/dev/null
    torn=0
    [ -s "$side" ] && [ "$(tail -c 2 "$side" | od -An -c | tr -d ' ')" != '\r\n' ] && torn=1
    LC_ALL=C awk -v RS='\r\n' -v name="$1" -v torn="$torn" '
        FILENAME == ARGV[1] { race = substr($0, 8, 5); count[race]++; next }
        FNR > 1 { line[FNR] = substr($0, 1, 5); last = FNR }
        END {
            for (k in line) if (!(torn && k == last)) held[line[k]]++
            for (race in count)
                if (!(race in held) && !told) { print "race " race " has no record in " name; told = 1 }
            for (race in held)
                if ((held[race] != 1 || !(race in count)) && !told) { print name " holds race " race " " held[race] " times"; told = 1 }
        }
    ' "$work/game/RACES.VD" "$side"
}

classes_out_of_step() {
    side_out_of_step CLASSES.VD
    side_out_of_step REPLAYS.VD
}

# Whether a race's write was under way: its journal, or the journal being made.
writing() {
    for f in "$work/game"/HORSES.VD.race "$work/game"/HORSES.VD.race.new*; do
        [ -e "$f" ] && return 0
    done
    return 1
}

atKill=0
inWrite=0
afterStart=0
need=$((kills / 2))
k=0
while [ "$k" -lt "$kills" ] || { [ "$inWrite" -lt "$need" ] && [ "$k" -lt $((kills * 4)) ]; }; do
    k=$((k + 1))
    # Each kill on a meeting of its own, from the stock horses.
    rm -rf "$work/game"
    mkdir "$work/game"
    cp "$stock" "$work/game/HORSES.VD"
    "$meeting" 100000 "$k" --stable --keep "$work/game" >/dev/null 2>&1 &
    pid=$!
    ms=$(( $(od -An -N2 -tu2 /dev/urandom) % 400 + 30 ))
    sleep "$(printf '0.%03d' "$ms")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -n "$(out_of_step)" ]; then
        atKill=$((atKill + 1))
        inWrite=$((inWrite + 1))
    elif writing; then
        inWrite=$((inWrite + 1))
    fi
    # The next start: a race run first finishes or undoes the one cut off.
    "$meeting" 1 "$((k + 1000))" --stable --keep "$work/game" >"$work/out.txt"
    why=$(out_of_step)
    if [ -n "$why" ]; then
        afterStart=$((afterStart + 1))
        echo "kill $k after ${ms} ms: $why"
    fi
    grep -q "File Write Error" "$work/out.txt" && { echo "kill $k: a File Write Error box"; afterStart=$((afterStart + 1)); }
    for f in "$work/game"/HORSES.VD.race.damaged-*; do
        [ -e "$f" ] && { echo "kill $k: the journal was set aside as damaged"; afterStart=$((afterStart + 1)); }
    done
done
echo "kills $k: inside a write $inWrite, out of step at the kill $atKill, after the next start $afterStart"
[ "$afterStart" -eq 0 ] || { echo "FAIL"; exit 1; }
[ "$inWrite" -ge "$need" ] || { echo "FAIL: only $inWrite kills landed inside a write, $need wanted"; exit 1; }
echo "PASS"

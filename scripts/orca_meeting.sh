#!/usr/bin/env bash
# Plays one race of a single-player meeting in the real game, with keys sent
# through the X server as a player's keyboard sends them, under the Orca
# screen reader; prints what Orca said and fails when it did not say what a
# player without sight needs: the windows, the runners, each bet with its
# pool, a call of the race, the official order, the prices and the bankroll.
# Then Settings > Exotic Wagers goes on and a second race takes a trifecta
# ticket: its line and its pool's price must be said too.
#
#   bash scripts/orca_meeting.sh [build-dir]      (default: build-test)
#
# Needs Debian's orca, xvfb, xdotool, openbox, dbus-x11 and at-spi2-core. It
# runs in scripts/test.sh (with four tries): it takes about two
# minutes and rests on a screen reader's timing. Everything runs on its own
# X display and session bus, with HOME and the XDG folders and the game's
# folder in a scratch folder, so no setting or file of the user's is read or
# changed. Orca finds no speech server (SPEECHD_ADDRESS points at a socket
# nobody listens on) and only logs what it would say; its debug file is a
# pseudo-terminal, because Orca does not flush it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-test}"
game_binary="$build/game/verdano"

for tool in orca Xvfb xdotool openbox dbus-daemon python3; do
    command -v "$tool" >/dev/null || {
        echo "orca_meeting: $tool is missing (apt-get install orca xvfb xdotool openbox dbus-x11 at-spi2-core)" >&2
        exit 2
    }
done
[[ -x "$game_binary" ]] || { echo "orca_meeting: build $game_binary first" >&2; exit 2; }

scratch="$(mktemp -d /tmp/verdano-orca.XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    [[ -n "${VERDANO_ORCA_KEEP:-}" ]] && echo "orca_meeting: kept $scratch" >&2 || rm -rf "$scratch"
}
trap cleanup EXIT

export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$scratch/prefs"
chmod 700 "$XDG_RUNTIME_DIR"
export SPEECHD_ADDRESS="unix_socket:$scratch/no-speech-server"
unset WAYLAND_DISPLAY SESSION_MANAGER

# A display nobody uses, with a window manager to give the windows the focus.
display=90
while [[ -e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock" ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$display" ]] && break; sleep 0.1; done

# The session bus, and the accessibility bus on it.
eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | {
    read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; bus_pid=$pid"; })"
pids+=("$bus_pid")
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
if [[ -x /usr/libexec/at-spi-bus-launcher ]]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
    pids+=($!)
    sleep 1
fi
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)

# Orca, its debug output read from a pseudo-terminal into a plain file.
speech_log="$scratch/orca-debug.log"
python3 - "$speech_log" "$scratch/prefs" >"$scratch/orca.pid" <<'PY' &
import os, pty, subprocess, sys, select, signal
log, prefs = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()
name = os.ttyname(slave)
orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file", name],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
print(orca.pid, flush=True)
signal.signal(signal.SIGTERM, lambda *_: (orca.terminate(), sys.exit(0)))
with open(log, "ab", buffering=0) as out:
    while True:
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            out.write(os.read(master, 65536))
        elif orca.poll() is not None:
            break
PY
pids+=($!)
for _ in $(seq 100); do [[ -s "$scratch/orca.pid" ]] && break; sleep 0.1; done
pids+=("$(cat "$scratch/orca.pid")")
# Orca is ready once it has loaded its settings and says its welcome.
for _ in $(seq 150); do grep -q "SPEECH OUTPUT" "$speech_log" 2>/dev/null && break; sleep 0.2; done
sleep 2

# The game in a folder of its own: the program and a copy of its files.
game_dir="$scratch/game"
mkdir -p "$game_dir"
cp "$game_binary" "$game_dir/"
for file in HORSES.VD VD.HLP VD001.WAV VD002.WAV VD003.WAV VD004.WAV VD005.WAV; do
    if [[ -f "$build/game/$file" ]]; then cp "$build/game/$file" "$game_dir/"; else cp "$here/assets/$file" "$game_dir/"; fi
done
(cd "$game_dir" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=xcb exec ./verdano) \
    >"$scratch/game.log" 2>&1 &
pids+=($!)

# ---- What Orca said, and the steps of the play ----

# Every utterance so far, one a line.
spoken() {
    grep -a "SPEECH OUTPUT" "$speech_log" | sed -e "s/^.*SPEECH OUTPUT: *//" -e "s/\r$//" \
        -e "s/\[\?{'established': [A-Za-z]*}\]\?$//" -e "s/{'established'.*}$//"
}
mark=0
set_mark() { mark=$(spoken | wc -l); }
since_mark() { spoken | tail -n +$((mark + 1)); }

# Waits until Orca has been quiet for a second (at most 15 seconds).
wait_quiet() {
    local size quiet=0 total=0
    size=$(stat -c %s "$speech_log")
    while ((quiet < 5 && total < 75)); do
        sleep 0.2
        total=$((total + 1))
        if [[ $(stat -c %s "$speech_log") == "$size" ]]; then quiet=$((quiet + 1)); else
            quiet=0
            size=$(stat -c %s "$speech_log")
        fi
    done
}

# Keys as a keyboard sends them, to whatever window has the focus.
press() {
    set_mark
    xdotool key --delay 120 "$@"
    wait_quiet
}
type_text() {
    xdotool type --delay 150 "$1"
    wait_quiet
}

failures=()
# expect WHAT REGEX [SECONDS]: Orca said something matching REGEX since the
# last key (waiting up to SECONDS for it).
expect() {
    local what="$1" pattern="$2" seconds="${3:-8}" tries
    for ((tries = 0; tries < seconds * 5; tries++)); do
        since_mark | grep -Eq -- "$pattern" && { echo "orca_meeting: spoken: $what" >&2; return 0; }
        sleep 0.2
    done
    echo "orca_meeting: NOT SPOKEN: $what (/$pattern/)" >&2
    failures+=("$what")
}
# expect_at_most WHAT REGEX N: said no more than N times since the last key.
expect_at_most() {
    local count
    count=$(since_mark | grep -Ec -- "$2" || true)
    if ((count > $3)); then
        echo "orca_meeting: SAID $count TIMES: $1 (/$2/)" >&2
        failures+=("$1 said $count times")
    fi
}

# ---- The exotic wagers: a race with a trifecta ticket ----

# Settings > Exotic Wagers on, found by its name however the menu is ordered;
# then a race whose trifecta ticket is read back (F3) and whose price the
# results' Exotics box reads.
exotic_race() {
    local tries
    # A run that has already failed is tried again whole: no use waiting here.
    ((${#failures[@]} == 0)) || return 0
    press alt+s
    expect "the Settings menu again" "Distance"
    for ((tries = 0; tries < 30; tries++)); do
        press Down
        since_mark | grep -q "Exotic Wagers" && break
    done
    expect "the Exotic Wagers item" "Exotic Wagers" 2
    press Return
    press alt+r
    expect "the Race menu again" "Next Race"
    press Return
    expect "the second race's Current Settings" "Current Settings dialog" 10
    press Return
    expect "the stable window again" "Enter a Horse from your Stable" 10
    press alt+n
    expect "the second entries window" "Race #[0-9]+ Entries dialog" 15
    wait_quiet
    press alt+x
    expect "the exotic ticket window" "Exotic Ticket dialog" 10
    press alt+f
    type_text 1
    press alt+e
    type_text 2
    press alt+t
    type_text 3
    press alt+l
    wait_quiet
    press F3
    expect "the trifecta ticket's line" "\\\$1 trifecta, 1, then 2, then 3"
    press alt+s
    expect "the official order of the exotic race" "Official order: 1st [0-9]+, " 150
    sleep 1
    wait_quiet
    if since_mark | grep -q "New Track Record"; then
        xdotool key Return
        wait_quiet
    fi
    expect "the exotic race's results" "Results: 1st .+, Win \\\$[0-9]+\\.[0-9][0-9]" 20
    sleep 2
    wait_quiet
    press alt+x
    expect "the trifecta's price" "Trifecta [0-9]+-[0-9]+-[0-9]+: (\\\$2 pays [0-9,]+\\.[0-9][0-9]|no winning ticket)"
    press Return
    press alt+o
}

set_mark
expect "the main window" "Welcome to Elmwood Downs frame" 30
wait_quiet

press alt+s
expect "the Settings menu" "Distance"
press Right
expect "the distance submenu" "6 Furlongs"
press Return

press ctrl+n
expect "New Game's question" "How Many Human Players"
press Return
expect "the name box, whole" "Human One selected"
press Escape

# Next Race under the screen reader: the menu stays open, Return opens it.
press alt+r
expect "the Race menu" "Next Race"
press Return
expect "Next Race's Current Settings" "Current Settings dialog" 10
press Return
expect "the stable window" "Enter a Horse from your Stable" 10
press alt+n
expect "the entries window" "Race #[0-9]+ Entries dialog" 15
expect "a runner" "Runner 1, [^,]+, odds [0-9]+-[0-9]+"
# A cold first run may still be reading the window out: let it finish, or
# the next runner's focus is lost in it.
wait_quiet

press Down
expect "the next runner" "Runner 2, [^,]+, odds"
press Tab
expect "its bet button" "Bet on 2, "
press Return
expect "the amount box" "How Much"
type_text 20
press Return
expect "the bet with its pool" "Bet placed: \\\$20 on 2, .+, to win"
expect_at_most "the whole entries window after a bet" "Entries dialog" 0

press q
expect "the quinella key" "Quinella pool: 2 and each runner"
expect_at_most "the whole entries window after a pool key" "Entries dialog" 0
press Tab
expect "runner 3" "Runner 3, .*quinella with 2"
press Tab
press Return
type_text 10
press Return
expect "the quinella with both runners" "Bet placed: \\\$10 on 2 and 3, .+ and .+, quinella"
press e
expect "the exacta key" "Exacta pool: 3 and each runner"

# On through the runners to the player button, which passes the seat.
set_mark
xdotool key --delay 60 $(printf 'Tab %.0s' $(seq 19))
wait_quiet
expect "the player button" "Human One:  ?\\\$[0-9,]+ push button"
press Return
expect "the seat passed" "Now betting: [^:]+: \\\$[0-9,]+"
press Return Return Return

press alt+s
expect "a call of the race" "[0-9] furlongs?: 1st [0-9]+, " 90
expect "the official order" "Official order: 1st [0-9]+, " 120
sleep 1
wait_quiet
# The first race of a new track sets its record: the box is read, OK goes on.
if since_mark | grep -q "New Track Record"; then
    expect "the track record's box" "has set a new Elmwood Downs Track Record"
    xdotool key Return
    wait_quiet
fi
expect "the results with a price" "Results: 1st .+, Win \\\$[0-9]+\\.[0-9][0-9]" 20
sleep 2
wait_quiet
expect_at_most "the results" "Results: 1st" 1

press alt+s
expect "See Winnings" "Bets Placed dialog"
press Tab
expect "the bankroll" "TOTAL BANKROLL: \\\$"
press Return
press Return

exotic_race
press ctrl+q
sleep 2

# ---- The form book and a replay ----
# The game again over a history of its own: a meeting without windows runs
# races in the game's folder first, so the runners have form and their
# races replays. In the entries window Alt+F opens the form of the runner
# in focus (the next one when it has no start yet): its past races read as a
# table, a row at a time; Alt+R plays the race of the row in focus, whose
# calls are announced as a race's are.
# heard REGEX SECONDS: whether Orca has said it since the last key, waiting
# up to SECONDS; nothing is counted either way.
heard() {
    local tries
    for ((tries = 0; tries < $2 * 5; tries++)); do
        since_mark | grep -Eq -- "$1" && return 0
        sleep 0.2
    done
    return 1
}
# expect_row WHAT: a whole row of the form's table, its cells one utterance each.
expect_row() {
    local tries
    for ((tries = 0; tries < 40; tries++)); do
        since_mark | tr '\n' ' ' | grep -Eq "Race [0-9]+.{0,60}Dist .{0,80}Fig -?[0-9]+.{0,200}Fin [0-9]+" && {
            echo "orca_meeting: spoken: $1" >&2
            return 0
        }
        sleep 0.2
    done
    echo "orca_meeting: NOT SPOKEN: $1 (a row: Race, Dist, Fig ... Fin)" >&2
    failures+=("$1")
}
check_form_and_replay() {
    local meeting="$build/bench/meeting_main" tries runner
    # A try already lost (Orca fallen silent, most often) is not played on.
    if ((${#failures[@]})); then echo "orca_meeting: the form's checks skipped" >&2; return; fi
    [[ -x "$meeting" ]] || { echo "orca_meeting: build $meeting first" >&2; failures+=("the form's meeting"); return; }
    for tries in $(seq 20); do
        VERDANO_ASSETS="$here/assets" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
            "$meeting" 150 4711 --keep "$game_dir" >"$scratch/form-meeting.log" 2>&1 && break
        sleep 0.5  # the game may still hold its folder's lock
    done
    (cd "$game_dir" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=xcb exec ./verdano) \
        >"$scratch/game2.log" 2>&1 &
    pids+=($!)
    set_mark
    expect "the main window again" "Welcome to Elmwood Downs frame" 30
    ((${#failures[@]})) && return
    wait_quiet
    press ctrl+n
    expect "New Game's question again" "How Many Human Players"
    press Return
    expect "the name box again" "Human One selected"
    press Escape
    press alt+r
    expect "the Race menu again" "Next Race"
    press Return
    expect "Next Race's Current Settings again" "Current Settings dialog" 10
    press Return
    expect "the stable window again" "Enter a Horse from your Stable" 10
    press alt+n
    expect "the entries window again" "Race #[0-9]+ Entries dialog" 15
    ((${#failures[@]})) && return
    wait_quiet
    for runner in 1 2 3 4 5; do
        # A key a busy reader was not told of is lost: pressed again, which
        # the Form window, having no F of its own, lets pass.
        for tries in 1 2 3; do
            press alt+f
            heard "Form: .+ dialog" 10 && break
        done
        expect "the Form window" "Form: .+ dialog" 2
        if ! since_mark | grep -q "No starts in the race history"; then break; fi
        press Escape
        press Down
    done
    expect "the past races as a table" "Past races of .+|table with [0-9]+ rows 10 columns" 10
    # A row is read cell by cell, each with its column's name.
    press Down
    expect_row "a past race's row"
    press Up
    expect_row "the row before it"
    for tries in 1 2 3; do
        press alt+r
        heard "Replay: Race #[0-9]+ dialog" 10 && break
    done
    expect "the replay window" "Replay: Race #[0-9]+ dialog" 2
    expect "a call of the replay" "At the [0-9] furlong pole: [0-9]+" 40
    press Escape
    press Escape
    press alt+c
    press ctrl+q
    sleep 2
}
check_form_and_replay

echo "orca_meeting: what Orca said:" >&2
spoken
if ((${#failures[@]})); then
    echo "orca_meeting: FAILED: ${failures[*]}" >&2
    exit 1
fi
echo "orca_meeting: every check spoken" >&2

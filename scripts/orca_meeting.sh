#!/usr/bin/env bash
# Plays a short single-player meeting with the keyboard alone (the keyboard
# meeting window test, slowed down) under the Orca screen reader, and prints
# what Orca spoke. For checking by hand; Orca is not needed to build, play
# or test the game.
#
#   bash scripts/orca_meeting.sh [build-dir]      (default: build-test)
#
# Needs Debian's orca, xvfb, dbus-x11 and at-spi2-core. Everything runs on
# its own X display and session bus, with HOME and the XDG folders in a
# scratch folder, so no setting of the user's is read or changed. Orca finds
# no speech server (SPEECHD_ADDRESS points at a socket nobody listens on) and
# only logs what it would say; its debug file is a pseudo-terminal, because
# Orca does not flush it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-test}"
test_binary="$build/tests/ui_keyboard_meeting_test"
pause_ms="${VERDANO_KEY_PAUSE_MS:-500}"

for tool in orca Xvfb dbus-daemon python3; do
    command -v "$tool" >/dev/null || { echo "orca_meeting: $tool is missing (apt-get install orca xvfb dbus-x11 at-spi2-core)" >&2; exit 2; }
done
[[ -x "$test_binary" ]] || { echo "orca_meeting: build $test_binary first" >&2; exit 2; }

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

# A display nobody uses.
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

echo "orca_meeting: playing the keyboard meeting on display :$display (a key every ${pause_ms} ms)" >&2
status=0
VERDANO_QUIET_FILE="$speech_log" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=xcb VERDANO_KEY_PAUSE_MS="$pause_ms" VERDANO_ASSETS="$here/assets" \
    "$test_binary" >"$scratch/test.log" 2>&1 || status=$?
sleep 3
echo "orca_meeting: the test exited with $status" >&2
[[ $status -eq 0 ]] || grep -a -A3 "FAIL" "$scratch/test.log" >&2 || true

# What Orca said, one utterance a line.
grep -a "SPEECH OUTPUT" "$speech_log" | sed -e "s/^.*SPEECH OUTPUT: *//" -e "s/\r$//" -e "s/\[\?{'established': [A-Za-z]*}\]\?$//"
exit "$status"

#!/usr/bin/env bash
# Where the real accessibility bus says the game stands, at a size of
# Settings > Size: the game runs on an X display of its own with the AT-SPI
# bus beside it, and a client of the bus (as a screen reader's magnifier is)
# asks the main window and its menu bar for their extents. They must be
# where the X server put the window, in the screen's pixels.
#
#   bus_positions_live.sh <game binary> <assets folder> <scale>
#
# Needs xvfb, openbox, xdotool, x11-utils, dbus-x11, at-spi2-core and
# python3-pyatspi.
set -euo pipefail
game_binary=$1 files=$2 scale=$3

scratch="$(mktemp -d /tmp/verdano-bus.XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.3
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER

# A display of its own, whichever number is free.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"

eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | {
    read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; bus_pid=$pid"; })"
pids+=("$bus_pid")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
pids+=($!)
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 1

mkdir -p "$scratch/game"
cp "$game_binary" "$scratch/game/"
cp "$files"/HORSES.VD "$files"/VD.HLP "$files"/*.WAV "$scratch/game/"
(cd "$scratch/game" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR="$scale" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec ./verdano) \
    >"$scratch/game.log" 2>&1 &
pids+=($!)

# The main window as the X server has it: its corner and size in pixels.
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "Welcome to Elmwood Downs" 2>/dev/null | head -n1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "the main window never showed"; cat "$scratch/game.log"; exit 1; }
# The window manager may still be placing the window: a few tries, a
# second apart, before a difference counts.
probe="$scratch/probe.py"
cat >"$probe" <<'PY'
import sys, time, pyatspi
x, y, width, height = map(int, sys.argv[1:])

def find_frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and "Elmwood" in (child.name or ""):
                return child
    return None

frame = None
for _ in range(300):
    frame = find_frame()
    if frame is not None:
        break
    time.sleep(0.1)
if frame is None:
    sys.exit("the bus never showed the main window")

def extents(obj, coords=pyatspi.DESKTOP_COORDS):
    e = obj.queryComponent().getExtents(coords)
    return e.x, e.y, e.width, e.height

def near(a, b):
    return all(abs(p - q) <= 1 for p, q in zip(a, b))

faults = []
shown = extents(frame)
print("bus: main window at %d,%d, %d x %d" % shown)
if not near(shown, (x, y, width, height)):
    faults.append("the main window's extents %s are not where it shows, %s" % (shown, (x, y, width, height)))
size = frame.queryComponent().getSize()
if not near(size, (width, height)):
    faults.append("the main window's size %s is not its size on the screen %s" % (size, (width, height)))

bar = None
for i in range(frame.childCount):
    child = frame.getChildAtIndex(i)
    if child is not None and child.getRole() == pyatspi.ROLE_MENU_BAR:
        bar = child
if bar is None:
    faults.append("no menu bar on the bus")
else:
    bx, by, bw, bh = extents(bar)
    print("bus: menu bar at %d,%d, %d x %d" % (bx, by, bw, bh))
    if abs(bx - x) > 1 or abs(by - y) > 1 or abs(bw - width) > 1 or bh <= 0:
        faults.append("the menu bar %s does not lie along the top of the window" % ((bx, by, bw, bh),))
    if bar.childCount > 0:
        first = bar.getChildAtIndex(0)
        fx, fy, fw, fh = extents(first)
        print("bus: first menu at %d,%d, %d x %d (%s)" % (fx, fy, fw, fh, first.name))
        found = frame.queryComponent().getAccessibleAtPoint(fx + fw // 2, fy + fh // 2, pyatspi.DESKTOP_COORDS)
        # A mouse review on the title finds the title.
        if found is None or found.name != first.name:
            faults.append("the point on the first menu's title finds %r" % (found.name if found else None,))
        wx, wy, _, _ = extents(first, pyatspi.WINDOW_COORDS)
        if abs(wx - (fx - x)) > 1 or abs(wy - (fy - y)) > 1:
            faults.append("the first menu's place in the window %s is not its place on the screen less the window's" % ((wx, wy),))
for fault in faults:
    print("FAULT:", fault)
sys.exit(1 if faults else 0)
PY
for try in 1 2 3 4 5; do
    sleep 1
    info=$(xwininfo -id "$window")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    echo "X server: main window at $x,$y, $width x $height"
    if /usr/bin/python3 "$probe" "$x" "$y" "$width" "$height"; then exit 0; fi
done
exit 1

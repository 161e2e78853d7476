#!/bin/sh
# The game's command line with no display at all: an option the game does not
# know is answered, as --help is, before any window, with the usage on the
# error output and exit status 2; Qt's own options still pass to Qt.
# Usage: command_line_test.sh VERDANO
set -u
verdano=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# expect STATUS WHAT ARGUMENTS...: the exit status and what the output holds.
expect() {
    status=$1 what=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$verdano" "$@" >"$work/out" 2>"$work/err"
    got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAIL: verdano $*: exit status $got, not $status" >&2
        cat "$work/err" >&2
        failed=1
    elif ! grep -qF -- "$what" "$work/out" "$work/err"; then
        echo "FAIL: verdano $*: no \"$what\" in what it wrote" >&2
        cat "$work/out" "$work/err" >&2
        failed=1
    fi
}
# An unknown option, with two dashes or one, also beside --help.
expect 2 "Unknown option 'bogus'." --bogus
expect 2 "Unknown option 'bogus'." -bogus
expect 2 "Unknown option 'bogus'." --help --bogus
expect 2 "Missing value after '-platform'." -platform
for option in --bogus -x; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$verdano" "$option" >"$work/out" 2>"$work/err"
    # The usage goes to the error output, nothing to the standard output.
    grep -q '^Usage: ' "$work/err" && grep -q -- '--version' "$work/err" ||
        { echo "FAIL: $option: no usage on the error output" >&2; failed=1; }
    [ ! -s "$work/out" ] || { echo "FAIL: $option: wrote to the standard output" >&2; failed=1; }
    grep -q 'qt.qpa' "$work/err" && { echo "FAIL: $option: Qt's platform message" >&2; failed=1; }
done
# Qt's own options are left to Qt, in any of their forms.
expect 0 "verdano 3" -platform offscreen --version
expect 0 "verdano 3" --platform offscreen -style=Fusion -reverse --qwindowtitle Races --version
# --help-all lists Qt's options too, without a display.
expect 0 "--help-all" --help-all
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"

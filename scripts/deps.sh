#!/usr/bin/env bash
# Installs the Debian packages Verdano needs, when they are missing. Uses sudo
# when not run as root.
#   deps.sh play   what building and playing the game need
#   deps.sh test   that, and what the tests, the benchmarks, the fuzzing
#                  and the install test need (also with no argument)
#   deps.sh orca   that, and what scripts/orca_meeting.sh needs
set -euo pipefail
play=(g++ cmake ninja-build pkg-config
      qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
      fonts-dejavu-core)
test=(libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev appstream desktop-file-utils poppler-utils)
orca=(orca xvfb xdotool openbox dbus-x11 at-spi2-core)
case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test | "") packages=("${play[@]}" "${test[@]}") ;;
  orca) packages=("${play[@]}" "${test[@]}" "${orca[@]}") ;;
  *) echo "usage: deps.sh play|test|orca" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages Verdano needs, when they are missing. Uses sudo
# when not run as root.
#   deps.sh play   what building and playing the game need
#   deps.sh test   that, and what the tests, the benchmarks, the fuzzing,
#                  the install test and the screen-reader check need (also
#                  with no argument; "orca" is the same)
set -euo pipefail
play=(g++ cmake ninja-build pkg-config
      qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
      libcups2-dev fonts-dejavu-core
      qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher)
# The hostile-font runs lead the generic names to Noto, and a desktop's usual
# fonts (URW from Ghostscript, Droid's fallback) sit beside it, so the hard
# case runs on every machine; a decimal-comma locale for the number readers;
# a CUPS server of the printing test's own, with PDF queues.
test=(libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev appstream desktop-file-utils poppler-utils
      fonts-noto-core fonts-noto-mono fonts-urw-base35 fonts-droid-fallback locales
      cups cups-client cups-bsd printer-driver-cups-pdf)
orca=(orca xvfb xdotool openbox dbus-x11 at-spi2-core x11-utils python3-pyatspi)
case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test | "" | orca) packages=("${play[@]}" "${test[@]}" "${orca[@]}") ;;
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
if [ "${1:-test}" != play ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Generating the de_DE.UTF-8 locale"
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi

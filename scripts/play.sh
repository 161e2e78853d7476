#!/usr/bin/env bash
# Sets up what is missing, builds Verdano and starts it. Only the game is
# built, so none of the test toolchain is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" play
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVERDANO_BUILD_TESTS=OFF -DVERDANO_BUILD_BENCH=OFF -DVERDANO_FUZZ=OFF >/dev/null
cmake --build "$root/build" --target verdano
exec "$root/build/game/verdano"

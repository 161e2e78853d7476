#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test. The tests
# run on a debug build of their own, so every table index is bound-checked,
# under AddressSanitizer and UndefinedBehaviorSanitizer: any report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" test
bash "$root/scripts/layers.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERDANO_SANITIZE=ON >/dev/null
cmake --build "$root/build-test"
cd "$root/build-test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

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
# A meeting played under Orca with keys through the X server: a screen
# reader's timing can lose a run now and then (most often the first on a
# fresh build, with every cache cold), so it has four tries.
orca_ok=0
for try in 1 2 3 4; do
  if bash "$root/scripts/orca_meeting.sh" "$root/build-test" >"$root/build-test/orca_meeting.log" 2>&1; then
    orca_ok=1
    break
  fi
  echo "orca_meeting: try $try failed"
done
if [ "$orca_ok" -ne 1 ]; then
  cat "$root/build-test/orca_meeting.log"
  exit 1
fi
echo "orca_meeting: every check spoken (try $try)"
cd "$root/build-test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

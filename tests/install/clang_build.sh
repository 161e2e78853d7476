#!/usr/bin/env bash
# The game builds with clang as well as with GCC, and a warning fails it:
# configured in a folder of its own under the build (kept, so a later run
# rebuilds only what changed), without the tests and the benchmarks, as the
# play command builds it.
#   clang_build.sh <source dir> <build folder>
set -euo pipefail
src=$1
dir=$2
command -v clang++ >/dev/null || { echo "clang++ is not installed"; exit 77; }
mkdir -p "$dir"
if ! cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Werror \
     -DVERDANO_BUILD_TESTS=OFF -DVERDANO_BUILD_BENCH=OFF >"$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  exit 1
fi
# A few jobs only: the other tests run beside it.
cmake --build "$dir" --target verdano -j 4

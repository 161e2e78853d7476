#!/usr/bin/env bash
# Plants one include in a file of a layer, in a folder of its own, and
# compiles it with the include roots that layer's library has: an include
# that runs up the order or sideways must be refused for want of the header,
# one that runs down must build.
#   upward_include_test.sh <compiler> <folder of the layers' .rsp files> <src>
set -euo pipefail
cxx=$1
roots=$2
src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# layer | planted file | its include | refused or builds
cases=(
  'platform|planted.cpp|#include <game/settings.h>|refused'
  'platform|planted.cpp|#include "game/settings.h"|refused'
  'platform|planted.hpp|#include <ui/core/about.h>|refused'
  'horses|planted.inl|#include "racing/margins.h"|refused'
  'racing|planted.hpp|#include "stable/claims.h"|refused'
  'stable|planted.inl|#include <wagering/pools.h>|refused'
  'wagering|planted.cpp|#  include "reports/race_sheet.h"|refused'
  'reports|planted.hpp|#include "game/new_game.h"|refused'
  'game|planted.inl|#include <ui/core/about.h>|refused'
  'platform|planted.cpp|#include "platform/numbers.h"|builds'
  'racing|planted.hpp|#include <horses/horse_record.h>|builds'
  'reports|planted.inl|#include "wagering/pools.h"|builds'
  'game|planted.cpp|#include <game/settings.h>|builds'
)

bad=0
n=0
for case in "${cases[@]}"; do
  IFS='|' read -r layer planted line expect <<<"$case"
  header=$(sed -E 's/.*[<"](.*)[>"].*/\1/' <<<"$line")
  # A refusal proves something only for a header that is there.
  if [ ! -f "$src/$header" ]; then
    echo "case $case: $header is not in src"; bad=1; continue
  fi
  n=$((n + 1))
  dir=$work/$n/$layer
  mkdir -p "$dir"
  printf '%s\n' "$line" >"$dir/$planted"
  probe=$dir/$planted
  if [ "${planted##*.}" != cpp ]; then
    printf '#include "%s"\n' "$planted" >"$dir/probe.cpp"
    probe=$dir/probe.cpp
  fi
  if out=$("$cxx" -std=c++20 -fsyntax-only "@$roots/$layer.rsp" "$probe" 2>&1); then
    [ "$expect" = builds ] || { echo "$layer/$planted with '$line' built"; bad=1; }
  elif [ "$expect" = builds ]; then
    echo "$layer/$planted with '$line' did not build:"; echo "$out"; bad=1
  elif ! grep -qE "error: '?$header'?:? (No such file|file not found)" <<<"$out"; then
    echo "$layer/$planted with '$line' failed for another reason:"; echo "$out"; bad=1
  fi
done
[ "$bad" -eq 0 ] && echo "every planted include was refused or built as the order says"
exit "$bad"

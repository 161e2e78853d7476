#!/usr/bin/env bash
# The layers script over a small tree of planted files: every include the
# build cannot refuse is named, none of the includes that are allowed is,
# and the project's own src/ passes.
#   layers_script_test.sh <source dir>
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() {  # plant <file under src> <line>...
  mkdir -p "$(dirname "$work/src/$1")"
  local file=$1; shift
  printf '%s\n' "$@" >"$work/src/$file"
}
# What the script must name: paths through "..", headers that only a layer
# above reads or nothing reads (so no compiler refuses them), odd spellings, Qt in the rules, and files
# outside the layers' folders.
plant platform/dots.cpp '#include "../game/settings.h"'
plant platform/through.h '#include "platform/../game/settings.h"'
plant platform/unused.hpp '#include <game/settings.h>'
plant horses/inline.inl '#include "racing/margins.h"'
plant racing/read_from_above.h '#include "game/settings.h"'
plant game/reads.cpp '#include "racing/read_from_above.h"'
plant racing/spaced.ipp '  #  include   "stable/claims.h"'
plant state/qt.h '#include <QString>'
plant wagering/qt_path.cpp '#include <QtCore/QString>'
plant reports/qt_lower.h '#include <qstring.h>'
plant game/outside.cpp '#include "../../tests/support/fakes.h"'
plant extras/thing.cpp '#include "platform/numbers.h"'
plant loose.cpp '#include "platform/numbers.h"'
bad_files=(platform/dots.cpp platform/through.h platform/unused.hpp horses/inline.inl
  racing/read_from_above.h
  racing/spaced.ipp state/qt.h wagering/qt_path.cpp reports/qt_lower.h game/outside.cpp
  extras/thing.cpp loose.cpp)
# What it must let be.
plant racing/fine.h '#pragma once' '#include "platform/numbers.h"'
plant racing/fine.cpp '#include "fine.h"' '#include "state/game_state.h"' \
  '#include <sys/stat.h>' '#include <vector>' '#include <queue>' '// #include "game/settings.h"'
plant stable/fine.inl '#include <racing/margins.h>'
plant ui/core/window.cpp '#include "game/settings.h"' '#include <QDialog>' '#include "../racing/photo.h"'
plant ui/racing/photo.h '#include <QWidget>'

fail=0
if out=$(bash "$root/scripts/layers.sh" "$work/src"); then
  echo "the planted tree passed:"; echo "$out"; fail=1
fi
for f in "${bad_files[@]}"; do
  grep -q "^$f: " <<<"$out" || { echo "not named: $f"; fail=1; }
done
for f in game/reads.cpp racing/fine.h racing/fine.cpp stable/fine.inl ui/core/window.cpp ui/racing/photo.h; do
  grep -q "^$f: " <<<"$out" && { echo "named though allowed: $(grep "^$f: " <<<"$out")"; fail=1; }
done
bash "$root/scripts/layers.sh" || fail=1
exit "$fail"

#!/usr/bin/env bash
# Fails on an include that runs up the layers of src/, or sideways where
# the order forbids it. The order, lowest first, is written once here and in
# docs/layers.md: a folder may include itself and the folders before it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
order=(platform horses state racing stable wagering reports game ui)

rank() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$root/src/"}
  from=${rel%%/*}
  from_rank=$(rank "$from")
  if [ "$from_rank" -lt 0 ]; then
    echo "$rel: the folder $from has no place in the order"; bad=1; continue
  fi
  while IFS= read -r line; do
    inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    to=${inc%%/*}
    [ "$to" = "$inc" ] && continue  # a header beside the file
    to_rank=$(rank "$to")
    [ "$to_rank" -lt 0 ] && { echo "$rel: includes $inc from outside the layers"; bad=1; continue; }
    if [ "$to_rank" -gt "$from_rank" ]; then
      echo "$rel: includes $inc, which runs up from $from to $to"; bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  # The core never reaches Qt.
  if [ "$from" != ui ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    echo "$rel: includes Qt outside src/ui"; bad=1
  fi
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
[ "$bad" -eq 0 ] && echo "layers: every include runs down the order"
exit "$bad"

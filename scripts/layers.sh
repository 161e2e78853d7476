#!/usr/bin/env bash
# Fails on an include that runs up the layers of src/, or sideways where the
# order forbids it, and on a Qt include outside src/ui. The build already
# refuses most of these (each layer's library sees only its own headers and
# those below); this catches what no compiler sees: a path through "..", a
# header that only the layers above it read, or nothing yet, and a file
# outside the layers' folders.
# The order is CMakeLists.txt's VERDANO_LAYERS, lowest first, with the
# windows on top: a folder may include itself and the folders before it.
#   layers.sh [src folder]     (the project's own src/ when none is given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=$(cd "${1:-$root/src}" && pwd)
read -r -a order <<<"$(sed -nE 's/^set\(VERDANO_LAYERS (.*)\)/\1/p' "$root/CMakeLists.txt")"
[ "${#order[@]}" -gt 0 ] || { echo "layers: CMakeLists.txt names no VERDANO_LAYERS"; exit 2; }
order+=(ui)

rank() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$src/"}
  from=${rel%%/*}
  if [ "$from" = "$rel" ]; then
    echo "$rel: lies outside every layer's folder"; bad=1; continue
  fi
  from_rank=$(rank "$from")
  if [ "$from_rank" -lt 0 ]; then
    echo "$rel: the folder $from has no place in the order"; bad=1; continue
  fi
  dir=$(dirname "$file")
  while IFS=$'\t' read -r kind inc; do
    [ -n "$inc" ] || continue
    # The core never reaches Qt, whatever the spelling.
    if [ "$from" != ui ] && [[ "$inc" =~ ^(Q|qt[0-9]*/|q[a-z0-9_]*\.h$) ]]; then
      echo "$rel: includes Qt ($inc) outside src/ui"; bad=1; continue
    fi
    # A quoted include is looked for beside the file first: a path that
    # starts with a dot, or a file that is there, is read from the file's
    # own folder. Anything else goes from a layer's root, ".." and all.
    if [ "$kind" = '"' ] && { [[ "$inc" == .* ]] || [ -e "$dir/$inc" ]; }; then
      target=$(realpath -m -s --relative-to="$src" "$dir/$inc")
      if [[ "$target" == ../* ]]; then
        echo "$rel: includes $inc, which lies outside src"; bad=1; continue
      fi
    else
      target=$(realpath -m -s --relative-to=/ "/$inc")
    fi
    to=${target%%/*}
    [ "$to" = "$target" ] && continue  # a header of the system or beside the file
    to_rank=$(rank "$to")
    if [ "$to_rank" -lt 0 ]; then
      # <sys/stat.h> and the like are the system's; a quoted path is ours.
      [ "$kind" = '<' ] && continue
      echo "$rel: includes $inc from outside the layers"; bad=1; continue
    fi
    if [ "$to_rank" -gt "$from_rank" ]; then
      echo "$rel: includes $inc, which runs up from $from to $to"; bad=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"].*/\1\t\2/p' "$file")
done < <(find "$src" -type f -not -name '.*' -print0)
[ "$bad" -eq 0 ] && echo "layers: every include runs down the order"
exit "$bad"

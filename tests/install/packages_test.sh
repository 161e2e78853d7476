#!/usr/bin/env bash
# The README's package lists are exactly what the set-up installs: the
# packages of `deps.sh play` and of `deps.sh test`, each named once.
#   packages_test.sh <source dir>
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# The two arrays of deps.sh, read without running it.
eval "$(sed -n '/^play=(/,/)/p; /^test=(/,/)/p' "$src/scripts/deps.sh")"
[ ${#play[@]} -gt 0 ] && [ ${#test[@]} -gt 0 ] || fail "no package lists in deps.sh"
# The README's bullets "To build and play:" and "To test, besides:".
listed() {
  awk -v head="$1" '
    index($0, "- " head) == 1 { on = 1 }
    on && /^$/ { exit }
    on && index($0, "- ") == 1 && index($0, "- " head) != 1 { exit }
    on { print }' "$src/README.md" | grep -o '`[^`]*`' | tr -d '`' | sort
}
compare() {
  local name=$1; shift
  local want got
  want=$(printf '%s\n' "$@" | sort)
  got=$(listed "$name")
  [ "$want" = "$got" ] || fail "README \"$name\" lists:
$got
deps.sh installs:
$want"
}
compare "To build and play:" "${play[@]}"
compare "To test, besides:" "${test[@]}"
echo "README lists the ${#play[@]} + ${#test[@]} packages deps.sh installs"

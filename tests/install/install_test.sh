#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks what lands there, then
# starts the installed game offscreen from the prefix made read-only, with a
# fresh home: the player's own folder must be filled from the stock files, a
# race must be written there, and a second start must keep the player's horses.
# Then installs it twice into the home's own ~/.local, as the README says, with
# a race run in between: the second install must leave the player's files be.
#   install_test.sh <build dir> <race_in program>
set -euo pipefail
build=$1
race_in=$2
id=org.verdano.Verdano
tmp=$(mktemp -d)
chmod 755 "$tmp"
cleanup() { chmod -R u+w "$tmp" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log"
prefix=$tmp/prefix
stock=share/games/verdano
expected=(bin/verdano $stock/HORSES.VD $stock/VD.HLP share/doc/verdano/LICENSE
          share/applications/$id.desktop share/metainfo/$id.metainfo.xml)
for n in 1 2 3 4 5; do expected+=($stock/VD00$n.WAV); done
for size in 16 24 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png); done
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "$f was not installed"; done
[ -x "$prefix/bin/verdano" ] || fail "bin/verdano is not executable"
# share/verdano is the player's folder under a ~/.local prefix: nothing of
# the install may lie there, not even a folder of its own.
[ ! -e "$prefix/share/verdano" ] || fail "installed into the player's folder: $(cd "$prefix" && find share/verdano)"
grep -q '^Categories=Game;SportsGame;$' "$prefix/share/applications/$id.desktop" || fail "desktop entry categories"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo does not validate"
fi
# The software centre shows the licence that the LICENSE file gives.
licence=$(head -n1 "$prefix/share/doc/verdano/LICENSE")
[ "$licence" = "MIT License" ] || fail "LICENSE: $licence"
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not give the licence"
echo "installed: ${#expected[@]} files checked"

# The install read-only, as a system install is to a player. Root writes in
# any folder, so root plays the game as nobody.
chmod -R a-w "$prefix"
home=$tmp/home
mkdir "$home"
cp "$race_in" "$tmp/race_in"
as=()
if [ "$(id -u)" -eq 0 ]; then
  if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null &&
     setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- test -x "$prefix/bin/verdano"; then
    chown nobody "$home"
    as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
  else
    echo "note: nobody cannot run the installed game here; it runs as root, for whom no folder is read-only"
  fi
fi
user=$home/.local/share/verdano
listing_before=$(cd "$prefix" && find . | sort)

# Starts the installed game offscreen, waits until it has put its files in
# place and is still running, then closes it.
start_game() {
  "${as[@]}" env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$prefix/bin/verdano" >"$tmp/game.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 100); do
    [ -f "$user/VD.HLP" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$tmp/game.log" >&2; fail "the installed game ended by itself"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_game
check_filled() {
  for f in HORSES.VD VD.HLP VD001.WAV VD002.WAV VD003.WAV VD004.WAV VD005.WAV; do
    cmp -s "$prefix/$stock/$f" "$user/$f" || fail "$f was not copied into $user"
  done
}
check_filled
[ "$listing_before" = "$(cd "$prefix" && find . | sort)" ] || fail "the game wrote into the install"
echo "first start: the player's folder was filled"

"${as[@]}" "$tmp/race_in" "$user" || fail "no race could be written in $user"
cmp -s "$prefix/$stock/HORSES.VD" "$user/HORSES.VD" && fail "the race left the horses as they were"
cp "$user/HORSES.VD" "$tmp/raced.VD"

start_game
cmp -s "$tmp/raced.VD" "$user/HORSES.VD" || fail "a second start put the stock horses back"
echo "second start: the player's horses were kept"

# The README's own install, twice into the prefix the player's home uses, the
# player's folder being share/verdano under it: a reinstall (an upgrade) must
# keep every horse the player's races changed, and the history.
home=$tmp/own
prefix=$home/.local
user=$prefix/share/verdano
as=()
mkdir "$home"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
# The install leaves the player's folder alone: the game makes it.
[ ! -e "$user" ] || fail "the install wrote into $user: $(ls -A "$user")"
start_game
check_filled
"$tmp/race_in" "$user" || fail "no race could be written in $user"
cmp -s "$prefix/$stock/HORSES.VD" "$user/HORSES.VD" && fail "the race left the horses as they were"
players=(HORSES.VD RACES.VD RECORDS.VD)
mkdir "$tmp/played"
for f in "${players[@]}"; do cp -p "$user/$f" "$tmp/played/$f"; done
kept() {
  for f in "${players[@]}"; do
    cmp -s "$tmp/played/$f" "$user/$f" || fail "$1 changed the player's $f"
  done
}
listing_before=$(cd "$user" && find . | sort)
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
kept "the second install"
[ "$listing_before" = "$(cd "$user" && find . | sort)" ] || fail "the second install wrote into $user"
start_game
kept "a start after the second install"
echo "reinstall into ~/.local: the player's files were kept"

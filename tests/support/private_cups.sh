#!/usr/bin/env bash
# Runs a command beside a CUPS server of its own, so that a printing test
# goes through a real print queue on any machine, whatever printers the
# machine has or lacks:
#   private_cups.sh COMMAND [ARG...]
# The server lives in a temporary folder: its own configuration, spool and
# socket, and two cups-pdf queues, VerdanoLetter (Letter paper, the default
# printer) and VerdanoA4 (A4). The command gets CUPS_SERVER (the server's
# socket) and VERDANO_CUPS_PDF_OUT (where cups-pdf writes each job's PDF).
# cups-pdf reads its settings from /etc/cups only, so the server runs in a
# mount namespace of its own in which a folder of the test's own stands in
# for /etc/cups: nothing of the machine's printing set-up is read or
# written. KEEP_CUPS=1 keeps the folder, logs and PDFs for a look after the
# run. Needs root (cups-pdf runs as root, as a CUPS backend must); uses
# sudo when not run as root, as the test command's install does.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: private_cups.sh COMMAND [ARG...]" >&2; exit 2; }

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -n --preserve-env "$0" "$@"
fi
for tool in cupsd lpadmin lpstat unshare mount; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin:/sbin"
  command -v "$tool" >/dev/null || { echo "private_cups.sh: $tool is missing: bash scripts/deps.sh test installs it" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "private_cups.sh: cups-pdf is missing: bash scripts/deps.sh test installs it" >&2; exit 1; }

# Under /tmp whatever TMPDIR says: the filters run as lp and must reach the
# spool, which a folder under a home may not let them.
root=$(mktemp -d /tmp/verdano-cups.XXXXXX)
cupsd_pid=""
finish() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  [ -n "${KEEP_CUPS:-}" ] || rm -rf "$root"
}
trap finish EXIT
trap "exit 143" TERM INT
chmod 755 "$root"
mkdir -p "$root/etc/ppd" "$root/etc/ssl" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" \
         "$root/out" "$root/cups-pdf-spool"
chmod 1777 "$root/spool/tmp"
chmod 777 "$root/out"
socket="$root/cups.sock"

cat >"$root/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
MaxLogSize 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$root/etc/cups-files.conf" <<EOF
SystemGroup root
PeerCred on
User lp
Group lp
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
EOF
cat >"$root/etc/cups-pdf.conf" <<EOF
Out $root/out
AnonDirName $root/out
Spool $root/cups-pdf-spool
Grp root
Log $root/log
LogType 1
UserUMask 0022
EOF
chmod 644 "$root"/etc/*.conf

# A namespace of the server's own, in which the test's folder is /etc/cups.
unshare --mount --propagation private \
  sh -c 'mount --bind "$1" /etc/cups && exec cupsd -f' sh "$root/etc" \
  >"$root/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$socket"
unset PRINTER LPDEST
for _ in $(seq 1 200); do
  [ -S "$socket" ] && lpstat -r 2>/dev/null | grep -q "is running" && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.05
done
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "private_cups.sh: the CUPS server did not start" >&2
  cat "$root/log/cupsd.out" "$root/log/error_log" >&2 2>/dev/null || true
  exit 1
fi
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -p VerdanoA4 -E -v cups-pdf:/ -P "$ppd" -o PageSize=A4 2> >(grep -v deprecated >&2)
lpadmin -p VerdanoLetter -E -v cups-pdf:/ -P "$ppd" -o PageSize=Letter 2> >(grep -v deprecated >&2)
# Poppler's Cairo renderer keeps the text a reader can find in the PDF;
# the default one turns the fonts into pictures of letters.
for queue in VerdanoA4 VerdanoLetter; do
  lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
done
lpadmin -d VerdanoLetter

export VERDANO_CUPS_PDF_OUT="$root/out"
# The command runs in the background so that a stop (a test's time running
# out) reaches it at once and the server goes with it.
status=0
"$@" &
command_pid=$!
trap 'kill "$command_pid" 2>/dev/null; exit 143' TERM INT
wait "$command_pid" || status=$?
if [ "$status" -ne 0 ] && [ -s "$root/log/error_log" ]; then
  echo "--- the CUPS server's log ---" >&2
  cat "$root/log/error_log" >&2
fi
exit "$status"

#!/usr/bin/env bash
# Load of a shown console under a virtual X server while the emulated device
# streams meter reports: per-thread CPU (% of one core) of the program, read
# from /proc/<pid>/task/*/stat over a measuring window (the GUI thread is the
# one named after the program); also the time from exec to the connection
# dialog (wall and process CPU) and the resident memory there.
#
#   tools/bench-hid/xvfb-meter-load.sh BUILD_DIR [MODEL] [RATES...]
#
# Defaults: MODEL Bravik, RATES "0 1000 8000 16000". SECONDS_PER_RATE (10)
# sets the measuring window. Needs xvfb-run; prints one table row per rate.
set -euo pipefail
BUILD="$(cd "$1" && pwd)"; shift
MODEL="${1:-Bravik}"; [ $# -gt 0 ] && shift
RATES="${*:-0 1000 8000 16000}"
WINDOW="${SECONDS_PER_RATE:-10}"
case "$MODEL" in Dalvo) REV=264;; Gorvan) REV=262;; *) REV=257;; esac

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cat > "$WORK/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
BUILD="$1"; MODEL="$2"; REV="$3"; WINDOW="$4"; shift 4
hz=$(getconf CLK_TCK)
ticks() {  # pid -> "tid comm ticks" lines
  for s in /proc/$1/task/*/stat; do
    awk '{ s=$0; sub(/^[^(]*\(/,"",s); comm=substr(s,1,index(s,")")-1); sub(/^[^)]*\) /,"",s); split(s,f," "); print FILENAME, comm, f[12]+f[13] }' FILENAME="$(basename "$(dirname "$s")")" "$s" 2>/dev/null
  done
}
for RATE in "$@"; do
  D="$(mktemp -d)"; cd "$D"
  export PULTRANE_REGISTRY="$D/registry.ini" PULTRANE_EMULATOR_BENCH="$D/bench.json"
  export PULTRANE_HID_EMULATOR="$D/hid.sock" PULTRANE_BUILD_DIR="$BUILD"
  echo "{ \"devices\": [ { \"productString\": \"$MODEL\", \"revision\": $REV, \"sampleRate\": 48000 } ] }" > bench.json
  "$BUILD/pultrane-register-driver" "$(find "$BUILD" -maxdepth 1 -name '*standin*.so' | head -n1)" >/dev/null
  "$BUILD/pultrane-emulator" --meter-rate "$RATE" "$PULTRANE_HID_EMULATOR" >/dev/null 2>&1 &
  EMU=$!
  for _ in $(seq 1 50); do [ -S "$PULTRANE_HID_EMULATOR" ] && break; sleep 0.1; done
  t0=$(date +%s.%N)
  "$BUILD/pultrane" >/dev/null 2>&1 &
  APP=$!
  dialog=""; rss=""
  for _ in $(seq 1 3000); do
    if [ -z "$dialog" ] && grep -q "Logic manually initiated" Run.log 2>/dev/null; then
      # the dialog is shown right after this line; wait for its first frame
      # (the next event-loop turn) by polling the X server for the window
      dialog=$(echo "$(date +%s.%N) - $t0" | bc)
      rss=$(awk '/VmRSS/{print $2}' /proc/$APP/status)
      cpu=$(awk -v hz="$hz" '{ s=$0; sub(/^[^)]*\) /,"",s); split(s,f," "); printf "%.2f", (f[12]+f[13])/hz }' /proc/$APP/stat)
    fi
    grep -q "deal_MainWindowOpenUI" Run.log 2>/dev/null && break
    sleep 0.01
  done
  sleep 3
  ticks $APP > before.txt; w0=$(date +%s.%N)
  sleep "$WINDOW"
  ticks $APP > after.txt; w1=$(date +%s.%N)
  rssrun=$(awk '/VmRSS/{print $2}' /proc/$APP/status)
  wall=$(echo "$w1 - $w0" | bc)
  join <(sort before.txt) <(sort after.txt) | awk -v hz="$hz" -v wall="$wall" -v pid="$APP" -v rate="$RATE" '
    { d=($NF - $3)/hz*100/wall; name=($1==pid)?"GUI":$2; if (d>=0.05) printf "  rate %6d  %-22s %6.1f %%\n", rate, name, d }'
  echo "  rate $RATE: dialog at ${dialog}s after exec (${cpu}s CPU), RSS at dialog ${rss} kB, RSS while streaming ${rssrun} kB"
  kill -TERM $APP; wait $APP; echo "  exit status $?"
  kill $EMU; wait $EMU 2>/dev/null
  cd /; rm -rf "$D"
done
INNER
chmod +x "$WORK/inner.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$WORK/inner.sh" "$BUILD" "$MODEL" "$REV" "$WINDOW" $RATES

#!/usr/bin/env bash
# Meter load of every console, shown on a virtual X server (96 dpi) while the
# emulated device streams the model's own meter reports, and the program's
# start-up: for each model and rate one run of the program.
#
#   tools/bench-hid/xvfb-meter-load.sh BUILD_DIR [MODEL...]
#
# Per run:
#   dialog   seconds from exec to the first window mapped (MapNotify of the
#            connection dialog, seen by xev on the root window)
#   RSS      resident memory when the dialog maps, one second later, and at
#            the end of the streaming windows (MiB)
#   GUI, rx  CPU of the GUI thread and of the receive thread (% of one core,
#            from /proc/<pid>/task/<tid>/stat) over WINDOWS windows of
#            WINDOW_SECONDS each, taken once the console is shown and
#            SETTLE_SECONDS have passed; min / median / max over the windows
#
# Environment: MODELS default "Bravik Dalvo Fennic Gorvan Halcor", RATES
# "0 1000 8000 16000", WINDOWS 10, WINDOW_SECONDS 8, SETTLE_SECONDS 3.
# Needs xvfb-run, xev and bc. Prints one line per run, then a table per model.
set -euo pipefail
if [ $# -lt 1 ] || [ "$1" = "--help" ] || [ "$1" = "-h" ]; then
  sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'
  exit $([ $# -lt 1 ] && echo 2 || echo 0)
fi
BUILD="$(cd "$1" && pwd)"; shift
MODELS="${*:-${MODELS:-Bravik Dalvo Fennic Gorvan Halcor}}"
RATES="${RATES:-0 1000 8000 16000}"
WINDOWS="${WINDOWS:-10}"
WINDOW_SECONDS="${WINDOW_SECONDS:-8}"
SETTLE_SECONDS="${SETTLE_SECONDS:-3}"
for tool in xvfb-run xev bc; do
  command -v "$tool" >/dev/null || { echo "xvfb-meter-load.sh: $tool is needed" >&2; exit 2; }
done
for bin in pultrane pultrane-emulator pultrane-register-driver; do
  [ -x "$BUILD/$bin" ] || { echo "xvfb-meter-load.sh: $BUILD/$bin is missing" >&2; exit 2; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cat > "$WORK/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
BUILD="$1"; WINDOWS="$2"; WINDOW_SECONDS="$3"; SETTLE_SECONDS="$4"; RATES="$5"; shift 5
hz=$(getconf CLK_TCK)
# "tid comm ticks" for every thread of a process
ticks() {
  for s in /proc/$1/task/*/stat; do
    awk -v tid="$(basename "$(dirname "$s")")" '{ s=$0; i=index(s,"("); j=index(s,") ");
      comm=substr(s,i+1,j-i-1); rest=substr(s,j+2); split(rest,f," "); print tid, comm, f[12]+f[13] }' "$s" 2>/dev/null
  done
}
rss() { awk '/VmRSS/ { printf "%.1f", $2/1024 }' /proc/$1/status 2>/dev/null; }
stats() {  # values on stdin -> "min / median / max"
  sort -g | awk '{ v[NR]=$1 } END { if (!NR) { print "-"; exit }
    m = NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; printf "%.1f / %.1f / %.1f", v[1], m, v[NR] }'
}
for MODEL in "$@"; do
  case "$MODEL" in Dalvo) REV=264;; Gorvan) REV=262;; *) REV=257;; esac
  for RATE in $RATES; do
    D="$(mktemp -d)"; cd "$D"
    mkdir -p "$D/tmp"
    export PULTRANE_REGISTRY="$D/registry.ini" PULTRANE_EMULATOR_BENCH="$D/bench.json"
    export PULTRANE_HID_EMULATOR="$D/hid.sock" PULTRANE_BUILD_DIR="$BUILD"
    echo "{ \"devices\": [ { \"productString\": \"$MODEL\", \"revision\": $REV, \"sampleRate\": 48000 } ] }" > bench.json
    "$BUILD/pultrane-register-driver" "$(find "$BUILD" -maxdepth 1 -name '*standin*.so' | head -n1)" >/dev/null
    "$BUILD/pultrane-emulator" --meter-rate "$RATE" "$PULTRANE_HID_EMULATOR" >/dev/null 2>&1 &
    EMU=$!
    for _ in $(seq 1 50); do [ -S "$PULTRANE_HID_EMULATOR" ] && break; sleep 0.1; done
    # Time-stamp every window mapped from now on.
    mkfifo events maps
    xev -root -event substructure > events 2>/dev/null &
    XEV=$!
    ( while read -r line; do
        case "$line" in MapNotify*) date +%s.%N;; esac
      done < events > maps ) &
    exec 3<maps
    sleep 0.5
    t0=$(date +%s.%N)
    # A temporary directory of the run's own: the program's single-instance
    # claim lives there, so benchmarks side by side do not meet.
    TMPDIR="$D/tmp" "$BUILD/pultrane" >/dev/null 2>&1 &
    APP=$!
    dialog="-"; rssDialog="-"; rssLater="-"
    if read -r -t 30 mapped <&3; then
      rssDialog=$(rss $APP)
      dialog=$(echo "$mapped - $t0" | bc)
      sleep 1
      rssLater=$(rss $APP)
    fi
    exec 3<&-
    for _ in $(seq 1 3000); do
      grep -q "deal_MainWindowOpenUI" Run.log 2>/dev/null && break
      sleep 0.01
    done
    sleep "$SETTLE_SECONDS"
    : > gui.txt; : > rx.txt
    for _ in $(seq 1 "$WINDOWS"); do
      ticks $APP > before.txt; w0=$(date +%s.%N)
      sleep "$WINDOW_SECONDS"
      ticks $APP > after.txt; w1=$(date +%s.%N)
      wall=$(echo "$w1 - $w0" | bc)
      join <(sort before.txt) <(sort after.txt) | awk -v hz="$hz" -v wall="$wall" -v pid="$APP" '
        { d = ($NF - $3) / hz * 100 / wall
          if ($1 == pid) gui += d; else if ($2 ~ /^vx_hid/) rx += d }
        END { printf "%.2f %.2f\n", gui, rx }' > w.txt
      awk '{ print $1 }' w.txt >> gui.txt; awk '{ print $2 }' w.txt >> rx.txt
    done
    rssRun=$(rss $APP)
    kill -TERM $APP; wait $APP 2>/dev/null
    kill $EMU $XEV 2>/dev/null; wait 2>/dev/null
    printf "%-7s %6d  GUI %-18s rx %-18s dialog %-6s RSS %s / %s / %s MiB\n" "$MODEL" "$RATE" \
      "$(stats < gui.txt)" "$(stats < rx.txt)" "${dialog:0:5}" "$rssDialog" "$rssLater" "$rssRun"
    cd /; rm -rf "$D"
  done
done
INNER
chmod +x "$WORK/inner.sh"
echo "build $BUILD; $WINDOWS windows of $WINDOW_SECONDS s per rate; % of one core as min / median / max"
echo "RSS: at the dialog / one second later / while streaming"
xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" "$WORK/inner.sh" "$BUILD" "$WINDOWS" "$WINDOW_SECONDS" \
  "$SETTLE_SECONDS" "$RATES" $MODELS | tee "$WORK/runs.txt"
echo
echo "| model | rate | GUI thread | receive thread | dialog (s) | RSS at dialog / +1 s / streaming (MiB) |"
echo "|---|---|---|---|---|---|"
awk '{ printf "| %s | %s | %s %s %s %s %s | %s %s %s %s %s | %s | %s %s %s %s %s |\n",
         $1, $2, $4, $5, $6, $7, $8, $10, $11, $12, $13, $14, $16, $18, $19, $20, $21, $22 }' "$WORK/runs.txt"

#!/usr/bin/env bash
# Runs Pultrane against one emulated interface.
#
#   scripts/run.sh [MODEL]        MODEL: Bravik, Dalvo, Fennic, Gorvan or Halcor (default Halcor)
#
# Installs what is missing, builds the program and its tools into build/,
# registers the stand-in driver, writes a bench with one device of MODEL,
# starts pultrane-emulator and runs build/pultrane in build/run-MODEL. Without
# a display it runs on a virtual one (Xvfb), saves build/run-MODEL/screenshot.png
# (the console window; screenshot-small.png is a small copy of it, as shown in
# the README, and screenshot-update.png the update window if it is open) once
# the device has connected, and quits.
#
# The run lasts as long as its program: a restart from the settings page
# starts a new copy, and the emulated device, the update server and the run's
# temporary directory stay until the last copy has ended. Ctrl+C (SIGINT,
# SIGTERM, SIGHUP) ends every copy through its normal shutdown, then the run,
# which exits with 128 + the signal's number (130, 143, 129); more signals
# while it ends change neither, and nor does its output going away (a pipe
# whose reader has left, as tee does on the same Ctrl+C, or a terminal that
# has hung up): what it can no longer say is let go. A copy still there
# RUN_STOP_SECONDS after it was asked to end is killed. An emulated
# device that ends by itself ends the run at once (status 1; its log is
# build/run-MODEL/emulator.log).
#
# The run's loopback update server (scripts/update-server.py, its log
# build/run-MODEL/update-server.log) offers MODEL a firmware newer than the
# emulated device's (V1.00): Update firmware on the update page downloads,
# unpacks and flashes it through the stand-in driver's simulated DFU, after
# which the device restarts and reports V1.01. (Halcor's update page shows
# its manual DFU procedure instead of the firmware buttons.)
#
# One run per model at a time: a second run of the same MODEL while one runs
# exits with status 3 and leaves the first run alone; different models may run
# side by side. Environment: RUN_SECONDS (headless: seconds to stay
# up after the screenshot, default 0), RUN_STOP_SECONDS (how long a program
# may take to end once asked, default 10), METER_RATE (emulator meter reports
# per second, default 300), PULTRANE_RUN_BUILD_DIR (use this already built
# directory instead of installing and building into build/).

# on_signal and cleanup, and what they call, run from traps.
# shellcheck disable=SC2317
set -euo pipefail

MODEL="${1:-Halcor}"
case "$MODEL" in
  Bravik) REVISION=257 ;;
  Dalvo)  REVISION=264 ;;
  Fennic) REVISION=257 ;;
  Gorvan) REVISION=262 ;;
  Halcor) REVISION=257 ;;
  *) echo "usage: $0 [Bravik|Dalvo|Fennic|Gorvan|Halcor]" >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
ROOT="$PWD"
STOP_SECONDS="${RUN_STOP_SECONDS:-10}"
if [ -n "${PULTRANE_RUN_BUILD_DIR:-}" ]; then
  BUILD="$(cd "$PULTRANE_RUN_BUILD_DIR" && pwd)"
else
  BUILD="$ROOT/build"
  mkdir -p "$BUILD"
fi

# Before anything is built or written: the lock of this model's run. It sits
# beside the run directory, and fd 9 is closed for every program started
# below, so the lock lives exactly as long as this script.
LOCK="$BUILD/run-$MODEL.lock"
exec 9>>"$LOCK"
if ! flock -n 9; then
  echo "$0: a run of $MODEL is already going on (lock $LOCK held); end it first or run another model" >&2
  # The lock names the run's TMPDIR: a second start of the program there asks
  # the running copy to show its window (it may be hidden, e.g. where the
  # desktop has no tray) and ends. It writes its log and settings there too.
  OTHER="$(head -n 1 "$LOCK" 2>/dev/null || true)"
  if [ -n "${DISPLAY:-}" ] && [ -n "$OTHER" ] && [ -S "$OTHER/PULTRANESocket" ] && [ -x "$BUILD/pultrane" ] &&
     (cd "$OTHER" && TMPDIR="$OTHER" "$BUILD/pultrane" >/dev/null 2>&1 9>&-); then
    echo "$0: the running $MODEL window is shown again" >&2
  fi
  exit 3
fi

# A signal ends the run with 128 + its number. Before the program runs it
# ends the run at once (the EXIT trap cleans up); after, the trap itself asks
# every program of the run to end and follows them out (end_job), then ends
# the run. It never returns to what it interrupted: a wait begun before the
# run was ending (the signal may come between a loop's look and its wait)
# would go on without a bound.
#
# Once the run is ending, for a signal or any other reason (ending), further
# signals are ignored: the ending goes on to the end and keeps its status.
# So is SIGPIPE, and set -e is off: when the output is gone (a pipe whose
# reader has left, a terminal that has hung up) a message fails to be
# written, and that must neither kill the run (SIGPIPE: no EXIT trap, nothing
# ended) nor end it early with another status. (What the run starts from then
# on ignores these signals too. Until then SIGPIPE is left as it came: the
# programs get it as they would without this script.)
SIGNAL_STATUS=""
JOB_PID="" JOB_NAME="" JOB_GROUP=""
ending() {
  trap '' INT TERM HUP PIPE
  set +e
}
# say MESSAGE: MESSAGE on stderr; one that cannot be written is let go.
say() { printf '%s\n' "$*" >&2 || true; }
on_signal() {
  ending
  [ -z "$SIGNAL_STATUS" ] || return 0
  SIGNAL_STATUS=$((128 + $1))
  [ -z "$JOB_PID" ] || end_job
  exit "$SIGNAL_STATUS"
}
trap 'on_signal 2' INT
trap 'on_signal 15' TERM
trap 'on_signal 1' HUP

if [ -z "${PULTRANE_RUN_BUILD_DIR:-}" ]; then
  echo "Building pultrane and its tools in $BUILD"
  scripts/build.sh --run 9>&-
fi

DRIVER_LIB="$(find "$BUILD" -maxdepth 1 -name '*standin*.so' | head -n 1)"
if [ -z "$DRIVER_LIB" ]; then
  echo "stand-in driver library not found in $BUILD" >&2
  exit 1
fi
for tool in pultrane pultrane-emulator pultrane-register-driver; do
  [ -x "$BUILD/$tool" ] || { echo "$BUILD/$tool is missing" >&2; exit 1; }
done

RUN="$BUILD/run-$MODEL"
mkdir -p "$RUN"
SOCKDIR="$(mktemp -d)"
RUN_TMPDIR="$SOCKDIR"
printf '%s\n' "$SOCKDIR" >"$LOCK"
EMULATOR_PID=""
UPDATE_SERVER_PID=""

# The run's programs (PROGRAMS: their process IDs): every pultrane started
# with this run's TMPDIR ($RUN_TMPDIR, exported as TMPDIR below), the first
# one and each copy a restart has started since. A restart starts the new copy
# before the old one ends, so one is always there until the last has ended.
# It looks with builtins only: a look starts no process.
PROGRAMS=()
find_programs() {
  local p comm variable
  PROGRAMS=()
  for p in /proc/[0-9]*; do
    read -r comm 2>/dev/null <"$p/comm" || continue
    [ "$comm" = pultrane ] || continue
    while IFS= read -r -d '' variable; do
      if [ "$variable" = "TMPDIR=$RUN_TMPDIR" ]; then PROGRAMS+=("${p#/proc/}"); break; fi
    done 2>/dev/null <"$p/environ" || true
  done
}
# Asks every program of the run to end, the way the tray's Exit does.
ASKED_AT=""   # $SECONDS when the programs were first asked to end
end_programs() {
  local p
  [ -n "$ASKED_AT" ] || ASKED_AT=$SECONDS
  find_programs
  for p in "${PROGRAMS[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
}

# True while the process PID runs (a child that has ended but was not waited
# for yet does not).
running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat="${stat##*) }"
  [ "${stat%% *}" != Z ]
}
# The background waits of follow_programs and wait_child: a "tail --pid" per
# program (the programs a restart started are not this script's children)
# and a sleep for a bound. stop_waits ends those still there (with SIGKILL:
# started while the run ends, they ignore SIGTERM).
WAITS=()
stop_waits() {
  if [ ${#WAITS[@]} -gt 0 ]; then
    kill -KILL "${WAITS[@]}" 2>/dev/null || true
    wait "${WAITS[@]}" 2>/dev/null || true
  fi
  WAITS=()
  return 0
}
# await UNTIL CHILD...: waits, blocked, until one of the background children
# CHILD has ended (AWAITED: which one, AWAITED_STATUS: its status) or until
# $SECONDS is UNTIL ("": no bound). A trapped signal ends the wait early
# (AWAITED is ""). "wait -n" does not see a job that ended before the last
# command that started a process, so each CHILD is looked at once more just
# before it.
AWAITED="" AWAITED_STATUS=0
await() {
  local until="$1" child timer=()
  shift
  AWAITED="" AWAITED_STATUS=0
  if [ -n "$until" ]; then
    [ "$SECONDS" -lt "$until" ] || return 0
    sleep $((until - SECONDS)) 9>&- &
    timer=("$!")
    WAITS+=("$!")
  fi
  for child; do
    if ! running "$child"; then
      AWAITED="$child"
      wait "$child" 2>/dev/null || AWAITED_STATUS=$?
      stop_waits
      return 0
    fi
  done
  wait -n -p AWAITED "$@" "${timer[@]}" 2>/dev/null || AWAITED_STATUS=$?
  AWAITED="${AWAITED:-}"
  stop_waits
}
# follow_programs [UNTIL [CHILD...]]: returns once no program of the run is
# left (true), or false at $SECONDS = UNTIL or once one of the background
# children CHILD has ended (await's AWAITED). It waits on the programs it
# knows and looks for the copies a restart started only when one has ended.
# Once the programs have been asked to end, each one found is asked again (a
# restart may have started it just then), and one still there STOP_SECONDS
# after the first ask is killed (killed first, then said: a message may
# block on an output nobody reads).
follow_programs() {
  local until="${1:-}" pids p watched
  [ $# -eq 0 ] || shift
  while find_programs && [ ${#PROGRAMS[@]} -gt 0 ]; do
    pids=("${PROGRAMS[@]}")
    if [ -n "$ASKED_AT" ]; then
      until=$((ASKED_AT + STOP_SECONDS))
      for p in "${pids[@]}"; do
        if [ "$SECONDS" -ge "$until" ]; then
          kill -KILL "$p" 2>/dev/null || true
          say "pultrane (pid $p) did not end within $STOP_SECONDS s of SIGTERM: killed"
        else
          kill -TERM "$p" 2>/dev/null || true
        fi
      done
      [ "$SECONDS" -lt "$until" ] || until=""
    elif [ -n "$until" ] && [ "$SECONDS" -ge "$until" ]; then
      return 1
    fi
    watched=()
    for p in "${pids[@]}"; do
      tail -f --pid="$p" /dev/null 9>&- &
      watched+=("$!")
    done
    WAITS+=("${watched[@]}")
    # A program that ended before its wait began: look again at once.
    for p in "${pids[@]}"; do running "$p" || { stop_waits; continue 2; }; done
    await "$until" "$@" "${watched[@]}"
    for p in "$@"; do [ "$AWAITED" != "$p" ] || return 1; done
  done
  stop_waits
}
# wait_child PID SECONDS: waits for the background job PID to end, for at
# most SECONDS; true once it has ended.
wait_child() {
  local until=$((SECONDS + $2))
  while running "$1" && [ "$SECONDS" -lt "$until" ]; do await "$until" "$1"; done
  ! running "$1"
}
# stop_child PID NAME [GROUP]: ends the background job PID (with GROUP, its
# whole process group): SIGTERM, then SIGKILL if it is still there after
# STOP_SECONDS; returns once it has been waited for.
stop_child() {
  local pid="$1" name="$2" target="$1"
  [ -n "${3:-}" ] && target="-$1"
  kill -TERM -- "$target" 2>/dev/null || true
  if ! wait_child "$pid" "$STOP_SECONDS"; then
    kill -KILL -- "$target" 2>/dev/null || true
    say "$name (pid $pid) did not end within $STOP_SECONDS s of SIGTERM: killed"
  fi
  wait "$pid" 2>/dev/null || true
}

# The emulated device has ended by itself (with status $1): the run ends at
# once, and ignores signals from here on (a trap run as the clean-up begins
# would end the run again and cut the clean-up short).
emulator_ended() {
  ending
  EMULATOR_PID=""
  say "pultrane-emulator ended (status $1) while the run went on; its log: $RUN/emulator.log"
  exit 1
}
# finish_with PID NAME [group]: waits for the background job PID (with group:
# the leader of its own process group), then for every program of the run;
# exits with the job's status. The emulated device ending first ends the run
# at once; a signal ends it from its trap (on_signal, end_job).
finish_with() {
  local pid="$1" status=0
  JOB_PID="$pid" JOB_NAME="$2" JOB_GROUP="${3:-}"
  while running "$pid"; do
    if [ -n "$EMULATOR_PID" ] && ! running "$EMULATOR_PID"; then
      wait "$EMULATOR_PID" 2>/dev/null && status=0 || status=$?
      emulator_ended "$status"
    fi
    AWAITED=""
    wait -n -p AWAITED "$pid" $EMULATOR_PID 2>/dev/null && status=0 || status=$?
    if [ -n "${AWAITED:-}" ] && [ "$AWAITED" = "$EMULATOR_PID" ]; then emulator_ended "$status"; fi
  done
  status=0
  wait "$pid" 2>/dev/null || status=$?
  JOB_PID=""
  # The copies a restart started outlive the job.
  while ! follow_programs "" $EMULATOR_PID; do
    if [ -n "$EMULATOR_PID" ] && [ "$AWAITED" = "$EMULATOR_PID" ]; then emulator_ended "$AWAITED_STATUS"; fi
  done
  exit "$status"
}
# end_job: the run ends for a signal while its job (JOB_PID) runs. The
# programs are asked to end and followed out (and killed after the bound),
# then the job is given as long to end; every one of these waits has its
# bound.
end_job() {
  end_programs
  follow_programs
  wait_child "$JOB_PID" "$STOP_SECONDS" || stop_child "$JOB_PID" "$JOB_NAME" ${JOB_GROUP:+"$JOB_GROUP"}
  wait "$JOB_PID" 2>/dev/null || true
  JOB_PID=""
}

# Every ending, also on an error path: the programs first (they may still
# talk to the device), each waited for, then the job, the update server and
# the emulated device.
cleanup() {
  ending
  stop_waits
  end_programs
  follow_programs
  if [ -n "$JOB_PID" ]; then stop_child "$JOB_PID" "$JOB_NAME" ${JOB_GROUP:+"$JOB_GROUP"}; fi
  if [ -n "$UPDATE_SERVER_PID" ]; then stop_child "$UPDATE_SERVER_PID" "the update server"; fi
  if [ -n "$EMULATOR_PID" ]; then stop_child "$EMULATOR_PID" pultrane-emulator; fi
  rm -rf "$SOCKDIR"
}
trap cleanup EXIT

export PULTRANE_REGISTRY="$RUN/registry.ini"
export PULTRANE_EMULATOR_BENCH="$RUN/bench.json"
export PULTRANE_HID_EMULATOR="$SOCKDIR/hid.sock"
# The program allows one copy of itself per temporary directory (its claim and
# its activation socket live there): give this run its own, so that runs of
# different models do not take each other for a second start.
export TMPDIR="$SOCKDIR"
export PULTRANE_BUILD_DIR="$BUILD"

DEVICE_FIRMWARE=V1.00
OFFERED_FIRMWARE=V1.01
cat > "$PULTRANE_EMULATOR_BENCH" <<EOF
{ "devices": [ { "productString": "$MODEL", "revision": $REVISION, "sampleRate": 48000,
                 "hardwareVersion": "V1.00", "softwareVersion": "$DEVICE_FIRMWARE",
                 "softwareVersionAfterDfu": "$OFFERED_FIRMWARE" } ] }
EOF
"$BUILD/pultrane-register-driver" "$DRIVER_LIB" 9>&-

# The maker's update server is not here: serve a manifest from a loopback
# server of our own (scripts/update-server.py) unless PULTRANE_UPDATE_BASE_URL
# already names one. It offers this model's firmware $OFFERED_FIRMWARE as a
# zip holding "<Model>_$OFFERED_FIRMWARE.bin", writes the port it serves on
# into update-server/port, and logs to update-server.log; it starts beside
# the emulator. Without a display it answers nothing while the file
# update-hold in the run's TMPDIR is there: the update window opens over the
# console when the answer comes, so the console is shot first.
#
# The emulator and the server run in sessions of their own: Ctrl+C in the
# terminal does not reach them, and they stay until the programs have ended.
if [ -z "${PULTRANE_UPDATE_BASE_URL:-}" ] && command -v python3 >/dev/null; then
  rm -rf "$RUN/update-server"
  mkdir -p "$RUN/update-server"
  # Dalvo's keys have no suffix, every other model's end in "_<Model>".
  SUFFIX="_$MODEL"
  [ "$MODEL" = Dalvo ] && SUFFIX=""
  HOLD=""
  if [ -z "${DISPLAY:-}" ]; then HOLD="$SOCKDIR/update-hold"; touch "$HOLD"; fi
  setsid python3 "$ROOT/scripts/update-server.py" "$RUN/update-server" "$MODEL" "$OFFERED_FIRMWARE" "$SUFFIX" \
         "$HOLD" </dev/null >"$RUN/update-server.log" 2>&1 9>&- &
  UPDATE_SERVER_PID=$!
fi

setsid "$BUILD/pultrane-emulator" --log "$RUN/emulator.log" --meter-rate "${METER_RATE:-300}" \
       "$PULTRANE_HID_EMULATOR" </dev/null 9>&- &
EMULATOR_PID=$!
# wait_for NAME FILE PID LOG: up to 10 s for FILE to appear, as long as the
# process PID runs; otherwise the run ends at once, naming LOG.
wait_for() {
  local i status=0
  for ((i = 0; i < 100; i++)); do
    [ -e "$2" ] && return 0
    if ! running "$3"; then
      wait "$3" 2>/dev/null || status=$?
      [ "$3" = "$EMULATOR_PID" ] && EMULATOR_PID=""
      [ "$3" = "$UPDATE_SERVER_PID" ] && UPDATE_SERVER_PID=""
      ending
      say "$1 ended (status $status) before it was ready; its log: $4"
      exit 1
    fi
    sleep 0.1
  done
  ending
  say "$1 was not ready within 10 s; its log: $4"
  exit 1
}
wait_for pultrane-emulator "$PULTRANE_HID_EMULATOR" "$EMULATOR_PID" "$RUN/emulator.log"
# The program asks for the manifest as soon as the device has connected.
if [ -n "$UPDATE_SERVER_PID" ]; then
  wait_for "the update server" "$RUN/update-server/port" "$UPDATE_SERVER_PID" "$RUN/update-server.log"
  PULTRANE_UPDATE_BASE_URL="http://127.0.0.1:$(cat "$RUN/update-server/port")"
  export PULTRANE_UPDATE_BASE_URL
fi

cd "$RUN"
# Ctrl+C reaches the first program through the terminal, but not a restarted
# copy (it runs in a session of its own): on_signal ends them all, and
# finish_with follows them out.
if [ -n "${DISPLAY:-}" ]; then
  echo "Running pultrane ($MODEL) in $RUN; Ctrl+C ends the run"
  "$BUILD/pultrane" 9>&- &
  finish_with $! pultrane
fi

# No display: run on Xvfb, wait for the console to take the device over, take
# screenshots, then end the run's programs the way the tray's Exit does.
{
  echo '#!/usr/bin/env bash'
  declare -f say find_programs end_programs running stop_waits await follow_programs wait_child
  echo "STOP_SECONDS=$STOP_SECONDS"
  cat <<'EOF'
set -u
RUN_TMPDIR="$TMPDIR"
ASKED_AT=""
PROGRAMS=() WAITS=() AWAITED="" AWAITED_STATUS=0
rm -f Run.log screenshot.png screenshot-small.png screenshot-update.png
"$PULTRANE_BUILD_DIR/pultrane" &
APP=$!
connected=0
for _ in $(seq 1 300); do
  if grep -q "deal_MainWindowOpenUI" Run.log 2>/dev/null; then connected=1; break; fi
  running "$APP" || break
  sleep 0.1
done
sleep 1.5
# The console and the update window are shot each on its own: the update
# window opens over the console when the run offers a newer firmware.
window_id() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk -v title="\"$1\":" 'index($0, title) { print $1 }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then echo "$id"; return; fi
  done
}
console="$(window_id Pultrane)"
if [ -n "$console" ]; then import -window "$console" screenshot.png; else import -window root screenshot.png; fi
convert screenshot.png -resize '720x>' -colors 128 screenshot-small.png 2>/dev/null &
SMALL=$!
# Now the update server answers; the update window opens if it offers more.
rm -f "$TMPDIR/update-hold"
if [ "$connected" = 1 ]; then
  for _ in $(seq 1 30); do
    update="$(window_id "Check for updates")$(window_id "检查更新")"
    if [ -n "$update" ]; then sleep 0.5; import -window "$update" screenshot-update.png; break; fi
    sleep 0.1
  done
fi
# From here on it reports and ends the programs, starting none of its own
# but its waits: SIGPIPE is ignored, so that an output gone by now (a pipe
# whose reader has left) cannot kill it before the programs have ended.
trap '' PIPE
if [ "$connected" = 1 ]; then echo "device connected; screenshot saved to $PWD/screenshot.png"
else echo "device did not connect within 30 s; screenshot saved to $PWD/screenshot.png" >&2; fi
follow_programs $((SECONDS + ${RUN_SECONDS:-0})) || true
end_programs
# Every program has ended now, the first one too (it is one of them); the
# small copy is given as long as a program to end.
follow_programs
wait "$APP"
status=$?
wait_child "$SMALL" "$STOP_SECONDS" || kill -KILL "$SMALL" 2>/dev/null
wait "$SMALL"
[ "$connected" = 1 ] || exit 1
exit $status
EOF
} > "$RUN/headless.sh"
chmod +x "$RUN/headless.sh"
echo "Running pultrane ($MODEL) on a virtual display in $RUN"
# Its own session: Ctrl+C in the terminal comes to this script alone, which
# ends the programs before their display goes. -noreset: by default the server
# resets when its last client leaves and drops every client still connecting,
# and a restart's new copy connects while the old one is leaving.
setsid xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$RUN/headless.sh" 9>&- &
finish_with $! xvfb-run group

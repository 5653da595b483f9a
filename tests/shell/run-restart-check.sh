#!/usr/bin/env bash
# "Restart application" on the settings page inside a run of scripts/run.sh
# (headless, on Xvfb): the restarted program takes the run's emulated device
# over again, and the run keeps its lock, its temporary directory and its
# emulated device while it runs. Ctrl+C on the run then ends the restarted
# program through its normal shutdown, the run exits with 130, and nothing of
# the run is left: no process, no temporary directory, no lock.
#
#   run-restart-check.sh SOURCE_DIR BUILD_DIR PLUGIN_DIR
#
# The restart button is pressed by the input plugin "restartclick" in
# PLUGIN_DIR/generic once the file restart-now appears (it switches the
# language first, as a user would).
set -u
SRC="$1"
BUILD="$2"
PLUGINS="$3"
SCALE="${PULTRANE_TEST_WAIT_SCALE:-1}"
T="$(mktemp -d)"
RUN="$T/build/run-Dalvo"
RUN_PID=""

REGISTRY="$RUN/registry.ini"
GROUP_SIGNAL=TERM
source "$(dirname "$0")/run-check-common.sh"

# The run's copies of the program.
programs() {
  local p comm
  for p in $(run_processes); do
    read -r comm 2>/dev/null <"/proc/$p/comm" && [ "$comm" = pultrane ] && echo "$p"
  done
}
count() { grep -c -- "$1" "$RUN/Run.log" 2>/dev/null || true; }
lock_held() { ! flock -n "$T/build/run-Dalvo.lock" true; }
# What a failed wait leaves to go on: the run's output, the end of the
# programs' log and of the emulator's, and what of the run still runs.
show_run() {
  echo "--- the run's output" >&2; cat "$T/out" >&2
  echo "--- Run.log (end)" >&2; tail -n 60 "$RUN/Run.log" >&2 2>/dev/null
  echo "--- emulator.log (end)" >&2; tail -n 20 "$RUN/emulator.log" >&2 2>/dev/null
  echo "--- processes of the run" >&2; run_processes | xargs -r ps -o pid=,stat=,args= -p >&2
}

mkdir -p "$T/build"
for f in pultrane pultrane-emulator pultrane-register-driver libpultrane-standin-driver.so; do
  ln -s "$BUILD/$f" "$T/build/$f"
done

# The run in a process group of its own, so that Ctrl+C can be sent to it as
# a terminal does (SIGINT is ignored in a background job: undo that). The
# shutdown looked for below is given all the time a slow build needs.
env --default-signal=INT -u DISPLAY -u QT_QPA_PLATFORM RUN_SECONDS=$((600 * SCALE)) RUN_STOP_SECONDS=$((60 * SCALE)) \
    PULTRANE_RUN_BUILD_DIR="$T/build" \
    QT_PLUGIN_PATH="$PLUGINS" QT_QPA_GENERIC_PLUGINS="restartclick:$T/restart-now" \
    setsid "$SRC/scripts/run.sh" Dalvo >"$T/out" 2>&1 &
RUN_PID=$!

wait_for 120 grep -q "device connected" "$T/out" || { show_run; fail "the run did not connect"; exit 1; }
first="$(programs)"
[ "$(wc -w <<<"$first")" = 1 ] || { fail "not one program in the run: '$first'"; exit 1; }
language="$(grep -o '"Language": *"[^"]*"' "$RUN/sound_card_workspace_file.VXconfig")"

touch "$T/restart-now"
restarted() { ! kill -0 "$first" 2>/dev/null && [ "$(count 'Run app')" -ge 2 ] && [ "$(count deal_MainWindowOpenUI)" -ge 2 ]; }
# A run that has ended is not waited for any longer.
restarted_or_over() { restarted || ! kill -0 "$RUN_PID" 2>/dev/null; }
if ! wait_for 120 restarted_or_over || ! restarted; then
  show_run
  fail "the restarted program did not connect: $(count 'Run app') starts, $(count deal_MainWindowOpenUI) connections"
  exit 1
fi
second="$(programs)"
[ -n "$second" ] && [ "$second" != "$first" ] || fail "no restarted program in the run: '$second'"
[ "$(grep -o '"Language": *"[^"]*"' "$RUN/sound_card_workspace_file.VXconfig")" != "$language" ] ||
  fail "the settings page did not write its language before the restart"
tmp="$(tr '\0' '\n' <"/proc/$second/environ" 2>/dev/null | sed -n 's/^TMPDIR=//p')"
[ -n "$tmp" ] && [ -S "$tmp/hid.sock" ] || fail "the run's temporary directory or device socket is gone: '$tmp'"
kill -0 "$RUN_PID" 2>/dev/null || fail "the run ended with its first program"
lock_held || fail "the run's lock is free while the restarted program runs"

# Ctrl+C.
kill -INT -- "-$RUN_PID"
ended() { ! kill -0 "$RUN_PID" 2>/dev/null; }
wait_for 120 ended || { show_run; fail "the run did not end on Ctrl+C"; exit 1; }
wait "$RUN_PID"
status=$?
RUN_PID=""
[ "$status" = 130 ] || fail "the run ended by Ctrl+C exited with $status, not 130"
[ -z "$(run_processes)" ] || fail "processes of the run are left: $(run_processes | xargs -r ps -o pid=,args= -p)"
[ -z "$tmp" ] || [ ! -e "$tmp" ] || fail "the run's temporary directory is left: $tmp"
lock_held && fail "the run's lock is still held"
last_start="$(grep -n 'Run app' "$RUN/Run.log" | tail -n 1 | cut -d: -f1)"
tail -n "+$last_start" "$RUN/Run.log" | grep -q "清理工作" ||
  fail "the restarted program did not go through its shutdown"
grep -q "Could not remove our own lock file" "$RUN/Run.log" && fail "a program's claim was taken from under it"
# A sanitizer build's programs report into the run's output.
grep -E "ERROR: AddressSanitizer|runtime error:" "$T/out" && fail "a sanitizer report in the run"
[ "$failures" -eq 0 ] || cat "$T/out" >&2

[ "$failures" -eq 0 ] && echo "run restart: ok"
exit $((failures > 0))

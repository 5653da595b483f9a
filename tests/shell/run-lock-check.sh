#!/usr/bin/env bash
# scripts/run.sh keeps one run per model: while a run of Bravik holds its
# lock, a second run of Bravik exits non-zero with a clear message and leaves
# the first run's directory exactly as it was; a run of Dalvo is not held back,
# and neither is Bravik once the first run has ended.
#
# Then how a run ends, with stand-ins for the programs (a table below): by
# Ctrl+C or SIGTERM with 130 or 143, a program deaf to SIGTERM killed after
# the bound, an emulated device that ends ending the run at once (status 1,
# before its socket too: not after a wait for it), more signals while the
# program or its restarted copy ends leaving the ending whole and the first
# signal's status, and a program or restarted copy that hangs as it ends
# (further signals ignored) killed after the bound all the same; a run whose
# output is gone (the pipe's reader has left, or writes to it fail, as on a
# hung-up terminal) ending by Ctrl+C or SIGHUP with 130 or 129, or for its
# emulated device with 1, and killing a program or an emulator that hangs as
# it ends all the same; every time nothing of the run is left once it has
# exited: no process, no temporary directory, no lock.
#
#   run-lock-check.sh SOURCE_DIR
#
# The lock runs use an empty build directory, so a run that gets past the
# lock stops at once at the missing stand-in driver: no program is started.
set -u
SRC="$1"
SCALE="${PULTRANE_TEST_WAIT_SCALE:-1}"
T="$(mktemp -d)"
RUN_PID=""
# Every process of a run in $T/fake carries this registry in its environment.
REGISTRY="$T/fake/run-Halcor/registry.ini"
source "$(dirname "$0")/run-check-common.sh"

RUN="$T/run-Bravik"
mkdir -p "$RUN/update-server/images"
printf '{ "devices": [] }\n' > "$RUN/bench.json"
printf '[Default]\n' > "$RUN/registry.ini"
printf '00 1B 20 01\n' > "$RUN/emulator.log"
printf '{}\n' > "$RUN/update-server/images/software_update.json"
touch -d '2020-01-02 03:04:05' "$RUN" "$RUN"/* "$RUN/update-server" "$RUN/update-server/images"
snapshot() { (cd "$RUN" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before="$(snapshot)"

run() { PULTRANE_RUN_BUILD_DIR="$T" "$SRC/scripts/run.sh" "$1" 2>&1; }

# The first run of Bravik holds its lock.
exec 8>>"$T/run-Bravik.lock"
flock -n 8 || { echo "FAIL: cannot take the lock for the first run" >&2; exit 1; }

out="$(run Bravik)"; rc=$?
[ "$rc" -ne 0 ] || fail "second Bravik run exited 0"
grep -q "a run of Bravik is already going on" <<<"$out" || fail "second Bravik run gave no clear message: $out"
[ "$(snapshot)" = "$before" ] || fail "second Bravik run changed the first run's directory"

out="$(run Dalvo)"; rc=$?
grep -q "already going on" <<<"$out" && fail "Dalvo run held back by Bravik's lock: $out"
grep -q "stand-in driver library not found" <<<"$out" || fail "Dalvo run did not get past the lock: $out"

# The first run ends: Bravik may run again.
exec 8>&-
out="$(run Bravik)"; rc=$?
grep -q "stand-in driver library not found" <<<"$out" || fail "Bravik run after the first ended: $out"

# How a run ends. The stand-in program (pultrane) says it is up, then ends
# on SIGTERM or SIGINT, or, "deaf", ignores both, or, "slow", ends only once
# the check lets it go (up.go; until then it hangs as it ends); "restarts"
# starts a slow copy of itself in a session of its own and ends, as "Restart
# application" does. The stand-in emulator serves its socket until it is
# ended, or, "fails", ends with status 3 at once, or, "deaf", serves it and
# ignores SIGTERM. The run has a display, so it starts the program itself.
#
# An action ending in "-output-gone" sends the run's output (stdout and
# stderr) to a pipe whose reader leaves once the program is up, before the
# action, as tee does on the same Ctrl+C; "-output-fails" the same, but the
# run ignores SIGPIPE from its start, so that its writes fail instead, as on
# a terminal that has hung up. A "slow" program then hangs as it ends.
F="$T/fake"
mkdir -p "$F"
: >"$F/libpultrane-standin-driver.so"
printf '#!/bin/sh\n' >"$F/pultrane-register-driver"
cat >"$F/pultrane" <<'PY'
#!/usr/bin/python3
import os, signal, subprocess, sys, time
mode = os.environ["FAKE_PROGRAM"]
up = os.environ["FAKE_UP"]
if mode == "restarts":
    subprocess.Popen([sys.argv[0]], env=dict(os.environ, FAKE_PROGRAM="slow"), start_new_session=True)
    sys.exit(0)
def end(*_):
    if mode == "slow":
        for s in (signal.SIGTERM, signal.SIGINT):
            signal.signal(s, signal.SIG_IGN)
        open(up + ".ending", "w").close()
        while not os.path.exists(up + ".go"):
            time.sleep(0.05)
    sys.exit(0)
for s in (signal.SIGTERM, signal.SIGINT):
    signal.signal(s, signal.SIG_IGN if mode == "deaf" else end)
open(up, "w").close()
while True:
    time.sleep(60)
PY
cat >"$F/pultrane-emulator" <<'PY'
#!/usr/bin/python3
import os, signal, socket, sys, time
if os.environ["FAKE_EMULATOR"] == "fails":
    sys.exit(3)
if os.environ["FAKE_EMULATOR"] == "deaf":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[-1])
s.listen()
while True:
    time.sleep(60)
PY
chmod +x "$F"/pultrane*
emulator() {
  local p comm
  for p in $(run_processes); do
    read -r comm 2>/dev/null <"/proc/$p/comm" && [ "$comm" = pultrane-emulat ] && echo "$p"
  done
}
up() { [ -e "$T/up" ]; }
# The run has exited (it stays a zombie until it is waited for).
ended() {
  local s
  read -r s 2>/dev/null <"/proc/$RUN_PID/stat" || return 0
  s="${s##*) }"
  [ "${s%% *}" = Z ]
}

# case | program | emulator | what ends the run | status | what the run says
# (grep -E; "-": nothing is killed; "?": not looked at, the output is gone)
while IFS='|' read -r name program emu action want said; do
  rm -f "$T/up" "$T/up.ending" "$T/out"
  touch "$T/up.go"
  output="" to="$T/out" ignore=()
  case "$action" in
    *-output-gone|*-output-fails)
      output="${action##*-output-}" action="${action%-output-*}"
      rm -f "$T/output"
      mkfifo "$T/output"
      cat "$T/output" >"$T/out" &
      reader=$!
      to="$T/output"
      [ "$output" = gone ] || ignore=(--ignore-signal=PIPE) ;;
  esac
  env --default-signal=INT "${ignore[@]}" DISPLAY=:0 PULTRANE_RUN_BUILD_DIR="$F" RUN_STOP_SECONDS=$((4 * SCALE)) \
      FAKE_PROGRAM="$program" FAKE_EMULATOR="$emu" FAKE_UP="$T/up" \
      setsid "$SRC/scripts/run.sh" Halcor >"$to" 2>&1 &
  RUN_PID=$!
  if [ "$action" != none ]; then
    wait_for 60 up || { fail "$name: the program did not start: $(cat "$T/out")"; continue; }
    grep -q "serving .* on 127.0.0.1:" "$F/run-Halcor/update-server.log" || fail "$name: the update server logs nothing"
  fi
  tmp="$(head -n 1 "$F/run-Halcor.lock")"
  if [ -n "$output" ]; then
    kill "$reader"
    wait "$reader" 2>/dev/null
    rm "$T/up.go"
  fi
  case "$action" in
    ctrl-c) kill -INT -- "-$RUN_PID" ;;
    sigterm) kill -TERM "$RUN_PID" ;;
    sighup) kill -HUP "$RUN_PID" ;;
    kill-emulator) kill -KILL "$(emulator)" ;;
    ctrl-c-and-more|ctrl-c-and-more-hangs)
      rm "$T/up.go"
      kill -INT -- "-$RUN_PID"
      # Once the program is ending: Ctrl+C again, SIGHUP and SIGTERM, a
      # moment apart. Then it may end, unless it hangs.
      wait_for 60 test -e "$T/up.ending" || fail "$name: the program was not asked to end"
      kill -INT -- "-$RUN_PID" 2>/dev/null
      sleep 0.2
      kill -HUP "$RUN_PID" 2>/dev/null
      sleep 0.2
      kill -TERM "$RUN_PID" 2>/dev/null
      sleep 0.5
      [ "$action" = ctrl-c-and-more-hangs ] || touch "$T/up.go" ;;
  esac
  wait_for 60 ended || { fail "$name: the run did not end"; kill -KILL -- "-$RUN_PID"; }
  wait "$RUN_PID"
  status=$?
  RUN_PID=""
  [ "$status" = "$want" ] || fail "$name: status $status, not $want: $(cat "$T/out")"
  if [ "$said" = - ]; then
    grep -q "killed" "$T/out" && fail "$name: something was killed: $(cat "$T/out")"
  elif [ "$said" != "?" ]; then
    grep -qE "$said" "$T/out" || fail "$name: the run did not say /$said/: $(cat "$T/out")"
  fi
  left="$(run_processes)"
  [ -z "$left" ] || fail "$name: processes of the run are left: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
  [ -z "$tmp" ] || [ ! -e "$tmp" ] || fail "$name: the run's temporary directory is left: $tmp"
  flock -n "$F/run-Halcor.lock" true || fail "$name: the run's lock is still held"
  for p in $left; do kill -KILL "$p" 2>/dev/null; done
done <<'TABLE'
Ctrl+C|normal|serves|ctrl-c|130|-
SIGTERM|normal|serves|sigterm|143|-
SIGTERM, program deaf to it|deaf|serves|sigterm|143|pultrane \(pid [0-9]+\) did not end within [0-9]+ s of SIGTERM: killed
emulator ends during the run|deaf|serves|kill-emulator|1|pultrane-emulator ended \(status 137\) while the run went on
emulator ends after a restart|restarts|serves|kill-emulator|1|pultrane-emulator ended \(status 137\) while the run went on
emulator ends before its socket|normal|fails|none|1|pultrane-emulator ended \(status 3\) before it was ready
more signals while the program ends|slow|serves|ctrl-c-and-more|130|-
more signals while a restarted copy ends|restarts|serves|ctrl-c-and-more|130|-
more signals while the program hangs as it ends|slow|serves|ctrl-c-and-more-hangs|130|pultrane \(pid [0-9]+\) did not end within [0-9]+ s of SIGTERM: killed
more signals while a restarted copy hangs as it ends|restarts|serves|ctrl-c-and-more-hangs|130|pultrane \(pid [0-9]+\) did not end within [0-9]+ s of SIGTERM: killed
Ctrl+C, output gone, the program hangs as it ends|slow|serves|ctrl-c-output-gone|130|?
SIGHUP, output gone, the program hangs as it ends|slow|serves|sighup-output-gone|129|?
SIGHUP, output failing, the program hangs as it ends|slow|serves|sighup-output-fails|129|?
Ctrl+C, output gone, the emulator hangs as it ends|normal|deaf|ctrl-c-output-gone|130|?
emulator ends, output gone, the program deaf to SIGTERM|deaf|serves|kill-emulator-output-gone|1|?
TABLE

[ "$failures" -eq 0 ] && echo "run lock and endings: ok"
exit $((failures > 0))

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
# SIGTERM, SIGHUP) ends every copy through its normal shutdown, then the run.
#
# The run's loopback update server offers MODEL a firmware newer than the
# emulated device's (V1.00): Update firmware on the update page downloads,
# unpacks and flashes it through the stand-in driver's simulated DFU, after
# which the device restarts and reports V1.01. (Halcor's update page shows
# its manual DFU procedure instead of the firmware buttons.)
#
# One run per model at a time: a second run of the same MODEL while one runs
# exits with status 3 and leaves the first run alone; different models may run
# side by side. Environment: RUN_SECONDS (headless: seconds to stay
# up after the screenshot, default 0), METER_RATE (emulator meter reports per
# second, default 300), PULTRANE_RUN_BUILD_DIR (use this already built directory
# instead of installing and building into build/).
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

# The run's programs: every pultrane started with this run's TMPDIR
# ($RUN_TMPDIR, exported as TMPDIR below), the first one and each copy a
# restart has started since. A restart starts the new copy before the old one
# ends, so one is always there until the last has ended.
run_programs() {
  local p comm
  for p in /proc/[0-9]*; do
    read -r comm 2>/dev/null <"$p/comm" || continue
    [ "$comm" = pultrane ] || continue
    if grep -qzxF "TMPDIR=$RUN_TMPDIR" "$p/environ" 2>/dev/null; then echo "${p#/proc/}"; fi
  done
}
# Asks every program of the run to end, the way the tray's Exit does.
end_programs() {
  local p
  for p in $(run_programs); do kill -TERM "$p" 2>/dev/null || true; done
}
# Returns once no program of the run is left.
follow_programs() {
  local pids p
  while pids="$(run_programs)" && [ -n "$pids" ]; do
    for p in $pids; do
      while kill -0 "$p" 2>/dev/null; do sleep 0.2 || true; done
    done
  done
}

# Waits for the background job PID (a trap may interrupt the wait: it is
# waited for again), then for every program of the run; exits with the job's
# status.
finish_with() {
  local pid="$1" status=0
  wait "$pid" || status=$?
  while kill -0 "$pid" 2>/dev/null; do status=0; wait "$pid" || status=$?; done
  follow_programs
  exit "$status"
}

cleanup() {
  end_programs
  if [ -n "$UPDATE_SERVER_PID" ]; then kill "$UPDATE_SERVER_PID" 2>/dev/null || true; wait "$UPDATE_SERVER_PID" 2>/dev/null || true; fi
  if [ -n "$EMULATOR_PID" ]; then kill "$EMULATOR_PID" 2>/dev/null || true; wait "$EMULATOR_PID" 2>/dev/null || true; fi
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
# server of our own unless PULTRANE_UPDATE_BASE_URL already names one. It
# offers this model's firmware $OFFERED_FIRMWARE as a zip holding
# "<Model>_$OFFERED_FIRMWARE.bin". The server picks a free port, writes the
# manifest naming it and then the port into update-server/port, and serves;
# it starts beside the emulator. Without a display it answers nothing while
# the file update-hold in the run's TMPDIR is there: the update window opens
# over the console when the answer comes, so the console is shot first.
if [ -z "${PULTRANE_UPDATE_BASE_URL:-}" ] && command -v python3 >/dev/null; then
  rm -rf "$RUN/update-server"
  mkdir -p "$RUN/update-server/images" "$RUN/update-server/firmware"
  # Dalvo's keys have no suffix, every other model's end in "_<Model>".
  SUFFIX="_$MODEL"
  [ "$MODEL" = Dalvo ] && SUFFIX=""
  HOLD=""
  if [ -z "${DISPLAY:-}" ]; then HOLD="$SOCKDIR/update-hold"; touch "$HOLD"; fi
  python3 - "$RUN/update-server" "$MODEL" "$OFFERED_FIRMWARE" "$SUFFIX" "$HOLD" >/dev/null 2>&1 9>&- <<'PY' &
import functools, http.server, json, os, sys, time, zipfile
root, model, firmware, suffix, hold = sys.argv[1:]

class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        deadline = time.monotonic() + 20
        while hold and os.path.exists(hold) and time.monotonic() < deadline:
            time.sleep(0.05)
        super().do_GET()

archive = f"{model}_{firmware}.zip"
# A small stand-in image: the stand-in driver only counts its bytes.
image = bytes((i * 7 + 3) % 256 for i in range(64 * 1024))
with zipfile.ZipFile(os.path.join(root, "firmware", archive), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(f"{model}_{firmware}.bin", image)
handler = functools.partial(Handler, directory=root)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
port = server.server_address[1]
manifest = {"Ostra_Series": {"LatestVerison": "V1.13",
                             "HardwareFirmwareVersion" + suffix: firmware,
                             "FirmwareUrl" + suffix: f"http://127.0.0.1:{port}/firmware/{archive}"}}
with open(os.path.join(root, "images", "software_update.json"), "w") as f:
    json.dump(manifest, f, indent=1)
with open(os.path.join(root, "port.tmp"), "w") as f:
    f.write(str(port))
os.rename(os.path.join(root, "port.tmp"), os.path.join(root, "port"))
server.serve_forever()
PY
  UPDATE_SERVER_PID=$!
fi

"$BUILD/pultrane-emulator" --log "$RUN/emulator.log" --meter-rate "${METER_RATE:-300}" "$PULTRANE_HID_EMULATOR" 9>&- &
EMULATOR_PID=$!
for _ in $(seq 1 50); do [ -S "$PULTRANE_HID_EMULATOR" ] && break; sleep 0.1; done
[ -S "$PULTRANE_HID_EMULATOR" ] || { echo "pultrane-emulator did not start" >&2; exit 1; }
# The program asks for the manifest as soon as the device has connected.
if [ -n "$UPDATE_SERVER_PID" ]; then
  for _ in $(seq 1 100); do [ -f "$RUN/update-server/port" ] && break; sleep 0.1; done
  [ -f "$RUN/update-server/port" ] || { echo "the update server did not start" >&2; exit 1; }
  export PULTRANE_UPDATE_BASE_URL="http://127.0.0.1:$(cat "$RUN/update-server/port")"
fi


cd "$RUN"
# Ctrl+C reaches the first program through the terminal, but not a restarted
# copy (it runs in a session of its own): end them all, then follow them out.
trap end_programs INT TERM HUP
if [ -n "${DISPLAY:-}" ]; then
  echo "Running pultrane ($MODEL) in $RUN; Ctrl+C ends the run"
  "$BUILD/pultrane" 9>&- &
  finish_with $!
fi

# No display: run on Xvfb, wait for the console to take the device over, take
# screenshots, then end the run's programs the way the tray's Exit does.
{
  echo '#!/usr/bin/env bash'
  declare -f run_programs end_programs follow_programs
  cat <<'EOF'
set -u
RUN_TMPDIR="$TMPDIR"
rm -f Run.log screenshot.png screenshot-small.png screenshot-update.png
"$PULTRANE_BUILD_DIR/pultrane" &
APP=$!
connected=0
for _ in $(seq 1 300); do
  if grep -q "deal_MainWindowOpenUI" Run.log 2>/dev/null; then connected=1; break; fi
  kill -0 "$APP" 2>/dev/null || break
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
if [ "$connected" = 1 ]; then echo "device connected; screenshot saved to $PWD/screenshot.png"
else echo "device did not connect within 30 s; screenshot saved to $PWD/screenshot.png" >&2; fi
deadline=$((SECONDS + ${RUN_SECONDS:-0}))
while [ "$SECONDS" -lt "$deadline" ] && [ -n "$(run_programs)" ]; do sleep 1; done
end_programs
wait "$APP"
status=$?
follow_programs
wait "$SMALL"
[ "$connected" = 1 ] || exit 1
exit $status
EOF
} > "$RUN/headless.sh"
chmod +x "$RUN/headless.sh"
echo "Running pultrane ($MODEL) on a virtual display in $RUN"
# Its own session: Ctrl+C in the terminal comes to this script alone, which
# ends the programs before their display goes.
setsid xvfb-run -a -s "-screen 0 1920x1080x24" "$RUN/headless.sh" 9>&- &
finish_with $!

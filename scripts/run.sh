#!/usr/bin/env bash
# Runs Pultrane against one emulated interface.
#
#   scripts/run.sh [MODEL]        MODEL: Bravik, Dalvo, Fennic, Gorvan or Halcor (default Halcor)
#
# Installs what is missing, builds into build/, registers the stand-in driver,
# writes a bench with one device of MODEL, starts pultrane-emulator and runs
# build/pultrane in build/run-MODEL. Without a display it runs on a virtual
# one (Xvfb), saves build/run-MODEL/screenshot.png (and a small copy of the
# console alone, screenshot-small.png, as shown in the README) once the device has
# connected, and quits.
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
  exit 3
fi

if [ -z "${PULTRANE_RUN_BUILD_DIR:-}" ]; then
  scripts/deps.sh 9>&-
  scripts/build.sh 9>&-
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
EMULATOR_PID=""
UPDATE_SERVER_PID=""
cleanup() {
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

"$BUILD/pultrane-emulator" --log "$RUN/emulator.log" --meter-rate "${METER_RATE:-300}" "$PULTRANE_HID_EMULATOR" 9>&- &
EMULATOR_PID=$!
for _ in $(seq 1 50); do [ -S "$PULTRANE_HID_EMULATOR" ] && break; sleep 0.1; done
[ -S "$PULTRANE_HID_EMULATOR" ] || { echo "pultrane-emulator did not start" >&2; exit 1; }

# The maker's update server is not here: serve a manifest from a loopback
# server of our own unless PULTRANE_UPDATE_BASE_URL already names one. It
# offers this model's firmware $OFFERED_FIRMWARE as a zip holding
# "<Model>_$OFFERED_FIRMWARE.bin".
if [ -z "${PULTRANE_UPDATE_BASE_URL:-}" ] && command -v python3 >/dev/null; then
  rm -rf "$RUN/update-server"
  mkdir -p "$RUN/update-server/images" "$RUN/update-server/firmware"
  UPDATE_PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  BASE="http://127.0.0.1:$UPDATE_PORT"
  # Dalvo's keys have no suffix, every other model's end in "_<Model>".
  SUFFIX="_$MODEL"
  [ "$MODEL" = Dalvo ] && SUFFIX=""
  ARCHIVE="${MODEL}_$OFFERED_FIRMWARE.zip"
  python3 - "$RUN/update-server/firmware/$ARCHIVE" "${MODEL}_$OFFERED_FIRMWARE.bin" <<'PY'
import sys, zipfile
# A small stand-in image: the stand-in driver only counts its bytes.
image = bytes((i * 7 + 3) % 256 for i in range(64 * 1024))
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(sys.argv[2], image)
PY
  cat > "$RUN/update-server/images/software_update.json" <<EOF
{ "Ostra_Series": {
    "LatestVerison": "V1.13",
    "HardwareFirmwareVersion$SUFFIX": "$OFFERED_FIRMWARE",
    "FirmwareUrl$SUFFIX": "$BASE/firmware/$ARCHIVE" } }
EOF
  python3 -m http.server --bind 127.0.0.1 --directory "$RUN/update-server" "$UPDATE_PORT" >/dev/null 2>&1 9>&- &
  UPDATE_SERVER_PID=$!
  export PULTRANE_UPDATE_BASE_URL="$BASE"
fi

cd "$RUN"
if [ -n "${DISPLAY:-}" ]; then
  echo "Running pultrane ($MODEL) in $RUN"
  "$BUILD/pultrane" 9>&-
  exit $?
fi

# No display: run on Xvfb, wait for the console to take the device over, take
# a screenshot, then quit the way the tray's Exit does (SIGTERM).
cat > "$RUN/headless.sh" <<'EOF'
#!/usr/bin/env bash
set -u
rm -f Run.log screenshot.png screenshot-small.png
"$PULTRANE_BUILD_DIR/pultrane" &
APP=$!
connected=0
for _ in $(seq 1 300); do
  if grep -q "deal_MainWindowOpenUI" Run.log 2>/dev/null; then connected=1; break; fi
  kill -0 "$APP" 2>/dev/null || break
  sleep 0.1
done
sleep 1.5
import -window root screenshot.png
convert screenshot.png -trim +repage -resize '720x>' -colors 128 screenshot-small.png 2>/dev/null || true
if [ "$connected" = 1 ]; then echo "device connected; screenshot saved to $PWD/screenshot.png"
else echo "device did not connect within 30 s; screenshot saved to $PWD/screenshot.png" >&2; fi
sleep "${RUN_SECONDS:-0}"
kill -TERM "$APP" 2>/dev/null
wait "$APP"
status=$?
[ "$connected" = 1 ] || exit 1
exit $status
EOF
chmod +x "$RUN/headless.sh"
echo "Running pultrane ($MODEL) on a virtual display in $RUN"
xvfb-run -a -s "-screen 0 1920x1080x24" "$RUN/headless.sh" 9>&-

#!/usr/bin/env bash
# scripts/run.sh keeps one run per model: while a run of Bravik holds its
# lock, a second run of Bravik exits non-zero with a clear message and leaves
# the first run's directory exactly as it was; a run of Dalvo is not held back,
# and neither is Bravik once the first run has ended.
#
#   run-lock-check.sh SOURCE_DIR
#
# The runs use an empty build directory, so a run that gets past the lock
# stops at once at the missing stand-in driver: no program is started.
set -u
SRC="$1"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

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

[ "$failures" -eq 0 ] && echo "run lock: ok"
exit $((failures > 0))

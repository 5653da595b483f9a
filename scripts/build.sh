#!/usr/bin/env bash
# Configures and builds in build/ (with Ninja where it is installed).
#
#   scripts/build.sh              the program, tools and tests in build/
#   scripts/build.sh --sanitize   the same with AddressSanitizer and
#                                 UndefinedBehaviorSanitizer in build-asan/
#   scripts/build.sh --run        only the program and what scripts/run.sh
#                                 starts beside it, in build/; the build's
#                                 output goes to build/build.log and is shown
#                                 only when the build fails
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

GENERATOR="Unix Makefiles"
command -v ninja >/dev/null && GENERATOR=Ninja

# Configures DIR unless it already is, with this generator. A directory
# configured with another generator cannot be switched in place: its cache
# and CMake's files go (the run directories beside them stay).
configure() {
  local dir="$1"; shift
  if [ -f "$dir/CMakeCache.txt" ]; then
    if grep -qx "CMAKE_GENERATOR:INTERNAL=$GENERATOR" "$dir/CMakeCache.txt" &&
       { [ -f "$dir/build.ninja" ] || [ -f "$dir/Makefile" ]; }; then
      return 0
    fi
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S . -B "$dir" -G "$GENERATOR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# One build at a time per directory (runs of different models may start
# together); the lock goes with this script.
lock() { mkdir -p "$1"; exec 8>"$1/.build-lock"; flock 8; }

case "${1:-}" in
  --sanitize)
    # -O1 -g1: half the compile time of -O2 -g, still line numbers in reports.
    lock build-asan
    configure build-asan -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
              -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DPULTRANE_SANITIZE=address,undefined
    cmake --build build-asan -j"$(nproc)"
    ;;
  --run)
    lock build
    LOG=build/build.log
    if ! { configure build &&
           cmake --build build -j"$(nproc)" --target pultrane pultrane-emulator pultrane-standin-driver \
                 pultrane-register-driver; } >"$LOG" 2>&1; then
      echo "The build failed (whole output in $PWD/$LOG):" >&2
      # The first failure and what the compiler said about it.
      if grep -q '^FAILED: ' "$LOG"; then
        sed -n '/^FAILED: /,$p' "$LOG" | head -n 60 >&2
      else
        tail -n 40 "$LOG" >&2
      fi
      exit 1
    fi
    ;;
  *)
    lock build
    configure build
    cmake --build build -j"$(nproc)"
    ;;
esac

#!/usr/bin/env bash
# Builds everything and runs every test (offscreen, no display needed): first
# the normal build in build/, then the whole suite again in build-asan/, built
# with AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the
# test that provoked it).
#
#   scripts/test.sh [CTEST ARGS...]           both builds
#   scripts/test.sh --no-sanitizers [ARGS]    the normal build only
#
# Leak detection stays off: Qt's offscreen platform plugin leaks a few
# hundred bytes of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers=1
if [ "${1:-}" = "--no-sanitizers" ]; then
  sanitizers=0
  shift
fi

scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@")

if [ "$sanitizers" = 1 ]; then
  scripts/build.sh --sanitize
  (cd build-asan &&
   QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 \
   UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$(nproc)" "$@")
fi

# What the run-script checks share; sourced after the caller has set
#   T         the check's temporary directory (removed at exit)
#   SCALE     the build's wait scale
#   REGISTRY  the registry file of the run under test: every process of the
#             run carries it in its environment
#   RUN_PID   the run's process group, once started ("" before)
#   GROUP_SIGNAL  what the run's process group gets at exit (default KILL)

# Every process of the run.
run_processes() {
  local p
  for p in /proc/[0-9]*; do
    if grep -qzxF "PULTRANE_REGISTRY=$REGISTRY" "$p/environ" 2>/dev/null; then echo "${p#/proc/}"; fi
  done
}
cleanup() {
  local p
  [ -n "$RUN_PID" ] && kill -"${GROUP_SIGNAL:-KILL}" -- "-$RUN_PID" 2>/dev/null
  for p in $(run_processes); do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$T"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# wait_for SECONDS COMMAND...: true once COMMAND is; the bound grows with the
# build's wait scale.
wait_for() {
  local limit=$(($1 * SCALE * 10)) i
  shift
  for ((i = 0; i < limit; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

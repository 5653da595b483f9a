#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run script need,
# but only when one of them is missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config qtbase5-dev
      libhidapi-dev libbenchmark-dev xvfb xauth x11-apps x11-utils imagemagick fonts-noto-cjk
      libkf5archive-dev openssl python3)
# One query for all of them: the run script calls this on every start.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${PKGS[@]}" 2>/dev/null || true)"
missing=()
for p in "${PKGS[@]}"; do
  [[ $'\n'"$installed"$'\n' == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

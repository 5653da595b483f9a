#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run script need,
# but only when one of them is missing.
set -euo pipefail
PKGS=(build-essential cmake pkg-config qtbase5-dev qtbase5-private-dev
      libhidapi-dev libbenchmark-dev xvfb xauth x11-apps imagemagick fonts-noto-cjk
      libkf5archive-dev openssl python3)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs everything the build, the application and the tests need on Debian 12.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config git
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  qt6-websockets-dev qt6-connectivity-dev qt6-multimedia-dev qt6-svg-dev
  qt6-webengine-dev qt6-httpserver-dev qt6-tools-dev qt6-qpa-plugins qt6-positioning-dev
  qcoro-qt6-dev nlohmann-json3-dev
  zlib1g-dev libssl-dev libcups2-dev cups libicu-dev
  libbenchmark-dev libsqlite3-dev
  fonts-noto-core xvfb xauth valgrind dbus-daemon
  nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node.js and npm may come from outside Debian's packages on some machines; keep what is there.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi

if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Test peers from npm, pinned by the committed lock file.
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ -f "$root/tools/realtime_peer/package-lock.json" ]]; then
  (cd "$root/tools/realtime_peer" && { [[ -d node_modules ]] && npm ls >/dev/null 2>&1 || npm ci --no-audit --no-fund; })
fi

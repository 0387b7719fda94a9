#!/usr/bin/env bash
# Installs whatever Velmora needs that this Debian 12 machine lacks. Quiet and quick when all is there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential clang lld cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-tools-dev libqt6sql6-sqlite libqt6opengl6-dev libxkbcommon-dev
  qcoro-qt6-dev libssh-dev libssl-dev openssl libcsv-dev librlottie-dev nlohmann-json3-dev libsimdjson-dev
  xvfb xauth fonts-dejavu-core
  ca-certificates # npm reaches its registry over HTTPS
)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  # Through env: sudo would drop a plain variable assignment.
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages with committed lockfiles: the local backend, and the bundled font.
for dir in "$root/backend" "$root/assets/fonts"; do
  [ -f "$dir/package-lock.json" ] || continue
  stamp="$dir/node_modules/.velmora-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$dir/package-lock.json" "$stamp"
  fi
done

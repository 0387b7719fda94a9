#!/usr/bin/env bash
# Builds everything and runs all tests. The tests start the local backend themselves.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake --preset default >/dev/null
log="$root/build/default/build.log"
if ! cmake --build --preset default >"$log" 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" | tail -200
  echo "The build failed (full log: $log)"
  exit 1
fi
grep -E 'warning:' "$log" || true
ctest --preset default

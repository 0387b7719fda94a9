#!/usr/bin/env bash
# Builds Velmora, starts the local backend with demo data and opens the application against it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found. Run Velmora under a virtual one instead:"
  echo "  xvfb-run -a -s '-screen 0 1440x900x24' bash scripts/run.sh"
  exit 1
fi

cmake --preset default >/dev/null
mkdir -p build/default
if ! cmake --build --preset default --target velmora >build/default/run-build.log 2>&1; then
  tail -50 build/default/run-build.log
  echo "The build failed (full log: build/default/run-build.log)"
  exit 1
fi

# Local secrets are made once and kept beside the demo data, readable only by this user (also
# when an older run left them readable by others).
umask 077
state="$root/.run"
mkdir -p "$state"
chmod 700 "$state"
if [ ! -f "$state/secrets" ]; then
  {
    echo "admin_secret=$(openssl rand -hex 16)"
    echo "sftp_password=$(openssl rand -hex 12)"
    echo "cipher_key=$(openssl rand -hex 16)"
  } >"$state/secrets"
fi
chmod 600 "$state/secrets"
admin_secret=$(sed -n 's/^admin_secret=//p' "$state/secrets")
sftp_password=$(sed -n 's/^sftp_password=//p' "$state/secrets")
cipher_key=$(sed -n 's/^cipher_key=//p' "$state/secrets")

log="$state/backend.log"
: >"$log"
# The backend ends by itself when its standard input closes, so it never outlives this script.
# Its secrets go in its environment, which only this user can read, never on its command line.
coproc BACKEND { VELMORA_BACKEND_ADMIN_SECRET="$admin_secret" VELMORA_BACKEND_SFTP_PASSWORD="$sftp_password" \
  VELMORA_BACKEND_CIPHER_KEY="$cipher_key" exec node backend/src/main.js --data "$state/backend" \
  --http-port 0 --sftp-port 0 --sftp-user velmora --seed demo --data-file "$state/backend/db.json" >"$log" 2>&1; }
backend_pid=$BACKEND_PID
trap 'kill "$backend_pid" 2>/dev/null || true' EXIT
line=""
for _ in $(seq 1 300); do
  line=$(grep -m1 '"ready":true' "$log" || true)
  [ -n "$line" ] && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$line" ]; then
  echo "The local backend did not start:"
  tail -20 "$log"
  exit 1
fi

field() { node -e 'const o=JSON.parse(process.argv[1]); process.stdout.write(String(o[process.argv[2]]))' "$line" "$1"; }
http_port=$(field httpPort)
sftp_port=$(field sftpPort)
host_key=$(field hostKey)

# A file left by an older run keeps its mode when rewritten: start from none.
rm -f "$state/velmora.conf"
cat >"$state/velmora.conf" <<CONF
[graphql]
endpoint=http://127.0.0.1:$http_port/v1/graphql
admin_secret=$admin_secret

[relay]
address=http://127.0.0.1:$http_port/relay/send
host=127.0.0.1
username=velmora
password=$sftp_password

[storage]
host=127.0.0.1
port=$sftp_port
username=velmora
password=$sftp_password
host_key="$host_key"
base_url=http://127.0.0.1:$http_port/files/

[cipher]
key_text=$cipher_key

[update]
manifest_url=http://127.0.0.1:$http_port/release/version.json
installer_base_url=http://127.0.0.1:$http_port/release/
CONF

echo "Velmora runs against the local backend on 127.0.0.1:$http_port."
echo "Sign in with the demo account:  e-mail demo@velmora.test   password velmora-demo"
echo "Or, to try offline mode:        e-mail offline@velmora.test   password velmora-offline"
VELMORA_CONFIG="$state/velmora.conf" "$root/build/default/velmora"

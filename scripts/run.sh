#!/usr/bin/env bash
# Sets up the machine, builds the application and starts it.
#
# When neither the settings file nor the environment names the back ends, the local back end with
# its demo shop (and, when Node.js is there, the real-time peer) is started on 127.0.0.1 and the
# application is pointed at it, so the counter can be tried with no outside service. Both stop
# when the application ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build/app"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BUILD_TESTS=OFF \
  -DKV_BUILD_LOCAL_BACKEND=ON
cmake --build "$build" --parallel "$(nproc)"

config="${KAVRELLO_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}}/Kavrello/KavrelloPOS.conf"
configured() { # key: set in the environment or in the settings file
  local env="KAVRELLO_${1^^}"
  [[ -n "${!env:-}" ]] && return 0
  [[ -f "$config" ]] && grep -Eq "^[[:space:]]*$1[[:space:]]*=[[:space:]]*[^[:space:]]" "$config"
}

pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    pkill -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# Starts a helper server in the background and waits for its "listening" line; prints the port.
start_server() { # log-file pattern command...
  local log="$1" pattern="$2"
  shift 2
  "$@" >"$log" 2>&1 &
  pids+=("$!")
  for _ in $(seq 1 100); do
    local port
    port="$(grep -Eo "$pattern" "$log" | grep -Eo '[0-9]+$' | head -n1 || true)"
    if [[ -n "$port" ]]; then
      echo "$port"
      return 0
    fi
    sleep 0.1
  done
  echo "could not start: $*" >&2
  cat "$log" >&2
  return 1
}

logs="$build/demo-logs"
mkdir -p "$logs"
if ! configured first_backend_url && ! configured second_backend_url; then
  port="$(start_server "$logs/backend.log" 'Listening on http://127\.0\.0\.1:[0-9]+' \
    "$build/tests/support/local_backend/kv_local_backend" --port 0)"
  export KAVRELLO_FIRST_BACKEND_URL="http://127.0.0.1:$port"
  export KAVRELLO_SECOND_BACKEND_URL="http://127.0.0.1:$port"
  # The demo shop's staff account, for "Watch Demo".
  configured demo_user_name || export KAVRELLO_DEMO_USER_NAME="democashier"
  configured demo_user_password || export KAVRELLO_DEMO_USER_PASSWORD="2468"
  # Contacts for the help page that reach no one: a number reserved for fiction and a reserved
  # mail domain.
  configured support_phone_number || export KAVRELLO_SUPPORT_PHONE_NUMBER="+1 555 0100"
  configured support_email_address || export KAVRELLO_SUPPORT_EMAIL_ADDRESS="support@example.com"
  echo "Demo shop on $KAVRELLO_FIRST_BACKEND_URL: sign in as staff \"democashier\" with PIN 2468," \
    "or as owner \"owner@example.com\" with password \"DemoOwner#2024\"."
  node_dir="$root/tests/support/node"
  if ! configured realtime_url && command -v node >/dev/null 2>&1 && [[ -d "$node_dir/node_modules" ]]; then
    # The peer ends with its input, so keep that open for as long as it runs.
    rt_port="$(start_server "$logs/realtime.log" '^listening [0-9]+' \
      bash -c "sleep infinity | exec node '$node_dir/server.js' --port 0")" || rt_port=""
    [[ -n "$rt_port" ]] && export KAVRELLO_REALTIME_URL="ws://127.0.0.1:$rt_port"
  fi
fi

"$build/src/app/kavrello_pos" "$@"

#!/usr/bin/env bash
# Sets up the machine, builds the application and starts it.
#
# When neither the settings file nor the environment names the back ends, the local back end with
# its demo shop (and, when Node.js is there, the real-time peer) is started on 127.0.0.1 and the
# application is pointed at it, so the counter can be tried with no outside service. Both stop
# when the application ends, however it ends (window closed, Ctrl+C, a crash).
#
# KV_DEMO_MENU_ITEMS=5000 gives the demo shop a big generated menu of that many more items.
#
# KV_RUN_PREBUILT=<build folder> skips the set-up and the build and runs the programs of that
# folder (the run command's own test uses it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ -n "${KV_RUN_PREBUILT:-}" ]]; then
  build="$KV_RUN_PREBUILT"
else
  bash "$root/scripts/setup.sh"
  # The preset "app" (CMakePresets.json) builds in build/app.
  build="$root/build/app"
  (cd "$root" && cmake --preset app && cmake --build --preset app --parallel "$(nproc)")
fi

config="${KAVRELLO_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}}/Kavrello/KavrelloPOS.conf"
configured() { # key: set in the environment or in the settings file
  local env="KAVRELLO_${1^^}"
  [[ -n "${!env:-}" ]] && return 0
  [[ -f "$config" ]] && grep -Eq "^[[:space:]]*$1[[:space:]]*=[[:space:]]*[^[:space:]]" "$config"
}

logs="$build/demo-logs"
mkdir -p "$logs"
# One line per helper server of this run: the process group that setsid gave it.
servers="$logs/servers.pid"
: >"$servers"
groups=()
app=""
cleanup() {
  # Every step runs, whatever the one before it returned.
  set +e
  if [[ -n "$app" ]]; then
    kill -TERM "$app" 2>/dev/null
    wait "$app" 2>/dev/null
  fi
  for group in "${groups[@]}"; do
    # A server stopped before setsid made its group is reached by its process id.
    kill -TERM -- "-$group" 2>/dev/null || kill -TERM "$group" 2>/dev/null || true
  done
  for group in "${groups[@]}"; do
    for _ in $(seq 1 50); do
      kill -0 -- "-$group" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null || true
  done
  rm -f "$servers"
}
trap cleanup EXIT
# The exit trap then runs on Ctrl+C and on a hang-up or termination of this script too.
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Starts a helper server in a session of its own, so that it and everything it starts can be
# stopped together, and waits for its "listening" line. Sets server_port. Not run in a
# command substitution: the process group must be recorded in this shell.
server_port=""
start_server() { # log-file pattern command...
  local log="$1" pattern="$2"
  shift 2
  setsid "$@" >"$log" 2>&1 </dev/null &
  groups+=("$!")
  server_port=""
  for _ in $(seq 1 100); do
    server_port="$(grep -Eo "$pattern" "$log" | grep -Eo '[0-9]+$' | head -n1 || true)"
    if [[ -n "$server_port" ]]; then
      echo "${groups[-1]}" >>"$servers"
      return 0
    fi
    # A server that has already ended will not start listening.
    kill -0 "${groups[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  echo "could not start: $*" >&2
  cat "$log" >&2
  return 1
}

if ! configured first_backend_url && ! configured second_backend_url; then
  # Sign-up's mails (the e-mail codes, password resets) land in the demo inbox. The place search
  # runs beside the back end on a port of its own, and takes only the demo key.
  mailbox="$logs/mailbox.txt"
  # A fresh back end knows none of an earlier run's codes.
  : >"$mailbox"
  place_key="KavrelloLocalDemoPlaceSearchKey-0000001"
  start_server "$logs/backend.log" 'Listening on http://127\.0\.0\.1:[0-9]+' \
    "$build/tools/local_backend/kv_local_backend" --port 0 \
    --follow-up-delay-ms "${KV_DEMO_FOLLOW_UP_MS:-30000}" \
    --menu-items "${KV_DEMO_MENU_ITEMS:-0}" \
    --mailbox "$mailbox" --place-search-key "$place_key"
  port="$server_port"
  export KAVRELLO_FIRST_BACKEND_URL="http://127.0.0.1:$port"
  export KAVRELLO_SECOND_BACKEND_URL="http://127.0.0.1:$port"
  place_port="$(grep -Eo 'Place search on http://127\.0\.0\.1:[0-9]+' "$logs/backend.log" |
    grep -Eo '[0-9]+$' | head -n1 || true)"
  # The demo key goes only to the demo's own place search.
  if [[ -n "$place_port" ]] && ! configured place_search_url; then
    export KAVRELLO_PLACE_SEARCH_URL="http://127.0.0.1:$place_port"
    export KAVRELLO_PLACE_SEARCH_KEY="$place_key"
  fi
  # A fixed position in Ahmedabad, near the demo's places, as a desktop has no position source.
  if ! configured location_latitude && ! configured location_longitude; then
    export KAVRELLO_LOCATION_LATITUDE="23.0225"
    export KAVRELLO_LOCATION_LONGITUDE="72.5714"
  fi
  # The demo shop's staff account, for "Watch Demo".
  configured demo_user_name || export KAVRELLO_DEMO_USER_NAME="democashier"
  configured demo_user_password || export KAVRELLO_DEMO_USER_PASSWORD="2468"
  # Contacts for the help page that reach no one: a number reserved for fiction and a reserved
  # mail domain.
  configured support_phone_number || export KAVRELLO_SUPPORT_PHONE_NUMBER="+1 555 0100"
  configured support_email_address || export KAVRELLO_SUPPORT_EMAIL_ADDRESS="support@example.com"
  echo "Demo shop on $KAVRELLO_FIRST_BACKEND_URL: sign in as staff \"democashier\" with PIN 2468," \
    "or as owner \"owner@example.com\" with password \"DemoOwner#2024\"."
  echo "Sign-up codes and password resets are mailed to the demo inbox, $mailbox."
  # A receipt printer for the demo: it keeps what it is sent as files a person can read.
  if [[ "${KV_DEMO_PRINTER:-1}" != "0" ]] &&
    start_server "$logs/printer.log" '^listening [0-9]+' \
      "$build/tools/demo_printer/kv_demo_printer" --port 9100 --dir "$logs/printer"; then
    echo "Demo receipt printer on 127.0.0.1:9100: in \"Printer Setting\", tap \"Add\", enter" \
      "127.0.0.1, then \"Connect\" and \"Done\"; what it prints lands in $logs/printer."
  fi
  node_dir="$root/tools/realtime_peer"
  if ! configured realtime_url && command -v node >/dev/null 2>&1 && [[ -d "$node_dir/node_modules" ]]; then
    # The peer takes its commands from its input, which stays open for as long as it runs: the
    # back end's announcements of arriving web orders ("emit sendOrderId ..." lines of its log),
    # so the order screen hears of them as it would from the real server.
    if start_server "$logs/realtime.log" '^listening [0-9]+' \
      bash -c "tail -n +1 -F '$logs/backend.log' 2>/dev/null |
        grep --line-buffered -E '^emit sendOrderId \"[0-9]+\"\$' |
        exec node '$node_dir/server.js' --port 0"; then
      export KAVRELLO_REALTIME_URL="ws://127.0.0.1:$server_port"
    fi
  fi
fi

# In the background, so that a signal to this script is handled at once rather than after the
# application has ended.
"$build/src/app/kavrello_pos" "$@" &
app="$!"
status=0
wait "$app" || status=$?
app=""
exit "$status"

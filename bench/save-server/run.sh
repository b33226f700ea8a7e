#!/usr/bin/env bash
# Load test of the save server on loopback: wrk with mix.lua (Gets and Sets over 10,000 players),
# against SQLite and against a throwaway PostgreSQL cluster. Not part of CTest.
#
#   bench/save-server/run.sh [build/ci/server/oakwarden-save-server] [sqlite|postgresql|both]
#
# Two runs per backend: "paced", each connection sending about every OAK_PACE_MS (100) ms, which
# shows the latency at a steady load; and "flat out", each connection sending as soon as its last
# answer came, which shows how many requests per second the server can take (there the latency is
# mostly time spent queued: connections / throughput).
# Settings from the environment: OAK_CONNECTIONS (200), OAK_DURATION (60s), OAK_THREADS (4),
# OAK_USERS (10000), OAK_SET_SHARE (0.2), OAK_PACE_MS (100), OAK_AUTH (1: every request carries
# its player's identity token and the server checks it, as in production; 0: --no-auth),
# OAK_WARMUP (15s, with tokens: a first unmeasured run so each token has been checked once),
# OAK_SWEEP (e.g. "50 33 25 20": further paced runs at those OAK_PACE_MS, between paced and flat
# out, to find the highest rate that still meets the target).
# Each run prints the machine's load average before and after it: the machine may be shared.
# Targets: 0 errors and p99 <= 20 ms.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
server="${1:-$here/../../build/ci/server/oakwarden-save-server}"
which="${2:-both}"
connections="${OAK_CONNECTIONS:-200}"
duration="${OAK_DURATION:-60s}"
threads="${OAK_THREADS:-4}"
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/setup installs it)"; exit 1; }
[ -x "$server" ] || { echo "no server at $server: build it first"; exit 1; }

work="$(mktemp -d /tmp/oak-load-XXXXXX)"
server_pid=""
pg_bin=""
run_as=()
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ -n "$pg_bin" ] && [ -d "$work/pg" ]; then "${run_as[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -m fast stop >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

auth=(--no-auth)
if [ "${OAK_AUTH:-1}" = 1 ]; then
  python3 "$here/tokens.py" "$work" "${OAK_USERS:-10000}"
  auth=(--issuers "$work/issuers.json")
  export OAK_TOKENS="$work/tokens.txt"
fi

# Starts the server on a free port with limits lifted (all load comes from one address).
start_server() {
  "$server" "${auth[@]}" --listen 127.0.0.1:0 --db "$1" --rate-limit 0 \
    --max-connections-per-address 4096 >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.log")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the server did not start:"; cat "$work/server.log"; exit 1
}

stop_server() {
  kill "$server_pid"; wait "$server_pid" || true; server_pid=""
}

loadavg() {
  echo "   load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

# One measured run at pace $1 ms (0: flat out).
measure() {
  loadavg
  OAK_PACE_MS="$1" wrk -t"$threads" -c"$connections" -d"$duration" --latency -s "$here/mix.lua" \
    "http://127.0.0.1:$port" | grep -E "^oak:|Non-2xx|Socket errors"
  loadavg
}

load() {
  if [ -n "${OAK_TOKENS:-}" ]; then
    # A player's token serves all of its hour: the server checks each signature once and then
    # remembers it. Measure that steady state: first let every player's token be seen once.
    echo "== $1, warming up: every player's token seen once (not measured)"
    OAK_PACE_MS=0 wrk -t"$threads" -c"$connections" -d"${OAK_WARMUP:-15s}" -s "$here/mix.lua" \
      "http://127.0.0.1:$port" | grep -E "^oak:"
  fi
  echo "== $1, paced (${OAK_PACE_MS:-100} ms): $connections connections, $duration, $threads wrk threads"
  measure "${OAK_PACE_MS:-100}"
  for pace in ${OAK_SWEEP:-}; do
    echo "== $1, paced ($pace ms): $connections connections, $duration, $threads wrk threads"
    measure "$pace"
  done
  echo "== $1, flat out: $connections connections, $duration, $threads wrk threads"
  measure 0
}

if [ "$which" = sqlite ] || [ "$which" = both ]; then
  start_server "$work/saves.sqlite"
  load sqlite
  stop_server
  rm -f "$work"/saves.sqlite*  # every Set adds a 32 KB version: gigabytes by now
fi

if [ "$which" = postgresql ] || [ "$which" = both ]; then
  pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
  [ -x "$pg_bin/initdb" ] || { echo "PostgreSQL is not installed (scripts/setup installs it)"; exit 1; }
  # The server refuses to run as root.
  if [ "$(id -u)" -eq 0 ]; then
    user=postgres; id -u postgres >/dev/null 2>&1 || user=nobody
    chown "$user" "$work"; run_as=(runuser -u "$user" --)
  else
    run_as=(env)
  fi
  "${run_as[@]}" "$pg_bin/initdb" -D "$work/pg" -A trust -U postgres -E UTF8 >"$work/initdb.log" 2>&1
  "${run_as[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -w -l "$work/pg.log" \
    -o "-c listen_addresses='' -k $work -c max_connections=200" start >/dev/null
  "${run_as[@]}" "$pg_bin/createdb" -h "$work" -U postgres oak
  start_server "postgresql://postgres@/oak?host=$work"
  load postgresql
  stop_server
fi

#!/usr/bin/env bash
# Load test of the save server on loopback: wrk with mix.lua (Gets and Sets over 10,000 players),
# against SQLite and against a throwaway PostgreSQL cluster, and attack.py's hostile clients.
# Not part of CTest.
#
#   bench/save-server/run.sh [build/release/server/oakwarden-save-server] [sqlite|postgresql|both|attacks|all]
#
# "attacks" (SQLite): 10,000 slow connections from 127.0.1.0-99 (one byte every 2 s) while one
# player sends 2,000 requests; 2,000 connections each sending a 1 MiB body without a token; the
# log pipe stalled for OAK_DURATION under load, then SIGTERM. With "postgresql" (and "all"), the
# database is also restarted and then stopped (SIGSTOP) for 10 s while 20 players and a health
# check watch. "all" runs all of it; "both" the two backends' load runs and the database faults.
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
server="${1:-$here/../../build/release/server/oakwarden-save-server}"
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

# Starts the server on a free port; by default with the limits lifted (all load comes from one
# address), else with the given options.
start_server() {
  local db="$1"; shift
  local limits=("$@")
  [ ${#limits[@]} -gt 0 ] || limits=(--rate-limit 0 --max-connections-per-address 4096)
  "$server" "${auth[@]}" --listen 127.0.0.1:0 --db "$db" "${limits[@]}" >"$work/server.log" 2>&1 &
  server_pid=$!
  wait_for_port "$work/server.log"
}

wait_for_port() {
  for _ in $(seq 100); do
    port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$1")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the server did not start:"; cat "$1"; exit 1
}

rss() {
  awk '/VmRSS/{r=$2} /VmHWM/{h=$2} END{printf "   server RSS %d MB, peak %d MB\n", r/1024, h/1024}' \
    "/proc/$server_pid/status"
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

attacks() {
  ulimit -n "$(ulimit -Hn)"
  echo "== slow connections: 100 per address from 127.0.1.0-99, one byte every 2 s, reconnecting"
  echo "   (--max-connections-per-address 128 so that all 10,000 are held; the other limits as shipped)"
  loadavg
  start_server "$work/attack.sqlite" --max-connections-per-address 128
  python3 "$here/attack.py" slow "$port" 75 100 100 &
  local slow_pid=$!
  sleep 20
  rss
  python3 "$here/attack.py" normal "$port" 2000 "${OAK_TOKENS:--}"
  rss
  wait "$slow_pid" || true
  stop_server
  loadavg

  echo "== body flood: 2,000 connections each sending a 1 MiB body without a token (one address: no rate limit)"
  start_server "$work/attack.sqlite" --rate-limit 0 --max-connections-per-address 4096
  python3 "$here/attack.py" flood "$port" 2000 1048576
  rss
  stop_server

  echo "== log pipe stalled (nobody reads the server's standard error) for $duration under load, then SIGTERM"
  mkfifo "$work/log.fifo"
  exec 3<>"$work/log.fifo"  # held open, never read past the start line
  "$server" "${auth[@]}" --listen 127.0.0.1:0 --db "$work/attack.sqlite" --rate-limit 0 \
    --max-connections-per-address 4096 2>"$work/log.fifo" &
  server_pid=$!
  local line
  while read -r -t 10 line <&3; do
    case "$line" in *"listening on"*) port=$(sed -n 's/.*127.0.0.1:\([0-9]*\).*/\1/p' <<<"$line"); break ;; esac
  done
  measure 0
  python3 "$here/attack.py" normal "$port" 200 "${OAK_TOKENS:--}"
  local t0 t1
  t0=$(date +%s.%N)
  kill -TERM "$server_pid"
  wait "$server_pid" || true
  t1=$(date +%s.%N)
  server_pid=""
  echo "   stopped $(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.2f", b-a}') s after SIGTERM"
  exec 3<&-
  rm -f "$work"/attack.sqlite*
}

# The database restarted, then stalled, under a light load: what 20 players and a health check saw.
database_faults() {
  echo "== PostgreSQL restarted under load, then stopped (SIGSTOP) for 10 s"
  python3 "$here/attack.py" watch "$port" 40 "${OAK_TOKENS:--}" "$work/watch.log" &
  local watch_pid=$!
  sleep 5
  local restart back stall resume
  restart=$(date +%s.%N)
  "${run_as[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -w -m fast restart -l "$work/pg.log" \
    -o "-c listen_addresses='' -k $work -c max_connections=200" >/dev/null
  back=$(date +%s.%N)
  sleep 10
  local postmaster
  postmaster=$(head -1 "$work/pg/postmaster.pid")
  stall=$(date +%s.%N)
  kill -STOP "$postmaster"; pkill -STOP -P "$postmaster" || true
  sleep 10
  pkill -CONT -P "$postmaster" || true; kill -CONT "$postmaster"
  resume=$(date +%s.%N)
  wait "$watch_pid" || true
  python3 "$here/attack.py" summarise "$work/watch.log" before "$restart" restarting "$back" \
    "back up" "$stall" stalled "$resume" "running again"
}

if [ "$which" = attacks ] || [ "$which" = all ]; then
  attacks
fi

if [ "$which" = sqlite ] || [ "$which" = both ] || [ "$which" = all ]; then
  start_server "$work/saves.sqlite"
  load sqlite
  stop_server
  rm -f "$work"/saves.sqlite*  # every Set adds a 32 KB version: gigabytes by now
fi

if [ "$which" = postgresql ] || [ "$which" = both ] || [ "$which" = all ]; then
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
  database_faults
  stop_server
fi

#!/usr/bin/env bash
# The game services under load on loopback: a Redis of its own and blendrix-server (the
# optimised build) on free ports, then blendrix-server-bench: 10,000 players, 100,000
# scores from 32 clients, every rank read back. Bounded: the benchmark stops at its time
# limit. PLAYERS, SCORES, CLIENTS, WORKERS and CORES (taskset list for the server) change it.
#   scripts/measure-server.sh
set -euo pipefail
cd "$(dirname "$0")/.."
players=${PLAYERS:-10000}
scores=${SCORES:-100000}
clients=${CLIENTS:-32}
workers=${WORKERS:-64}
bin=build/release/server
[ -x "$bin/blendrix-server-bench" ] || { echo "build first: make build-release RELEASE_TARGETS='blendrix-server blendrix-server-bench'" >&2; exit 1; }

work=$(mktemp -d)
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
redis_port=$(free_port)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT

pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
"${pin[@]}" redis-server --bind 127.0.0.1 --port "$redis_port" --dir "$work" --save "" \
    --appendonly no --logfile "$work/redis.log" &
pids+=($!)
for _ in $(seq 50); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.1; done

# The request log goes to a file: a line per request is part of what is measured.
"${pin[@]}" "$bin/blendrix-server" --listen 127.0.0.1:0 --redis "127.0.0.1:$redis_port" \
    --workers "$workers" --rate 100000000/60 --register-rate 100000000/60 \
    >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/server.out" ] && break; sleep 0.1; done
url=$(awk '{print $4; exit}' "$work/server.out")
echo "blendrix-server at $url ($workers workers), Redis on $redis_port; $(nproc) cores visible"
"$bin/blendrix-server-bench" "$url" --players "$players" --scores "$scores" --clients "$clients"
echo "server log: $(wc -l <"$work/server.log") lines"

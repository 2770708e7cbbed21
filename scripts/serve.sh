#!/usr/bin/env bash
# make serve: a Redis of its own (data in build/serve/redis, 127.0.0.1 only) and
# blendrix-server with sample remote values, until Ctrl-C. Prints the address for
# `make play ARGS="--services ..."`. SERVE_PORT and SERVE_REDIS_PORT move them.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${SERVE_PORT:-8787}
redis_port=${SERVE_REDIS_PORT:-6390}
root=$PWD/build/serve
server=build/release/server/blendrix-server
mkdir -p "$root/redis"

redis_pid=
server_pid=
stop() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [ -n "$redis_pid" ] && kill "$redis_pid" 2>/dev/null && wait "$redis_pid" 2>/dev/null
    return 0
}
trap stop EXIT
trap 'exit 0' INT TERM

# Snapshots every minute that saw a change: the boards outlive a restart of `make serve`.
redis-server --bind 127.0.0.1 --port "$redis_port" --dir "$root/redis" --save "60 1" \
    --appendonly no --protected-mode yes --logfile "$root/redis.log" &
redis_pid=$!
for _ in $(seq 50); do
    redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break
    sleep 0.1
done
redis-cli -p "$redis_port" ping >/dev/null || { echo "redis-server did not start (see $root/redis.log)" >&2; exit 1; }

# The operator's token for the daily statistics: made once, readable by this user only.
token_file=$root/operator-token
if [ ! -s "$token_file" ]; then
    (umask 077; head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$token_file")
fi

# Sample remote values, checked as the game reads them.
while read -r key value; do
    "$server" config set "$key" "$value" --redis "127.0.0.1:$redis_port"
done <<'VALUES'
AdBreakCooldownTime 240
ShareFreeDiamond 300
BoosterDiscountPercent 0.1
VALUES

"$server" serve --listen "127.0.0.1:$port" --redis "127.0.0.1:$redis_port" \
    --operator-token-file "$token_file" 2> >(tee -a "$root/server.log" >&2) &
server_pid=$!
sleep 0.5
kill -0 "$server_pid" 2>/dev/null || { echo "blendrix-server did not start" >&2; exit 1; }
cat <<EOT

The game services run at http://127.0.0.1:$port (Redis on 127.0.0.1:$redis_port).
Play against them (one data folder per player):
    make play ARGS="--services http://127.0.0.1:$port"
    BLENDRIX_PLAYER_NAME=Bea make play ARGS="--services http://127.0.0.1:$port --data-dir /tmp/bea"
Daily event counts: curl -H "Authorization: Bearer \$(cat $token_file)" http://127.0.0.1:$port/v1/stats/daily
Ctrl-C stops both.

EOT
wait "$server_pid"

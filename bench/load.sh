#!/usr/bin/env bash
# Load test of the running service with wrk: POST /print (calibration form,
# printer "as_pdf", so each job renders and saves a PDF) and GET /healthz at
# several concurrency levels. Prints jobs/s, p50/p99 latency, non-2xx
# answers, and the service's peak resident memory (VmHWM) after each level.
#
#   bench/load.sh [BINARY] [SECONDS]     default: build/ferrolo, 10
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/ferrolo}")
seconds=${2:-10}
print_levels=(1 4 16 64)
health_levels=(1 16 64 256)

command -v wrk >/dev/null || { echo "wrk is missing: run scripts/install-deps" >&2; exit 1; }
[ -x "$binary" ] || { echo "no service binary at $binary" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
mkdir -p "$work/out"
(cd "$work" && ONDREL_SKIP_GUI=1 ONDREL_PRINTER_NAME=as_pdf ONDREL_PDF_OUTPUT_DIR="$work/out" \
  exec "$binary" -addr "127.0.0.1:$port" >"$work/stdout" 2>&1) &
pid=$!
for _ in $(seq 1 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/healthz', timeout=1)" \
    2>/dev/null && break
  sleep 0.1
done

cat >"$work/print.lua" <<'LUA'
wrk.method = "POST"
wrk.body = '{"template":"calibration","data":null}'
wrk.headers["Content-Type"] = "application/json"
LUA

peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$pid/status"; }

# One wrk run; prints one row of the table.
run() {
  local label=$1 conns=$2 path=$3; shift 3
  local threads=$(( conns < 2 ? conns : 2 ))
  local out
  out=$(wrk -t"$threads" -c"$conns" -d"${seconds}s" --latency "$@" "http://127.0.0.1:$port$path")
  local rps p50 p99 errors
  rps=$(awk '/^Requests\/sec/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk '/Non-2xx/ {print $5}' <<<"$out")
  printf '%-9s %6s %12s %10s %10s %8s %12s\n' "$label" "$conns" "$rps" "$p50" "$p99" \
    "${errors:-0}" "$(( $(peak_kib) / 1024 )) MiB"
}

printf 'service %s, %s s per level, %s cores\n' "$binary" "$seconds" "$(nproc)"
printf '%-9s %6s %12s %10s %10s %8s %12s\n' route conns "req/s" p50 p99 non-2xx "peak RSS"
for c in "${print_levels[@]}"; do
  run /print "$c" /print -s "$work/print.lua"
  find "$work/out" -name 'ondrel-*.pdf' -delete
done
for c in "${health_levels[@]}"; do
  run /healthz "$c" /healthz
done

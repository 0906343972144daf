#!/bin/sh
# Times `brindler-batch create-site` at 100 times the demo sizes: 200,000
# stock items and 20,000 sales lines per store and day (3 stores, 30 days:
# 1.8 million sales lines). A benchmark, not a test: run it by hand or
# through the `bench-create-site` build target.
#   bench/bench-create-site.sh [path/to/brindler-batch] [factor]
set -eu
batch=${1:-$(dirname "$0")/../build/bin/brindler-batch}
factor=${2:-100}
items=$((2000 * factor))
lines=$((200 * factor))
site=$(mktemp -d "${TMPDIR:-/tmp}/brindler-bench-XXXXXX")
trap 'rm -rf "$site"' EXIT
rmdir "$site"

echo "create-site: $items items, $lines lines per store and day, 3 stores, 30 days"
start=$(date +%s.%N)
"$batch" create-site "$site" --items "$items" --lines "$lines"
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "elapsed: %.1f s\n", e - s }'
du -sh "$site"/*.fdb "$site"/*.gdb

#!/usr/bin/env bash
# The month-by-month revaluation from 1947 on today's exact engine beside the engine that
# computed in doubles (commit 640a873, the last before exact arithmetic), alternating the two
# programs so that both see the same machine load. Builds the old engine's benchmark in a
# temporary worktree (about ten minutes the first time, less with ccache).
#   scripts/confronta-motore-double.sh [giri]
set -euo pipefail
cd "$(dirname "$0")/.."
giri="${1:-3}"
vecchio="${TMPDIR:-/tmp}/corvatto-motore-double"
if [ ! -x "$vecchio/build/bin/bench-motore" ]; then
  rm -rf "$vecchio"
  git worktree prune
  git worktree add -q --detach "$vecchio" 640a873
  cmake -S "$vecchio" -B "$vecchio/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$vecchio/build" --target bench-motore
fi
cmake --build build --target bench-motore > /dev/null
for ((i = 1; i <= giri; i++)); do
  for programma in "$vecchio/build/bin/bench-motore" build/bin/bench-motore; do
    etichetta=$([ "$programma" = build/bin/bench-motore ] && echo "esatto" || echo "double")
    "$programma" --benchmark_filter='Mensili1947$' --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true 2>/dev/null | grep median | sed "s/^/$etichetta  /"
  done
done

#!/usr/bin/env bash
# What a frame of the play scene costs, in two builds side by side under
# one Xvfb (say a build of main and one of a branch):
#
#   bench/play_cost.sh BASE_BUILD_DIR NEW_BUILD_DIR [SECONDS] [RUNS]
#
# Each build's game plays Play2, stage 5 (it runs by itself), in a
# 1920x1080 window for SECONDS (10), RUNS (3) times, the two in turn, each
# run from a fresh save. Printed per build: the median CPU time (user +
# system), peak resident memory, and the screens of pixels blended and
# copied per frame (the "drawn per frame" line of --verbose; "-" for a
# build that does not print it); and the new build's CPU against the base's,
# of the medians and run by run.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 2 ]] || { echo "usage: bench/play_cost.sh BASE_BUILD_DIR NEW_BUILD_DIR [SECONDS] [RUNS]" >&2; exit 2; }
base=$1
new=$2
seconds=${3:-10}
runs=${4:-3}
for exe in "$base/vorazavivo" "$new/vorazavivo"; do
  [[ -x "$exe" ]] || { echo "play_cost: $exe is missing; build the target vorazavivo" >&2; exit 2; }
done
for tool in xvfb-run /usr/bin/time bc; do
  command -v "$tool" >/dev/null || { echo "play_cost: $tool is missing (Debian packages xvfb, time and bc)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/runs.sh" <<EOS
set -euo pipefail
for i in \$(seq $runs); do
  for name in base new; do
    exe="\$( [[ \$name == base ]] && echo "$base" || echo "$new" )/vorazavivo"
    rm -rf "$work/data"
    /usr/bin/time -f "%U %S %M" -o "$work/\$name.\$i.time" \
      "\$exe" --scene Play2 --set StageNo=5 --windowed 1920x1080 --seconds $seconds --data-dir "$work/data" \
      --verbose 2>"$work/\$name.\$i.log" >/dev/null
  done
done
EOS
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/runs.sh"

source "$(dirname "$0")/cost_figures.sh"
read -r bcpu bmem bblend bcopy <<<"$(figures base)"
read -r ncpu nmem nblend ncopy <<<"$(figures new)"
printf '%-6s %12s %10s %16s %16s\n' "" "CPU s/${seconds}s" "peak MiB" "blended screens" "copied screens"
printf '%-6s %12.2f %10.1f %16s %16s\n' "base" "$bcpu" "$(echo "$bmem / 1024" | bc -l)" "$bblend" "$bcopy"
printf '%-6s %12.2f %10.1f %16s %16s\n' "new" "$ncpu" "$(echo "$nmem / 1024" | bc -l)" "$nblend" "$ncopy"
printf 'new CPU / base CPU: %.2f (median of %s runs each)\n' "$(echo "$ncpu / $bcpu" | bc -l)" "$runs"
# Each run of the new build against the base's run just before it, which met
# the same load on the machine.
pairs=()
for i in $(seq "$runs"); do
  read -r bu bs _ <"$work/base.$i.time"
  read -r nu ns _ <"$work/new.$i.time"
  pairs+=("$(printf '%.2f' "$(echo "($nu + $ns) / ($bu + $bs)" | bc -l)")")
done
echo "new CPU / base CPU, run by run: ${pairs[*]}"

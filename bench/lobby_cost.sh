#!/usr/bin/env bash
# What the lobby's welcome pop-up costs over the lobby's map:
#
#   bench/lobby_cost.sh [BUILD_DIR] [SECONDS] [RUNS]
#
# The lobby (MainLobby2) in a 1920x1080 window under Xvfb for SECONDS (10),
# RUNS (3) times each, in turn: on a new save, which greets with the welcome
# gift (its dimming wash and panel over the map), and on a save whose gift
# was taken (`_openEvent` = 1), which greets with the map alone. Both spend
# their first 1.3 s under the loading cover. Printed for each: the median
# CPU time (user + system), peak resident memory, and the screens of pixels
# blended and copied per frame (the "drawn per frame" line of --verbose);
# then the gift's CPU over the map's.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-10}
runs=${3:-3}
game="$build/vorazavivo"
[[ -x $game ]] || { echo "lobby_cost: $game is missing; build the target vorazavivo" >&2; exit 2; }
for tool in xvfb-run /usr/bin/time bc; do
  command -v "$tool" >/dev/null || { echo "lobby_cost: $tool is missing (Debian packages xvfb, time and bc)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/runs.sh" <<EOS
set -euo pipefail
for i in \$(seq $runs); do
  for name in gift map; do
    extra=""
    [[ \$name == map ]] && extra="--set _openEvent=1"
    rm -rf "$work/data"
    /usr/bin/time -f "%U %S %M" -o "$work/\$name.\$i.time" \
      "$game" --scene MainLobby2 \$extra --windowed 1920x1080 --seconds $seconds --data-dir "$work/data" \
      --verbose --trace 2>"$work/\$name.\$i.log" >"$work/\$name.\$i.out"
  done
done
EOS
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/runs.sh"

for name in gift map; do
  grep -q "lobby greeting $name" "$work/$name.1.out" ||
    { echo "lobby_cost: the $name run did not greet with the $name" >&2; exit 1; }
done
source "$(dirname "$0")/cost_figures.sh"
read -r gcpu gmem gblend gcopy <<<"$(figures gift)"
read -r mcpu mmem mblend mcopy <<<"$(figures map)"
printf '%-6s %12s %10s %16s %16s\n' "" "CPU s/${seconds}s" "peak MiB" "blended screens" "copied screens"
printf '%-6s %12.2f %10.1f %16s %16s\n' "gift" "$gcpu" "$(echo "$gmem / 1024" | bc -l)" "$gblend" "$gcopy"
printf '%-6s %12.2f %10.1f %16s %16s\n' "map" "$mcpu" "$(echo "$mmem / 1024" | bc -l)" "$mblend" "$mcopy"
printf 'gift CPU / map CPU: %.2f (median of %s runs each)\n' "$(echo "$gcpu / $mcpu" | bc -l)" "$runs"

#!/usr/bin/env bash
# Compares the game's drawing with a bare SDL2 loop under Xvfb.
#
#   bench/sdl_ratio.sh [BUILD_DIR] [SECONDS] [RUNS] [load|play]
#
# load (the default): both programs draw the play-like load of
# src/examples/bench_load.h (55 moving sprites, 40 labels, a swipe trail, HUD
# panels and a bar) from the same atlas pages.
# play: the game plays the real play scene (Play2, stage 5, which runs by
# itself) with everything it does besides drawing; the bare loop replays
# the frames the game drew. The list of those frames is written first, by a
# run of the game with VZ_DRAW_LIST set that is not measured.
#
# Both run at the 30 fps cap in a 1920x1080 window under Xvfb, for SECONDS
# (10) each, RUNS (3) times in turn. Printed: the median CPU time (user +
# system), peak resident memory and time from process start to the first
# drawn frame of each, the game's figures over the bare loop's, and the
# screens of pixels the game blended and copied per frame.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-10}
runs=${3:-3}
mode=${4:-load}
# The load is an example scene, which only the examples' executable plays.
case "$mode" in
  load) game_args=(--scene BenchLoad); game="$build/vorazavivo-examples" ;;
  play) game_args=(--scene Play2 --set StageNo=5); game="$build/vorazavivo" ;;
  *) echo "sdl_ratio: the mode is load or play, not $mode" >&2; exit 2 ;;
esac
bare="$build/bare_sdl_loop"
for exe in "$game" "$bare"; do
  [[ -x "$exe" ]] || { echo "sdl_ratio: $exe is missing; build the targets $(basename "$game") and bare_sdl_loop" >&2; exit 2; }
done
for tool in xvfb-run /usr/bin/time bc; do
  command -v "$tool" >/dev/null || { echo "sdl_ratio: $tool is missing (Debian packages xvfb, time and bc)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One X server for every run, so both programs meet the same display. Each
# game run starts from a fresh save, so every run plays the same stage.
bare_args=""
record=""
if [[ $mode == play ]]; then
  frames=$(echo "$seconds * 30 + 30" | bc | cut -d. -f1)
  record="VZ_DRAW_LIST=$work/frames.list:$frames \"$game\" ${game_args[*]} --windowed 1920x1080 \
    --seconds $(echo "$seconds + 1" | bc) --data-dir \"$work/record\" >/dev/null 2>\"$work/record.log\""
  bare_args="--replay $work/frames.list"
fi
cat >"$work/runs.sh" <<EOF
set -euo pipefail
$record
for i in \$(seq $runs); do
  rm -rf "$work/data"
  /usr/bin/time -f "%U %S %M" -o "$work/game.\$i.time" \
    "$game" ${game_args[*]} --windowed 1920x1080 --seconds $seconds --data-dir "$work/data" --verbose \
    2>"$work/game.\$i.log" >/dev/null
  /usr/bin/time -f "%U %S %M" -o "$work/bare.\$i.time" "$bare" --seconds $seconds $bare_args \
    2>"$work/bare.\$i.log" >/dev/null
done
EOF
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/runs.sh"

# name -> "cpu_seconds peak_kb first_frame_seconds", the median of each.
figures() {
  local name=$1 cpu=() mem=() first=()
  for i in $(seq "$runs"); do
    read -r user sys kb <"$work/$name.$i.time"
    cpu+=("$(echo "$user + $sys" | bc -l)")
    mem+=("$kb")
    first+=("$(grep -o 'first frame drawn [0-9.]*' "$work/$name.$i.log" | awk '{print $4}')")
  done
  median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
  echo "$(median "${cpu[@]}") $(median "${mem[@]}") $(median "${first[@]}")"
}
read -r gcpu gmem gfirst <<<"$(figures game)"
read -r bcpu bmem bfirst <<<"$(figures bare)"

echo "mode: $mode ($(if [[ $mode == play ]]; then echo "Play2 stage 5 against its replayed frames"; else echo "BenchLoad"; fi))"
printf '%-14s %12s %14s %14s\n' "" "CPU s/${seconds}s" "peak MB" "first frame s"
printf '%-14s %12.2f %14.1f %14.3f\n' "game" "$gcpu" "$(echo "$gmem / 1024" | bc -l)" "$gfirst"
printf '%-14s %12.2f %14.1f %14.3f\n' "bare SDL loop" "$bcpu" "$(echo "$bmem / 1024" | bc -l)" "$bfirst"
printf '%-14s %12.2f %14.2f\n' "ratio" "$(echo "$gcpu / $bcpu" | bc -l)" "$(echo "$gmem / $bmem" | bc -l)"
# The game's own count of what it drew (printed by --verbose at exit).
drawn=$(grep -ho 'drawn per frame: .*' "$work"/game.*.log | head -1 || true)
if [[ -n $drawn ]]; then echo "game, first run: $drawn"; fi
echo "targets: CPU <= 1.20x, memory <= 1.20x, first frame < 0.3 s (median of $runs runs)"

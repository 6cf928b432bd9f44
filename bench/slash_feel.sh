#!/usr/bin/env bash
# Is the wait between an accepted swipe and its judgement a still picture?
#
#   bench/slash_feel.sh [BUILD_DIR] [STAGE] [SECONDS] [SEED] [extra game options...]
#
# Plays STAGE (5) of theme 0 headless at 1920x1080 with the perfect bot for
# SECONDS (20) from a fresh save, recording every frame, and runs
# frame_change over the frames and the trace: for each slash, the median
# per-frame change (mean absolute grey-level difference from the frame
# before) from the swipe's frame to the judgement's, against the two
# seconds of play before the swipe. Exit status 0 when the waits move at
# least half as much as play does. Extra options go to the game
# (e.g. --set ReduceFlash=1).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
stage=${2:-5}
seconds=${3:-20}
seed=${4:-1}
shift $(( $# < 4 ? $# : 4 ))
for exe in "$build/vorazavivo" "$build/frame_change"; do
  [[ -x "$exe" ]] || { echo "slash_feel: $exe is missing; build the targets vorazavivo and frame_change" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vorazavivo" --headless --windowed 1920x1080 --scene Play2 --set StageNo="$stage" --autoplay \
  --seed "$seed" --seconds "$seconds" --data-dir "$work/data" --record "$work/frames" --every 1 --trace "$@" \
  >"$work/trace.txt" 2>"$work/log.txt"
"$build/frame_change" "$work/trace.txt" "$work/frames"

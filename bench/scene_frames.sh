#!/usr/bin/env bash
# The frames around scene changes:
#
#   bench/scene_frames.sh [BUILD_DIR] [RUNS]
#
# Plays scripted journeys in a 1920x1080 window under Xvfb, RUNS (1) times
# each, from fresh saves: a first start (title, the screen-effect choice, the
# opening, skipped, the first stage; stage 2 open, so that it can be), a later start to the lobby and on to
# the duel, and the lobby to the infinite mode's stage. Printed per scene
# entered by a change: the longest of its first 60 frames over 50 ms (the
# --verbose `long frame` lines: from the end of the frame before, the scene's
# first frame from its own start, its load not counted), or "-" when none
# was; and how many of those 60 frames went over. VZ_KEEP=1 keeps the runs'
# traces and logs (their folder is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-1}
game="$build/vorazavivo"
[[ -x $game ]] || { echo "scene_frames: $game is missing; build the target vorazavivo" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "scene_frames: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -n ${VZ_KEEP:-} ]] && trap - EXIT && echo "scene_frames: runs kept in $work" >&2
cat >"$work/first.txt" <<'S'
at 1 press @Title.StarButton
at 2 press @Title.CrtSelect
at 6 press @Opening.GotoLobby
S
cat >"$work/duel.txt" <<'S'
at 1 press @Title.StarButton
at 6 press @SceneMove.Goto Versus
S
cat >"$work/endless.txt" <<'S'
at 3 press @MainLobby2.GotoInfiniy 0
S
cat >"$work/runs.sh" <<EOS
set -euo pipefail
for i in \$(seq $runs); do
  for j in first:"--scene Title --set Theme0StageClear_2=1":11 \
           duel:"--scene Title --set FirstGame=1 --set _openEvent=1 --ads none":11 \
           endless:"--scene MainLobby2 --set _openEvent=1 --ads none":9; do
    name=\${j%%:*}; rest=\${j#*:}; args=\${rest%:*}; secs=\${rest##*:}
    rm -rf "$work/data"
    "$game" \$args --windowed 1920x1080 --seconds \$secs --data-dir "$work/data" --script "$work/\$name.txt" \
      --trace --verbose >"$work/\$name.\$i.out" 2>"$work/\$name.\$i.log"
  done
done
EOS
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/runs.sh"

printf '%-8s %-12s %-14s %s\n' journey scene "worst ms" "frames over 50 ms (of the first 60)"
for name in first duel endless; do
  for i in $(seq "$runs"); do
    # The scenes the journey changed to (the first scene is the run's start).
    scenes=$(grep -o '^t=[0-9.]* scene [A-Za-z0-9]*' "$work/$name.$i.out" | awk 'NR > 1 {print $3}')
    [[ -n $scenes ]] || { echo "scene_frames: journey $name changed no scene (see its trace)" >&2; exit 1; }
    for scene in $scenes; do
      read -r worst count < <(grep -o "long frame: frame [0-9]* of $scene: [0-9]* ms" "$work/$name.$i.log" |
        awk '$4 <= 60 {n++; if ($7 > w) w = $7} END {print (n ? w : "-"), n + 0}')
      printf '%-8s %-12s %-14s %s\n' "$name" "$scene" "$worst" "$count"
    done
    grep -h 'press-refused' "$work/$name.$i.out" | sed "s/^/$name: /" >&2 || true
  done
done

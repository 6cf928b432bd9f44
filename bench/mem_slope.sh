#!/usr/bin/env bash
# Does a long windowed run keep its memory flat?
#
#   bench/mem_slope.sh [BUILD_DIR] [MINUTES] [WARMUP_MINUTES] [WxH] [-- GAME_ARGS...]
#
# Plays an infinite mode (Play2, stage 21, the perfect bot) in a window
# under Xvfb for MINUTES (10), sampling the game's resident memory and heap
# (VmRSS, and of it the anonymous part, RssAnon: the heap and the
# driver's buffers, without the mapped files) once a second. Printed:
# the samples once a minute, and over the time past WARMUP_MINUTES (5, or
# half the run when that is shorter): the growth from its first to its last
# minute (each the mean of that minute's samples), and the least-squares
# slope of every sample in MiB a minute and MiB an hour. WxH is the window
# (1920x1080). Arguments after `--` replace the game's scene arguments
# (default: --scene Play2 --set StageNo=21 --autoplay). The samples are
# kept in mem_slope.csv in the current folder (seconds, rss KiB, anon KiB).
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
build=${1:-build/release}
minutes=${2:-10}
warmup=${3:-5}
size=${4:-1920x1080}
game_args=(--scene Play2 --set StageNo=21 --autoplay)
if [[ $# -gt 4 ]]; then
  shift 4
  [[ ${1:-} == -- ]] || { echo "mem_slope: the game's arguments follow --" >&2; exit 2; }
  shift
  game_args=("$@")
fi
[[ $minutes =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "mem_slope: MINUTES is a number, not $minutes" >&2; exit 2; }
[[ $warmup =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "mem_slope: WARMUP_MINUTES is a number, not $warmup" >&2; exit 2; }
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "mem_slope: the window is WxH, not $size" >&2; exit 2; }
game="$build/vorazavivo"
[[ -x $game ]] || { echo "mem_slope: $game is missing; build the target vorazavivo" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "mem_slope: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }
if [[ $(echo "$warmup * 2 > $minutes" | bc) == 1 ]]; then warmup=$(echo "$minutes / 2" | bc -l); fi
seconds=$(echo "$minutes * 60" | bc | cut -d. -f1)
warm_s=$(echo "$warmup * 60" | bc | cut -d. -f1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples="$here/mem_slope.csv"
w=${size%x*}
h=${size#*x}
# The sampler runs inside the X server's session, beside the game, and
# stops with it.
cat >"$work/run.sh" <<EOF
set -euo pipefail
"$game" ${game_args[*]} --windowed $size --seconds $seconds --data-dir "$work/data" \
  >"$work/game.out" 2>"$work/game.log" &
pid=\$!
start=\$(date +%s.%N)
: >"$samples"
while kill -0 \$pid 2>/dev/null; do
  now=\$(date +%s.%N)
  rss=\$(awk '/^VmRSS:/ {print \$2}' /proc/\$pid/status 2>/dev/null || true)
  anon=\$(awk '/^RssAnon:/ {print \$2}' /proc/\$pid/status 2>/dev/null || true)
  [[ -n \$rss && -n \$anon ]] && printf '%.1f,%s,%s\n' "\$(echo "\$now - \$start" | bc)" "\$rss" "\$anon" >>"$samples"
  sleep 1
done
wait \$pid
EOF
echo "mem_slope: ${game_args[*]} in a $size window for $minutes min (warm-up $warmup min)"
status=0
xvfb-run -a -s "-screen 0 ${w}x${h}x24" bash "$work/run.sh" || status=$?
if [[ $status -ne 0 ]]; then
  echo "mem_slope: the game stopped with status $status:" >&2
  tail -5 "$work/game.log" >&2
  exit 1
fi

# The last seconds are the game's shutdown, which lets go of everything.
awk -F, -v warm="$warm_s" -v stop="$((seconds - 10))" '
  function mib(k) { return k / 1024 }
  {
    t = $1; r = $2; d = $3
    if (t > stop) next
    m = int(t / 60)
    if (!(m in seen)) { seen[m] = 1; printf "  %3d min  rss %7.1f MiB  anon %7.1f MiB\n", m, mib(r), mib(d) }
    if (t < warm) next
    n++; st += t; sr += r; stt += t * t; str += t * r; sd += d; std += t * d
    if (first_m == "") first_m = m
    last_m = m
    cr[m] += r; cd[m] += d; cn[m]++
  }
  END {
    if (n < 3) { print "mem_slope: too few samples past the warm-up" > "/dev/stderr"; exit 1 }
    den = n * stt - st * st
    kr = (n * str - st * sr) / den      # KiB a second
    kd = (n * std - st * sd) / den
    gr = mib(cr[last_m] / cn[last_m] - cr[first_m] / cn[first_m])
    gd = mib(cd[last_m] / cn[last_m] - cd[first_m] / cn[first_m])
    printf "past %d min (%d samples, minute %d to %d):\n", warm / 60, n, first_m, last_m
    printf "  rss:  %+7.2f MiB grown, slope %+7.3f MiB/min = %+7.1f MiB/h\n", gr, mib(kr) * 60, mib(kr) * 3600
    printf "  anon: %+7.2f MiB grown, slope %+7.3f MiB/min = %+7.1f MiB/h\n", gd, mib(kd) * 60, mib(kd) * 3600
  }' "$samples"
echo "samples: $samples"

#!/usr/bin/env python3
"""A played stage's peak memory.

    bench/played_peak.py [BUILD_DIR] [STAGE ...]

Each stage (default: 5 and 21) is played by the perfect bot (--scene Play2
--set StageNo=N --autoplay) in a 1920x1080 window under Xvfb, from a fresh
save, until 10 s past its first super slash (the trace's first `judge 4`).
The game's resident memory is sampled every 2 ms. Printed per stage: when the
first super slash came, the peak (VmHWM) against the budget of 200 MiB, when
the resident memory first came within 1 MiB of that peak, and how many
frames went without a sprite of the super slash's effects because its page
was not loaded yet (the --verbose line `a frame goes without "fx/..."`).
Exit status 1 when a stage is over the budget or missed such a frame, 2 on
a usage error or a run that never slashed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BUDGET_MIB = 200.0


def play(game, stage, work):
    out, err = os.path.join(work, f"{stage}.out"), os.path.join(work, f"{stage}.log")
    args = [game, "--scene", "Play2", "--set", f"StageNo={stage}", "--autoplay", "--windowed", "1920x1080",
            "--seconds", "180", "--data-dir", os.path.join(work, f"data{stage}"), "--trace", "--verbose"]
    with open(out, "w") as o, open(err, "w") as e:
        p = subprocess.Popen(args, stdout=o, stderr=e)
    start, super_at, samples, hwm = time.time(), None, [], 0
    while p.poll() is None:
        try:
            with open(f"/proc/{p.pid}/status") as f:
                status = f.read()
        except OSError:
            break
        now = time.time() - start
        rss = int(re.search(r"VmRSS:\s+(\d+)", status).group(1))
        hwm = int(re.search(r"VmHWM:\s+(\d+)", status).group(1))
        samples.append((now, rss))
        if super_at is None and len(samples) % 50 == 0:
            with open(out) as f:
                if re.search(r"^t=\S+ judge 4 ", f.read(), re.M):
                    super_at = now
        if super_at is not None and now > super_at + 10:
            p.terminate()
            break
        time.sleep(0.002)
    p.wait()
    if super_at is None:
        print(f"played_peak: stage {stage} ended before its first super slash (see {err})", file=sys.stderr)
        sys.exit(2)
    reached = next(t for t, r in samples if r >= hwm - 1024) if samples else 0
    with open(err) as f:
        missed = len(re.findall(r'a frame goes without "fx/', f.read()))
    return super_at, hwm / 1024, reached, missed


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    stages = [int(s) for s in sys.argv[2:]] or [5, 21]
    game = os.path.join(build, "vorazavivo")
    if not os.access(game, os.X_OK):
        print(f"played_peak: {game} is missing; build the target vorazavivo", file=sys.stderr)
        sys.exit(2)
    if "DISPLAY" not in os.environ:
        # Under a server of its own, the script and all.
        if not shutil.which("xvfb-run"):
            print("played_peak: xvfb-run is missing (Debian package xvfb)", file=sys.stderr)
            sys.exit(2)
        sys.exit(subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", sys.executable] + sys.argv))
    work = tempfile.mkdtemp()
    status = 0
    try:
        print(f"{'stage':>5} {'super slash s':>14} {'peak MiB':>9} {'peak at s':>10} {'frames without fx':>18}")
        for stage in stages:
            super_at, peak, reached, missed = play(game, stage, work)
            over = peak > BUDGET_MIB or missed > 0
            status = 1 if over else status
            print(f"{stage:>5} {super_at:>14.1f} {peak:>9.1f} {reached:>10.2f} {missed:>18}{'  OVER' if over else ''}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main()

# Player 2's strike in the duel: the same draw a fifth higher, so the two
# players tell their own taps apart.
tone air.wav synth 0.26 whitenoise gain -8 highpass 600 bandpass 1700 1.4q fade q 0.01 0.26 0.16
tone ring.wav synth 0.45 sine 1320/990 fade l 0.002 0.45 0.4 gain -12
sx -m air.wav ring.wav mix.wav reverb 30 50 40
finish mix.wav -3

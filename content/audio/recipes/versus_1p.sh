# Player 1's strike in the duel: a low ring of steel drawn fast.
tone air.wav synth 0.26 whitenoise gain -8 highpass 400 bandpass 1100 1.4q fade q 0.01 0.26 0.16
tone ring.wav synth 0.45 sine 880/660 fade l 0.002 0.45 0.4 gain -12
sx -m air.wav ring.wav mix.wav reverb 30 50 40
finish mix.wav -3

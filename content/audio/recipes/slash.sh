# The hero's slash: a quick rising whoosh of air with a thin edge of steel.
tone air.wav synth 0.30 whitenoise gain -6 highpass 500 bandpass 1500 1.6q \
  bend 0.02,1400,0.2 lowpass 7000 fade q 0.05 0.30 0.18
tone edge.wav synth 0.22 sine 2800/5600 fade l 0.01 0.22 0.2 gain -16
sx -m air.wav edge.wav mix.wav
finish mix.wav -2

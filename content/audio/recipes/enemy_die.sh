# An enemy cut down: a short cry whose pitch falls away, warbling in the
# throat. Played first of an enemy's two death sounds.
# The sawtooth sweep is written with "-": sox renders "/" sweeps of anything
# but a sine as a flat line.
tone cry.wav synth 0.42 sawtooth 760-250 synth 0.42 sine amod 26 0 0 gain -6 \
  bandpass 1100 0.9q lowpass 3200 fade h 0.012 0.42 0.22
tone breath.wav synth 0.3 pinknoise gain -6 bandpass 1500 1q fade h 0.01 0.3 0.25 gain -12
sx -m cry.wav breath.wav mix.wav
finish mix.wav -4

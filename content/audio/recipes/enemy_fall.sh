# An enemy's body dropping from its screen: a short fall of air, then the
# thump on the floor. Played 0.05 s after enemy_die.
tone fall.wav synth 0.2 pinknoise lowpass 1400 fade t 0.16 0.2 0.03 gain -10
tone thump.wav synth 0.3 sine 72/36 fade q 0.002 0.3 0.27 gain -1 pad 0.19
tone dust.wav synth 0.12 brownnoise lowpass 300 fade t 0.001 0.12 0.11 gain -3 pad 0.19
sx -m fall.wav thump.wav dust.wav mix.wav overdrive 5 20
finish mix.wav -3

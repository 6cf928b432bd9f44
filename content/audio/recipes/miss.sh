# A slash that missed: a dull stamp of wood on paper, falling in pitch.
tone stamp.wav synth 0.18 sine 300/120 fade q 0.001 0.18 0.16 gain -4
tone paper.wav synth 0.06 brownnoise lowpass 1200 fade t 0.001 0.06 0.055 gain -6
sx -m stamp.wav paper.wav mix.wav
finish mix.wav -4

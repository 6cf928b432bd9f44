# A warning: a two-tone alarm blip, high then low.
tone hi.wav synth 0.15 square 988 gain -6 lowpass 3500 fade t 0.003 0.15 0.02
tone gap.wav trim 0 0.02
tone lo.wav synth 0.17 square 740 gain -6 lowpass 3500 fade t 0.003 0.17 0.04
sx hi.wav gap.wav lo.wav mix.wav
finish mix.wav -9

# One step of the gold counter rolling up: a tiny metallic tick.
tone tick.wav synth 0.035 sine 3100 fade l 0.0005 0.035 0.033 gain -2
tone grit.wav synth 0.012 whitenoise gain -6 highpass 5000 fade t 0 0.012 0.011 gain -14
sx -m tick.wav grit.wav mix.wav
finish mix.wav -9

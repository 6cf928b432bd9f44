# The stage clock running low: a dry wooden tick.
tone wood.wav synth 0.05 sine 1150/900 fade l 0.0005 0.05 0.048 gain -3
tone knock.wav synth 0.015 whitenoise bandpass 2500 3q fade t 0 0.015 0.014 gain -6
sx -m wood.wav knock.wav mix.wav highpass 300
finish mix.wav -7

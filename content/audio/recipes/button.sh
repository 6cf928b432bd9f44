# A button press: a soft, short click.
tone body.wav synth 0.05 sine 1400/700 fade l 0.001 0.05 0.048 gain -3
tone tip.wav synth 0.008 whitenoise bandpass 3000 1q fade t 0 0.008 0.007 gain -10
sx -m body.wav tip.wav mix.wav lowpass 5000
finish mix.wav -8

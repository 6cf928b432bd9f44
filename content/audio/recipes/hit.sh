# The hero struck: a dull body thud with a short slap on top.
tone body.wav synth 0.32 sine 95/40 fade q 0.002 0.32 0.29 gain -2
tone mass.wav synth 0.14 brownnoise lowpass 380 fade t 0.001 0.14 0.13 gain -1
tone slap.wav synth 0.035 whitenoise bandpass 900 1q fade t 0.0005 0.035 0.033 gain -12
sx -m body.wav mass.wav slap.wav mix.wav overdrive 8 25 lowpass 2500
finish mix.wav -2

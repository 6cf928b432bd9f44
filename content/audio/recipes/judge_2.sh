# A good slash judged, streak step 2 of six: a bright two-note chime that
# climbs a whole tone with every step of the streak (741 Hz and its fifth).
tone low.wav synth 0.4 sine 741 fade l 0.002 0.4 0.38 gain -9
tone fifth.wav synth 0.4 sine 1111 fade l 0.002 0.4 0.38 gain -12
tone tap.wav synth 0.03 whitenoise bandpass 4000 2q fade t 0 0.03 0.028 gain -16
sx -m low.wav fifth.wav tap.wav mix.wav pad 0 0.1 reverb 25 50 30
finish mix.wav -5

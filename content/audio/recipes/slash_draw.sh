# The swipe taken: the blade leaves the sheath with a bright ring, over a
# short low thump that lands on the very frame of the swipe.
tone ring.wav synth 0.35 sine 3300/2900 fade l 0.001 0.35 0.33 gain -14
tone zing.wav synth 0.12 whitenoise gain -8 highpass 3500 fade t 0.001 0.12 0.11 gain -4
tone thump.wav synth 0.12 sine 140/60 fade q 0.001 0.12 0.11 gain -4
sx -m ring.wav zing.wav thump.wav mix.wav
finish mix.wav -4

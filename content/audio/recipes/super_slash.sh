# The super slash: a broader, deeper whoosh over a low boom, trailed by a
# shimmering pentatonic chord (E B E) that rings out.
tone air.wav synth 0.45 whitenoise gain -6 highpass 300 bandpass 1300 0.6q \
  bend 0.03,1700,0.3 fade q 0.08 0.45 0.3
tone boom.wav synth 0.5 sine 90/38 fade q 0.004 0.5 0.46 overdrive 6 gain -4
tone shine.wav synth 1.2 sine 1318.5 synth 1.2 sine mix 1975.5 synth 1.2 sine mix 2637 \
  tremolo 13 55 fade l 0.03 1.2 1.1 gain -8 pad 0.14
sx -m air.wav boom.wav shine.wav mix.wav pad 0 0.3 reverb 55 50 60 gain -1
finish mix.wav -1.5

# The experience panel's level-up: three quick rising koto-like plucks,
# D6, A6 and D7, the last one held with a bell over it.
tone n1.wav synth 0.12 pluck 1174.7 fade q 0.001 0.12 0.05 gain -6
tone n2.wav synth 0.12 pluck 1760 fade q 0.001 0.12 0.05 gain -6
tone n3.wav synth 0.7 pluck 2349.3 fade l 0.001 0.7 0.6 gain -6
tone bell.wav synth 0.7 sine 4698.6 fade l 0.002 0.7 0.65 gain -20
sx -m n3.wav bell.wav n3b.wav
sx n1.wav n2.wav n3b.wav mix.wav pad 0 0.25 reverb 40 60 40
finish mix.wav -5

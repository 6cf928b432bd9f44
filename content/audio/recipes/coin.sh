# A coin arriving at the gold counter: two bright chime notes, B6 then E7.
tone n1.wav synth 0.07 square 1975.5 gain -6 lowpass 5000 fade t 0.001 0.07 0.01 gain -8
tone n2.wav synth 0.42 square 2637 gain -6 lowpass 5500 fade l 0.001 0.42 0.41 gain -8
tone bell.wav synth 0.42 sine 5274 fade l 0.001 0.42 0.4 gain -18
sx -m n2.wav bell.wav n2b.wav
sx n1.wav n2b.wav mix.wav pad 0 0.2 reverb 30 60 30
finish mix.wav -5

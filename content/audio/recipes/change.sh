# A ninja swap or a continue: a smoke-bomb poof with a rising whoop.
tone puff.wav synth 0.55 pinknoise lowpass 1800 highpass 120 fade q 0.008 0.55 0.5 gain -2
tone whoop.wav synth 0.3 sine 300/950 fade h 0.02 0.3 0.2 gain -12
sx -m puff.wav whoop.wav mix.wav pad 0 0.25 reverb 40 50 50
finish mix.wav -4

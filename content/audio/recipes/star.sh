# A star of the stage-clear screen landing: a soft wooden knock under a
# bright A6-E7 shimmer that rings out.
tone knock.wav synth 0.09 sine 220 fade q 0.001 0.09 0.08 gain -4
tone hiss.wav synth 0.05 pinknoise highpass 3000 fade q 0.001 0.05 0.045 gain -20
tone a.wav synth 0.55 sine 1760 fade l 0.002 0.55 0.52 gain -10
tone e.wav synth 0.55 sine 2637 fade l 0.002 0.55 0.52 gain -13
tone top.wav synth 0.3 sine 5274 fade l 0.002 0.3 0.29 gain -22
sx -m knock.wav hiss.wav a.wav e.wav top.wav mix.wav pad 0 0.15 reverb 35 60 40
finish mix.wav -5

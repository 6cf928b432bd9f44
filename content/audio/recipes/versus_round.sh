# A round is announced: one deep taiko hit with a short wooden rattle.
tone drum.wav synth 0.7 sine 90/55 fade q 0.003 0.7 0.6 gain -2
tone skin.wav synth 0.08 pinknoise lowpass 900 fade q 0.001 0.08 0.07 gain -10
sx -m drum.wav skin.wav mix.wav reverb 40 50 60
finish mix.wav -3

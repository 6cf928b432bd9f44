# A pop-up opens over play: two wooden clacks (hyoshigi) and a soft temple bell on E6.
tone c1.wav synth 0.06 pinknoise bandpass 1800 3q fade l 0.001 0.06 0.055 gain 4
tone gap.wav trim 0 0.07
tone c2.wav synth 0.06 pinknoise bandpass 2200 3q fade l 0.001 0.06 0.055 gain 4
sx c1.wav gap.wav c2.wav clacks.wav
tone bell.wav synth 0.9 sine 1318.5 sine 1979 fade l 0.002 0.9 0.88 gain -14
tone bellpad.wav trim 0 0.1
sx bellpad.wav bell.wav bell2.wav
sx -m clacks.wav bell2.wav mix.wav pad 0 0.2 reverb 35 50 40
finish mix.wav -6

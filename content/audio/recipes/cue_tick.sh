# The screens standing in line: a soft, high wooden tick, quiet enough to
# sit under the music.
tone wood.wav synth 0.04 sine 1900/1500 fade l 0.0005 0.04 0.038 gain -6
sx wood.wav mix.wav highpass 600
finish mix.wav -16

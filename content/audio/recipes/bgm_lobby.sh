# Lobby music: unhurried koto on the Hirajoshi scale of A (A B C E F), a low
# string rocking under it and a faint drone, in a large room. 75 bpm in 3/4,
# eighth-note steps, eight bars -> 19.2 s loop.
STEP=17640
PERIOD=$(( STEP * 6 * 8 ))

track "$T/melody.wav" $STEP koto "
  E5 - - C5 B4 -    A4 - - - - .
  B4 C5 E5 - F5 E5  C5 - B4 - - .
  A4 B4 C5 - E5 -   F5 - E5 C5 B4 -
  C5 - B4 A4 F4 -   E4 - - - - ."

track "$T/harp.wav" $STEP koto "
  A3 - E4 - B4 -    F3 - C4 - A4 -
  A3 - E4 - B4 -    E3 - B3 - E4 -
  F3 - C4 - A4 -    A3 - E4 - C5 -
  F3 - C4 - E4 -    E3 - B3 - E4 -"

track "$T/bass.wav" $STEP bass "
  A2 - - - - -      F2 - - - - -
  A2 - - - - -      E2 - - - - -
  F2 - - - - -      A2 - - - - -
  F2 - - - - -      E2 - - - - -"

drone "$T/drone.wav" $PERIOD 4 A2 E3

layer "$T/melody.wav" -0.2 -2 -3
layer "$T/harp.wav" 0.35 -11 -6
layer "$T/bass.wav" 0 -9 -12
layer "$T/drone.wav" 0 -16 -8
mixdown "$T/mix.wav" 75
finish_loop "$T/mix.wav" $PERIOD

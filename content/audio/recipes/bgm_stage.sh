# Stage music: a driving In-scale koto tune on E over taiko and a low drone.
# 150 bpm, eighth-note steps, twelve bars of 4/4 -> 19.2 s loop.
STEP=8820
PERIOD=$(( STEP * 8 * 12 ))

track "$T/melody.wav" $STEP koto "
  E5 - B4 C5 A4 - B4 -     C5 B4 A4 F4 E4 - . .
  E4 F4 A4 B4 C5 - B4 A4   B4 - - - . . E5 F5
  E5 - B4 C5 A4 - B4 C5    E5 F5 E5 C5 B4 - A4 -
  F4 A4 B4 C5 B4 A4 F4 -   E4 - - - . . . .
  A5 - F5 E5 C5 E5 F5 -    E5 C5 B4 C5 E5 - . .
  A4 B4 C5 E5 F5 E5 C5 B4  A4 - F4 - E4 - . ."

track "$T/flute.wav" $STEP flute "
  . . . . . . . .          . . . . . . . .
  . . . . . . . .          . . . . . . . .
  . . . . . . . .          . . . . . . . .
  . . . . . . . .          . . . . . . . .
  A4 - - - - - - -         B4 - - - C5 - - -
  E5 - - - - - - -         B4 - - - - - . ."

track "$T/bass.wav" $STEP bass "
  E2 . E2 . B2 . E2 E3     E2 . E2 . B2 . E2 E3
  A2 . A2 . E3 . A2 A3     E2 . E2 . B2 . E2 B2
  E2 . E2 . B2 . E2 E3     E2 . E2 . B2 . E2 E3
  F2 . F2 . C3 . F2 F3     E2 . E2 . B2 . E2 B2
  A2 . A2 . E3 . A2 A3     A2 . A2 . E3 . A2 A3
  F2 . F2 . C3 . F2 F3     E2 . E2 . B2 . E2 B2"

drums "$T/taiko.wav" $STEP "
  D . K . D D K .   D . K K D . K D   D . K . D D K .   D K D K D D D D
  D . K . D D K .   D . K K D . K D   D . K . D D K .   D K D K D D D D
  D . K K D . K D   D . K K D . K D   D . K . D D K .   D . D . D K D D"

drums "$T/shime.wav" $STEP "
  . S . S . S . S   . S . S . S S S   . S . S . S . S   . S . S . S S S
  . S . S . S . S   . S . S . S S S   . S . S . S . S   . S . S . S S S
  S S . S S S . S   S S . S S S . S   S S . S S S . S   S S S S S S S S"

drone "$T/drone.wav" $PERIOD 6 E2 B2

layer "$T/melody.wav" -0.25 -3 -4
layer "$T/flute.wav" 0.35 -7 -6
layer "$T/bass.wav" 0.1 -5 -16
layer "$T/taiko.wav" 0 -1 -12
layer "$T/shime.wav" 0.4 -11 -16
layer "$T/drone.wav" 0 -13 -10
mixdown "$T/mix.wav" 55
finish_loop "$T/mix.wav" $PERIOD

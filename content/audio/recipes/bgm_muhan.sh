# Infinite-mode music: faster and darker than the stage tune. In scale on D
# (D Eb G A Bb), a pounding octave ostinato, taiko on nearly every eighth and
# a drone with a rubbing minor ninth. 187.5 bpm, eighth-note steps, sixteen
# bars of 4/4 -> 20.48 s loop.
STEP=7056
PERIOD=$(( STEP * 8 * 16 ))

track "$T/melody.wav" $STEP koto "
  D5 - - Eb5 D5 - A4 -      Bb4 A4 G4 - A4 - - -
  D5 - - Eb5 D5 - A4 Bb4    A4 G4 Eb4 - D4 - - -
  G4 A4 Bb4 D5 Eb5 - D5 -   Bb4 - A4 - G4 A4 Bb4 -
  A4 Bb4 D5 Eb5 G5 - Eb5 D5 Eb5 - D5 - - - . .
  G5 - A5 G5 Eb5 - D5 -     Eb5 D5 Bb4 A4 Bb4 - - -
  G4 A4 Bb4 A4 G4 Eb4 D4 Eb4 D4 - - - A4 - Bb4 -
  D5 Eb5 D5 Bb4 A4 Bb4 A4 G4 Eb4 - G4 A4 Bb4 A4 G4 -
  D5 - Eb5 - G5 - A5 -      Bb5 A5 G5 Eb5 D5 - . ."

track "$T/flute.wav" $STEP flute "
  . . . . . . . .   . . . . . . . .   . . . . . . . .   . . . . . . . .
  . . . . . . . .   . . . . . . . .   . . . . . . . .   . . . . . . . .
  Eb5 - - - - - - - D5 - - - - - - -  Bb4 - - - - - - - A4 - - - - - . .
  . . . . . . . .   . . . . . . . .   . . . . . . . .   . . . . . . . ."

track "$T/bass.wav" $STEP bass "
  D2 D2 D3 D2 Eb3 D2 A2 D2   D2 D2 D3 D2 Eb3 D2 A2 D2
  D2 D2 D3 D2 Eb3 D2 A2 D2   D2 D2 D3 D2 Eb3 D2 A2 D2
  D2 D2 D3 D2 Eb3 D2 A2 D2   D2 D2 D3 D2 Eb3 D2 A2 D2
  D2 D2 D3 D2 Eb3 D2 A2 D2   D2 D2 D3 D2 Eb3 D2 A2 D2
  Eb2 Eb2 Eb3 Eb2 Bb2 Eb2 D3 Eb2   Eb2 Eb2 Eb3 Eb2 Bb2 Eb2 D3 Eb2
  D2 D2 D3 D2 Eb3 D2 A2 D2   D2 D2 D3 D2 Eb3 D2 A2 D2
  G2 G2 G3 G2 A2 G2 D3 G2    G2 G2 G3 G2 A2 G2 D3 G2
  D2 D2 D3 D2 Eb3 D2 A2 D2   D2 D2 D3 D2 A2 A2 Bb2 A2"

drums "$T/taiko.wav" $STEP "
  D K D K D . D K   D K K D D K D D   D K D K D . D K   D D D D D D D D
  D K D K D . D K   D K K D D K D D   D K D K D . D K   D D K D D K D D
  D K D K D . D K   D K K D D K D D   D K D K D . D K   D D D D D D D D
  D K D K D . D K   D K K D D K D D   D K D K D K D K   D D D D D D K K"

drums "$T/shime.wav" $STEP "
  S S S S S S S S   S S S S S S S S   S S S S S S S S   S S S S S S S S
  S S S S S S S S   S S S S S S S S   S S S S S S S S   S S S S S S S S
  S S S S S S S S   S S S S S S S S   S S S S S S S S   S S S S S S S S
  S S S S S S S S   S S S S S S S S   S S S S S S S S   S S S S S S S S"

drone "$T/drone.wav" $PERIOD 16 D2 A2 Eb3

layer "$T/melody.wav" -0.3 -3 -5
layer "$T/flute.wav" 0.4 -8 -6
layer "$T/bass.wav" 0.15 -4 -18
layer "$T/taiko.wav" 0 -1 -14
layer "$T/shime.wav" 0.45 -12 -18
layer "$T/drone.wav" 0 -12 -10
mixdown "$T/mix.wav" 45
finish_loop "$T/mix.wav" $PERIOD

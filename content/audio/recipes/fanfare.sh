# Stage clear: a short rising koto flourish on the bright Yo scale (D E G A B)
# that lands on a ringing chord, with taiko under the first and last beats.
STEP=4851
track lead.wav $STEP koto "D5 E5 G5 A5 - - G5 A5 - D6 - - - - - - - - - -"
track chord1.wav $STEP koto ". . . . . . . . . D5 - - - - - - - - - -"
track chord2.wav $STEP koto ". . . . . . . . . A5 - - - - - - - - - -"
track low.wav $STEP bass "D3 - - - - - - - - D2 - - - - - - - - - -"
drums taiko.wav $STEP "D . . D . . . . . D . . . . . . . . . ."
sx -m -v 0.4 lead.wav -v 0.25 chord1.wav -v 0.25 chord2.wav -v 0.3 low.wav -v 0.4 taiko.wav \
  mix.wav gain -3 pad 0 0.5 reverb 50 40 70
finish mix.wav -2

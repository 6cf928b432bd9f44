# Stage failed or time up: a short downward In-scale phrase, koto doubled by
# a soft flute, sinking onto a low E.
STEP=6174
track lead.wav $STEP koto "C5 - B4 - A4 - F4 - - - E4 - - - -"
track breath.wav $STEP flute "C5 - B4 - A4 - F4 - - - E4 - - . ."
track low.wav $STEP bass ". . . . . . . . . . E2 - - - -"
sx -m -v 1 lead.wav -v 0.5 breath.wav -v 0.6 low.wav mix.wav gain -6 pad 0 0.4 reverb 45 50 60
finish mix.wav -3

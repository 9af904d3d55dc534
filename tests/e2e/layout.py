"""Where the stored window definition puts things, in client coordinates."""

BUTTON1 = (56, 208, 177, 25)
BUTTON2 = (56, 264, 177, 25)
CHIUDI = (160, 320, 71, 22)
PICTURE = (296, 16, 177, 289)
EMPTY_SPOT = (260, 100)  # bare background: no control covers it

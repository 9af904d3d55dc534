"""The texts and captions the game shows, as read through accessibility:
the comparison symbols on the screen (">", "<", "=") reach a screen reader
in words."""

TITLE = "trambello"
WINDOW_CAPTION = "TRAMBELLO"
ENTRY_CAPTION = "Proponi un numero"
PROMPT = "Scrivi il numero :"
EQUAL = "OK, il numero segreto è uguale a {}"
CHANGED = "Numero segreto cambiato, ora puoi riprovare"
GREATER = " Il numero segreto è maggiore di {}"
SMALLER = "Il numero segreto è minore di {}"
NOT_AN_INTEGER = "'{}' is not a valid integer value."

#pragma once

class SecretNumber;
class TurnUi;

// One guess: ask for a number, say how it compares with the secret (drawing
// a new secret after a right guess), beep, and step the background colour.
// Text that is not an integer ends the turn with EConvertError before
// anything is shown, sounded or changed.
void PlayGuessTurn(SecretNumber& secret, TurnUi& ui);

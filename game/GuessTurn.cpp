/*
 * Takes one entry through conversion, comparison with the secret, and the closing beep and colour
 * step, with all input and output going through the caller's TurnUi.
 */
#include "GuessTurn.h"

#include "ColorCycle.h"
#include "PlayerTexts.h"
#include "SecretNumber.h"
#include "SysUtils.h"
#include "TurnUi.h"

#include <cstdint>
#include <string>

namespace {

void ShowComparison(SecretNumber& secret, TurnUi& ui, std::int32_t guess)
{
    using namespace PlayerTexts;
    const std::int32_t numero = secret.NumeroSegreto();
    if (guess < numero) {
        ui.ShowMessage(kSecretIsGreater + IntToStr(guess));
    } else if (guess > numero) {
        ui.ShowMessage(kSecretIsLess + IntToStr(guess));
    } else {
        ui.ShowMessage(kGuessed + IntToStr(numero));
        // Nothing compares the new draw with the old secret, so the same number can come up again.
        secret.DrawSecret();
        ui.ShowMessage(kSecretChanged);
    }
}

} // namespace

void PlayGuessTurn(SecretNumber& secret, TurnUi& ui)
{
    std::string entry = PlayerTexts::kInitialEntry;
    // A cancelled entry keeps "0", and the turn goes on with it.
    ui.InputQuery(PlayerTexts::kEntryTitle, PlayerTexts::kEntryPrompt, entry);
    const std::int32_t guess = StrToInt(entry);
    ShowComparison(secret, ui, guess);
    ui.MessageBeep(MB_OK);
    // Reached after wrong guesses as well as right ones.
    ui.SetColor(NextColor(ui.Color()));
}

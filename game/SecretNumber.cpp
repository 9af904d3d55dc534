/*
 * Replaces the secret with the generator's next number below kDrawBound.
 */
#include "SecretNumber.h"

void SecretNumber::DrawSecret()
{
    numeroSegreto_ = static_cast<std::int32_t>(randomSource_.NextBelow(kDrawBound));
}

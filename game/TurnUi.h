#pragma once

#include "Colors.h"

#include <string>

// What a guess turn needs from the user interface. The real window provides
// it; tests pass a scripted one.
class TurnUi {
public:
    virtual ~TurnUi() = default;

    // Modal text entry. On OK replaces `value` with the typed text and returns
    // true; otherwise leaves `value` as it was and returns false.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) = 0;
    // Modal information message; returns when the player dismisses it.
    virtual void ShowMessage(const std::string& text) = 0;
    // Sounds the desktop's bell, which is one sound whatever `type` says;
    // does not wait for it to end.
    virtual void MessageBeep(unsigned type) = 0;
    virtual TColor Color() const = 0;
    virtual void SetColor(TColor color) = 0;

protected:
    TurnUi() = default;
    TurnUi(const TurnUi&) = default;
    TurnUi& operator=(const TurnUi&) = default;
};

inline constexpr unsigned MB_OK = 0;

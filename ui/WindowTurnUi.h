#pragma once

#include "TurnUi.h"

class TForm;

// What the guess turn asks of the program: the entry dialog, the message box
// (read aloud with its comparison symbols in words), the desktop's bell, and
// the colour of the window the turn is played on.
class WindowTurnUi : public TurnUi {
public:
    explicit WindowTurnUi(TForm& window) : window_(window) {}

    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    void ShowMessage(const std::string& text) override;
    void MessageBeep(unsigned type) override;
    TColor Color() const override;
    void SetColor(TColor color) override;

private:
    TForm& window_;
};

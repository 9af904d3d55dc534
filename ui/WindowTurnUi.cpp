#include "WindowTurnUi.h"

#include "desktop/MessageBeep.h"
#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"
#include "forms/TForm.h"
#include "SpokenSymbols.h"

#include <QString>

// The turn's texts are UTF-8 std::string, the dialogs' QString. Inside the
// class its own members hide the platform's functions of the same names,
// hence the "::".

bool WindowTurnUi::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    QString text = QString::fromStdString(value);
    if (!::InputQuery(QString::fromStdString(caption), QString::fromStdString(prompt), text))
        return false;
    value = text.toStdString();
    return true;
}

void WindowTurnUi::ShowMessage(const std::string& text)
{
    ::ShowMessage(QString::fromStdString(text), QString::fromStdString(SpokenSymbols(text)));
}

void WindowTurnUi::MessageBeep(unsigned type)
{
    ::MessageBeep(type);
}

TColor WindowTurnUi::Color() const
{
    return window_.Color();
}

void WindowTurnUi::SetColor(TColor color)
{
    window_.SetColor(color);
}

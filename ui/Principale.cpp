/*
 * Builds the game's window from a stored form definition and answers its three clicks.
 * Construction reads the definition, then looks up the resulting controls by name to fill the
 * public pointers, and only then uses those pointers to set accessible names. Two of the handlers
 * share one SecretNumber: the first draws the secret, the second plays a turn against it.
 */
#include "Principale.h"

#include "controls/ReadErrors.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"
#include "forms/FormReader.h"
#include "GuessTurn.h"
#include "PlayerTexts.h"
#include "SpokenSymbols.h"
#include "WindowTurnUi.h"

TForm1* Form1 = nullptr;

namespace {

// Finds the control a field stands for; a definition without it cannot run.
template <class Control>
void Bind(TForm& form, Control*& field, const char* name)
{
    // Only direct children of the surface are searched. The result is null for a missing name and
    // also for a control of another class, so both end in the exception below.
    field = form.Surface().template findChild<Control*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!field)
        throw EReadError(std::string("Field ") + name + " does not have a control");
}

} // namespace

TForm1::TForm1(TForm1*& reference)
{
    reference = this;
    ReadForm(*this, QStringLiteral("TForm1"), QStringLiteral("ui/TFORM1"),
             {
                 {QStringLiteral("Button1Click"), [this](QObject* sender) { Button1Click(sender); }},
                 {QStringLiteral("Button2Click"), [this](QObject* sender) { Button2Click(sender); }},
                 {QStringLiteral("SpeedButton1Click"), [this](QObject* sender) { SpeedButton1Click(sender); }},
             });
    // Once this returns without throwing, the pointers are non-null and can be used below
    // unchecked.
    BindFields();
    Image1->setAccessibleName(QString::fromUtf8(PlayerTexts::kPictureName));
    // The legend's symbols are read as the words they stand for.
    for (TLabel* symbol : {Label1, Label2, Label3})
        symbol->setAccessibleName(QString::fromStdString(SpokenSymbols(symbol->Caption().toStdString())));
}

void TForm1::BindFields()
{
    Bind(*this, Button1, "Button1");
    Bind(*this, Button2, "Button2");
    Bind(*this, Image1, "Image1");
    Bind(*this, SpeedButton1, "SpeedButton1");
    Bind(*this, Label1, "Label1");
    Bind(*this, Label2, "Label2");
    Bind(*this, Label3, "Label3");
    Bind(*this, Label4, "Label4");
    Bind(*this, Label5, "Label5");
    Bind(*this, Label6, "Label6");
    Bind(*this, Label7, "Label7");
}

void TForm1::Button1Click(QObject*)
{
    secret_.DrawSecret();
}

void TForm1::Button2Click(QObject*)
{
    // The adapter lasts for one turn and holds just a reference to the window; the secret stays in
    // the form between clicks.
    WindowTurnUi ui(*this);
    PlayGuessTurn(secret_, ui);
}

void TForm1::SpeedButton1Click(QObject*)
{
    close();
}

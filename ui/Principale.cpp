#include "Principale.h"

#include "controls/ReadErrors.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"
#include "desktop/MessageBeep.h"
#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"
#include "forms/FormReader.h"
#include "GuessTurn.h"
#include "SpokenSymbols.h"

TForm1* Form1 = nullptr;

namespace {

// Finds the control a field stands for; a definition without it cannot run.
template <class Control>
void Bind(TForm& form, Control*& field, const char* name)
{
    field = form.Surface().template findChild<Control*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!field)
        throw EReadError(std::string("Field ") + name + " does not have a control");
}

// The platform's dialogs and bell for the turn, whose texts are UTF-8
// std::string where the dialogs take QString. TForm1's own members of the
// platform's names hide these functions inside the class.
bool AskForText(const std::string& caption, const std::string& prompt, std::string& value)
{
    QString text = QString::fromStdString(value);
    if (!InputQuery(QString::fromStdString(caption), QString::fromStdString(prompt), text))
        return false;
    value = text.toStdString();
    return true;
}

// Assistive technology reads the comparison symbols in words.
void ShowText(const std::string& text)
{
    ShowMessage(QString::fromStdString(text), QString::fromStdString(SpokenSymbols(text)));
}

void SoundBell(unsigned type)
{
    MessageBeep(type);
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
    BindFields();
    Image1->setAccessibleName(QStringLiteral("Disegno di una bambina"));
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
    PlayGuessTurn(secret_, *this);
}

void TForm1::SpeedButton1Click(QObject*)
{
    close();
}

bool TForm1::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    return AskForText(caption, prompt, value);
}

void TForm1::ShowMessage(const std::string& text)
{
    ShowText(text);
}

void TForm1::MessageBeep(unsigned type)
{
    SoundBell(type);
}

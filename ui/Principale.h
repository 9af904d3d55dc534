#pragma once

#include "forms/TForm.h"
#include "SecretNumber.h"

class QObject;
class TButton;
class TImage;
class TLabel;
class TSpeedButton;

// The game's window, built from its stored definition TFORM1: its controls
// and the handlers their clicks run. The guess turn reaches the player
// through a WindowTurnUi of it.
class TForm1 : public TForm {
    Q_OBJECT
public:
    // Points `reference` at the window before the definition is read, so the
    // program's handle on it is valid while it is being built.
    explicit TForm1(TForm1*& reference);

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TImage* Image1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);

    const SecretNumber& Secret() const { return secret_; }

private:
    void BindFields();

    SecretNumber secret_;
};

// The program's main window, once created.
extern TForm1* Form1;

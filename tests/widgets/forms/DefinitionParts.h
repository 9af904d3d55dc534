#pragma once

// The parts of a small stored definition written in a test: a control, a
// form named Form1 holding controls, and a read control found by its name.

#include "controls/TControl.h"
#include "forms/TForm.h"

#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>
#include <string>

inline QJsonObject Control(const char* className, const char* name, const QJsonObject& properties = {})
{
    return {{"class", className}, {"name", name}, {"properties", properties}};
}

// A form named Form1 of class TTest holding `controls`.
inline QJsonObject Definition(const QJsonArray& controls, const QJsonObject& properties = {})
{
    return {{"class", "TTest"}, {"name", "Form1"}, {"properties", properties}, {"controls", controls}};
}

inline TControl& Named(TForm& form, const char* name)
{
    for (TControl* control : form.Controls())
        if (control->Widget().objectName() == QLatin1String(name))
            return *control;
    throw std::runtime_error(std::string("no control ") + name);
}

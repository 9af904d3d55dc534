#pragma once

#include <QString>

// The program's title: the caption of every message box and error report.
// The application object sets it once at start-up.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

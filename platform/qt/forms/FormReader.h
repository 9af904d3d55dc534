#pragma once

#include "controls/NotifyEvent.h"

#include <QJsonObject>
#include <QString>

class TForm;

// Builds `form` from the definition stored in the resource `resourceName`:
// checks it describes `formClass`, sets the form's properties, creates the
// controls in the stored order with their properties and binds their events
// to `handlers` by name. Any fault in the definition throws (EResNotFound,
// EClassNotFound, EReadError) before the form is shown.
void ReadForm(TForm& form, const QString& formClass, const QString& resourceName,
              const HandlerTable& handlers);

// The same from a definition already parsed.
void BuildForm(TForm& form, const QString& formClass, const QJsonObject& definition,
               const HandlerTable& handlers);

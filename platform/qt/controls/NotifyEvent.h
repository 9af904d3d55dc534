#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QObject;

// An event handler of the form, called with the control it is about.
using TNotifyEvent = std::function<void(QObject* sender)>;

// The form's event handlers by the names a definition binds them with.
using HandlerTable = QHash<QString, TNotifyEvent>;

#pragma once

#include <QString>

#include <exception>

// The message an error carries for the player.
QString ErrorMessage(const std::exception& error);

// The text of the report of an error raised by a user action: the message,
// with a "." added when it ends in a character above "." (a letter or a
// digit, but not ".", a space or ")").
QString ErrorReportText(const QString& message);

// The text of the report of a failure before the window is running:
// "Exception <class> in module <file> at <address>.\n<message>[.]".
QString StartupFailureText(const std::exception& error);

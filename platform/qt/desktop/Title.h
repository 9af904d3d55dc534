#pragma once

#include <QString>

// The application title from the executable's path: the file name up to its
// first ".", with every character after the first in lower case
// ("/opt/GUESS.EXE" gives "Guess"), at most 255 characters.
QString TitleFromExecutable(const QString& path);

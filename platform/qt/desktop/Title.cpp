#include "desktop/Title.h"

namespace {
constexpr int kMaxTitleLength = 255;
}

QString TitleFromExecutable(const QString& path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    name.truncate(kMaxTitleLength);
    if (name.isEmpty())
        return name;
    // The first character is a whole code point, a surrogate pair included.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

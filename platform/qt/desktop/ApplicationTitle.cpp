/*
 * Keeps one process-wide string behind a getter and setter, empty until set.
 */
#include "desktop/ApplicationTitle.h"

namespace {

QString& StoredTitle()
{
    static QString title;
    return title;
}

} // namespace

QString ApplicationTitle()
{
    return StoredTitle();
}

void SetApplicationTitle(const QString& title)
{
    StoredTitle() = title;
}

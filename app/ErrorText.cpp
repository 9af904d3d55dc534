#include "ErrorText.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdint>

namespace {

struct RaisePlace {
    QString module;
    std::uintptr_t offset = 0;
};

// The module that raised the error and the address relative to its base.
RaisePlace PlaceOf(const std::exception& error)
{
    RaisePlace place{QFileInfo(QCoreApplication::applicationFilePath()).fileName(), 0};
    const auto* own = dynamic_cast<const Exception*>(&error);
    Dl_info info{};
    if (own && own->RaiseAddress() && dladdr(own->RaiseAddress(), &info) && info.dli_fname) {
        place.module = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
        place.offset = reinterpret_cast<std::uintptr_t>(own->RaiseAddress()) -
                       reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    return place;
}

const char* ClassNameOf(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own ? own->ClassName() : "Exception";
}

} // namespace

// The program's own errors keep their whole message, NULs that the player
// pasted included; what() would stop at the first one.
QString ErrorMessage(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return QString::fromUtf8(own->Message().data(), static_cast<qsizetype>(own->Message().size()));
    return QString::fromUtf8(error.what());
}

QString ErrorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString StartupFailureText(const std::exception& error)
{
    const RaisePlace place = PlaceOf(error);
    const QString message = ErrorMessage(error);
    const QString period = !message.isEmpty() && !message.endsWith(QLatin1Char('.')) ? QStringLiteral(".")
                                                                                      : QString();
    // Built piece by piece: the message is data and never a format.
    return QStringLiteral("Exception ") + QString::fromLatin1(ClassNameOf(error)) +
           QStringLiteral(" in module ") + place.module + QStringLiteral(" at ") +
           QStringLiteral("%1").arg(static_cast<qulonglong>(place.offset), 8, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral(".\n") + message + period;
}

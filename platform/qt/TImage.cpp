/*
 * Loads a picture from the program's resources when its property is set and draws it unscaled at
 * each paint.
 */
#include "TImage.h"

#include "PropertyValues.h"
#include "ReadErrors.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TGraphicControl(parent, clBtnFace, true)
{
}

// The picture is a resource of the program, named by the definition.
void TImage::SetProperty(const QString& name, const QJsonValue& value)
{
    if (name != QLatin1String("Picture")) {
        TGraphicControl::SetProperty(name, value);
        return;
    }
    const QString resource = PropertyValues::ReadString(value);
    // The prefix is tested first, so a path outside the resources is refused without being opened.
    if (!resource.startsWith(QLatin1String(":/")) || !picture_.load(resource))
        throw EReadError("Picture " + resource.toStdString() + " cannot be loaded");
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

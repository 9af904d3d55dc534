#include "controls/TImage.h"

#include "controls/ReadErrors.h"
#include "desktop/DibImage.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TGraphicControl(parent, clBtnFace, true)
{
}

// Only the program's own resources: the definition names no outside file.
void TImage::SetPicture(const QString& resource)
{
    picture_ = resource.startsWith(QLatin1String(":/")) ? ReadDibResource(resource) : QImage();
    if (picture_.isNull())
        throw EReadError("Picture " + resource.toStdString() + " cannot be loaded");
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

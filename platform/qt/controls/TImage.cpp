#include "controls/TImage.h"

#include "controls/ReadErrors.h"
#include "controls/StoredClasses.h"
#include "desktop/DibImage.h"

#include <QPainter>

namespace {

// What a definition may set on a picture beyond what every control has.
const StoredClass<TImage> kStoredClass(QAccessible::Graphic, {
    {"Picture", ControlProperty::String{OwnSetter(&TImage::SetPicture)}},
});

} // namespace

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

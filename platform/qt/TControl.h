#pragma once

#include "Colors.h"
#include "TFont.h"

#include <QJsonValue>
#include <QString>

#include <functional>

class QObject;
class QWidget;

using TNotifyEvent = std::function<void(QObject* sender)>;

// What every control of a window definition shares, whatever Qt widget
// draws it: place and size, caption, font, colour and click event.
class TControl {
public:
    virtual ~TControl() = default;

    virtual QWidget& Widget() = 0;

    // Sets one stored property; throws EReadError for one the class lacks.
    virtual void SetProperty(const QString& name, const QJsonValue& value);
    // Called once every stored property is set.
    virtual void Loaded();

    TColor Color() const { return color_; }
    // An own colour: the control stops following its window's.
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    // The owning window's colour changed: follow it if ParentColor is set.
    void ParentColorChanged(TColor color);

    const TFont& Font() const { return font_; }
    const QString& Caption() const { return caption_; }

    // Scales place, size and font by m/d, as for a denser screen.
    void ScaleBy(int m, int d);

    TNotifyEvent OnClick;

protected:
    TControl(TColor color, bool parentColor) : color_(color), parentColor_(parentColor) {}
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // Hooks for the classes that show a caption or font.
    virtual bool HasCaption() const { return false; }
    virtual void FontChanged();
    virtual void CaptionChanged() {}
    virtual void ColorChanged();

    // Runs the click handler, if any, reporting what it throws.
    void Click();

private:
    void ApplyColor(TColor color);

    TColor color_;
    bool parentColor_;
    TFont font_;
    QString caption_;
};

#pragma once

#include "Colors.h"
#include "controls/NotifyEvent.h"
#include "controls/TFont.h"

#include <QString>

class QWidget;

// What every control of a window definition shares, whatever Qt widget
// draws it: place and size, caption, font, colour, tab order and click event.
class TControl {
public:
    virtual ~TControl() = default;

    virtual QWidget& Widget() = 0;
    // Whether the control has a window of its own, which the keyboard may
    // visit: such controls stack above the window-less ones and take the
    // focus in their tab order.
    virtual bool TakesFocus() const = 0;

    // The stored font, caption and tab order; the window's reader sets them
    // before Loaded(), which shows font and caption.
    void SetFont(const TFont& font) { font_ = font; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    // Called once every stored property is set.
    virtual void Loaded();

    TColor Color() const { return color_; }
    // An own colour: the control stops following its window's.
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor) { parentColor_ = parentColor; }
    // The owning window's colour changed: follow it if ParentColor is set.
    void ParentColorChanged(TColor color);

    const TFont& Font() const { return font_; }
    const QString& Caption() const { return caption_; }
    int TabOrder() const { return tabOrder_; }

    // Scales place, size and font by m/d, as for a denser screen.
    void ScaleBy(int m, int d);

    // Runs the click handler, if any, as the player's click does, reporting
    // what it throws.
    void PerformClick();

    TNotifyEvent OnClick;

protected:
    TControl(TColor color, bool parentColor) : color_(color), parentColor_(parentColor) {}
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // Hooks for the classes that show a caption or font.
    virtual void FontChanged();
    virtual void CaptionChanged() {}
    virtual void ColorChanged();

private:
    void ApplyColor(TColor color);

    TColor color_;
    bool parentColor_;
    TFont font_;
    QString caption_;
    int tabOrder_ = -1;
};

#pragma once

#include "Colors.h"
#include "controls/TControl.h"
#include "controls/TFont.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class FormSurface;
class QScrollArea;

// A top-level window built from a stored definition. It owns its controls
// (as children of its scrolling client surface), keeps the colour they
// follow, applies the density scaling, and places itself at its designed
// outer bounds, frame included.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The stored properties, set by the reader before Loaded().
    void SetDesignedBounds(const QRect& bounds) { designedBounds_ = bounds; }
    void SetDesignedState(Qt::WindowState state) { designedState_ = state; }
    void SetFont(const TFont& font) { font_ = font; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    void SetTextHeight(int textHeight) { textHeight_ = textHeight; }
    // Scroll bars when the window is smaller than its controls reach.
    void SetAutoScroll(bool autoScroll);
    // Which of the system menu, minimise and maximise boxes the frame offers.
    void SetBorderIcons(Qt::WindowFlags icons);

    // The surface new controls are created on, and the registration of one.
    QWidget& Surface();
    void AddControl(TControl& control);
    // Called once every control is read: stacking, tab order, scaling, colours.
    // The scaling is done by the first call only.
    void Loaded();

    TColor Color() const { return color_; }
    // A different colour repaints the window and passes to the controls that
    // follow it; the same colour does nothing at all.
    void SetColor(TColor color);

    const std::vector<TControl*>& Controls() const { return controls_; }
    const TFont& Font() const { return font_; }
    QRect DesignedBounds() const { return designedBounds_; }
    Qt::WindowState DesignedState() const { return designedState_; }
    QScrollArea& ScrollArea() { return *scrollArea_; }
    // Shows the window at its designed place and outer size, in `state`.
    void ShowDesigned(Qt::WindowState state);

    static constexpr int kScrollLineStep = 8;

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What the density scaling measures: the screen's density in dots per
    // inch and the text height of a font.
    struct ScreenMeasure {
        std::function<int(const QWidget& window)> density;
        std::function<int(const TFont& font)> textHeight;
    };
    static ScreenMeasure RealScreen();
    // Lets the scaling tests measure a screen of their own.
    friend class TFormScreenForTests;

    void ApplyScaling();
    void ApplyWindowFlags();
    void ArrangeTabOrderAndStacking();
    void UpdateScrollExtent();
    void ScrollFocusIntoView(QWidget* focused);
    void FitOuterSizeToFrame();

    QMetaObject::Connection focusWatch_;
    FormSurface* surface_;
    QScrollArea* scrollArea_;
    std::vector<TControl*> controls_;
    std::vector<TControl*> focusTakers_; // in creation order
    TColor color_ = clBtnFace;
    TFont font_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    QRect designedBounds_{0, 0, 320, 240};
    Qt::WindowState designedState_ = Qt::WindowNoState;
    Qt::WindowFlags borderIcons_ = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowMaximizeButtonHint;
    bool frameFitted_ = false;
    ScreenMeasure screen_ = RealScreen();
    bool scaled_ = false;
};

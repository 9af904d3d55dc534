/*
 * Runs a window made from a definition: a surface with the controls lies inside a scroll area that
 * fills the window. SetProperty collects the stored values, AddControl registers the controls, and
 * Loaded then sets tab order and stacking, scales to the screen's density and the measured text
 * height, and hands down the colour. ShowDesigned places the window at its designed bounds, and
 * the first event that finds a frame shrinks the client area to make room for it. Focus changes in
 * the application scroll the focused control into view.
 */
#include "TForm.h"

#include "FormSurface.h"
#include "MulDiv.h"
#include "PropertyValues.h"
#include "ReadErrors.h"
#include "TButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QJsonArray>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace PropertyValues;

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window), surface_(new FormSurface(this)), scrollArea_(new QScrollArea(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    // The surface fills the view but does not shrink below its minimum size, which
    // UpdateScrollExtent sets; past that point scrolling starts.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(surface_);
    scrollArea_->horizontalScrollBar()->setSingleStep(kScrollLineStep);
    scrollArea_->verticalScrollBar()->setSingleStep(kScrollLineStep);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { ScrollFocusIntoView(now); });
}

// The focus moves off the window while QWidget's destructor runs, when this
// part of it is already gone: stop watching first.
TForm::~TForm()
{
    disconnect(focusWatch_);
}

void TForm::SetProperty(const QString& name, const QJsonValue& value)
{
    if (name == QLatin1String("Caption"))
        setWindowTitle(ReadString(value));
    else if (name == QLatin1String("Left"))
        designedBounds_.moveLeft(ReadInt(value));
    else if (name == QLatin1String("Top"))
        designedBounds_.moveTop(ReadInt(value));
    else if (name == QLatin1String("Width"))
        designedBounds_.setWidth(ReadInt(value));
    else if (name == QLatin1String("Height"))
        designedBounds_.setHeight(ReadInt(value));
    else if (name == QLatin1String("Color"))
        SetColor(ReadColor(value));
    else if (name == QLatin1String("Font"))
        font_ = ReadFont(value, font_);
    else if (name == QLatin1String("PixelsPerInch"))
        pixelsPerInch_ = ReadInt(value);
    else if (name == QLatin1String("TextHeight"))
        textHeight_ = ReadInt(value);
    else if (name == QLatin1String("BorderStyle"))
        ReadIdentifier(value, {"bsSizeable"}); // the only frame offered: resizable
    else if (name == QLatin1String("BorderIcons"))
        SetBorderIcons(value);
    else if (name == QLatin1String("Position"))
        ReadIdentifier(value, {"poDesigned"});
    else if (name == QLatin1String("FormStyle"))
        ReadIdentifier(value, {"fsNormal"});
    else if (name == QLatin1String("WindowState")) {
        const QString state = ReadIdentifier(value, {"wsNormal", "wsMaximized", "wsMinimized"});
        designedState_ = state == QLatin1String("wsMaximized")   ? Qt::WindowMaximized
                         : state == QLatin1String("wsMinimized") ? Qt::WindowMinimized
                                                                 : Qt::WindowNoState;
    } else if (name == QLatin1String("AutoScroll")) {
        const auto policy = ReadBool(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        scrollArea_->setHorizontalScrollBarPolicy(policy);
        scrollArea_->setVerticalScrollBarPolicy(policy);
    } else
        throw EReadError("Property " + name.toStdString() + " does not exist");
}

void TForm::SetBorderIcons(const QJsonValue& value)
{
    if (!value.isArray())
        throw EReadError("Invalid property value");
    borderIcons_ = {};
    for (const QJsonValue& icon : value.toArray()) {
        const QString name = ReadIdentifier(icon, {"biSystemMenu", "biMinimize", "biMaximize"});
        borderIcons_ |= name == QLatin1String("biSystemMenu") ? Qt::WindowSystemMenuHint
                        : name == QLatin1String("biMinimize") ? Qt::WindowMinimizeButtonHint
                                                               : Qt::WindowMaximizeButtonHint;
    }
    ApplyWindowFlags();
}

// The close box comes with the system menu, as the minimise and maximise
// boxes do.
void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Without the system menu the minimise and maximise hints are dropped as well.
    if (borderIcons_ & Qt::WindowSystemMenuHint)
        flags |= borderIcons_ | Qt::WindowCloseButtonHint;
    // Qt hides a window whose flags change, so this belongs before the window is shown.
    setWindowFlags(flags);
}

QWidget& TForm::Surface()
{
    return *surface_;
}

void TForm::AddControl(TControl& control)
{
    // Only the pointer is kept; the order of these calls is the creation order that settles ties
    // in the tab order.
    controls_.push_back(&control);
}

void TForm::Loaded()
{
    ArrangeTabOrderAndStacking();
    const int density = screen() ? static_cast<int>(std::lround(screen()->logicalDotsPerInchY())) : 96;
    ApplyScaling(density, [](const TFont& font) { return QFontMetrics(ToQFont(font)).height(); });
    // While a definition is read, the window's colour is set before its controls are registered,
    // so those that follow it get it here.
    for (TControl* control : controls_)
        control->ParentColorChanged(color_);
}

void TForm::ApplyScaling(int density, const TextHeightMeasure& textHeight)
{
    // The font goes first, as the control scale is measured from it. A height of 16 designed at 96
    // dots per inch becomes 20 at 120.
    if (density != pixelsPerInch_)
        font_.Height = MulDiv(font_.Height, density, pixelsPerInch_);
    const int measured = textHeight(font_);
    // A designed text height of 13 that now measures 16 scales each control by 16/13. With zero or
    // less there is no designed height to compare with, so controls keep their size.
    if (textHeight_ > 0 && measured != textHeight_)
        for (TControl* control : controls_)
            control->ScaleBy(measured, textHeight_);
    UpdateScrollExtent();
}

// Push buttons lie above the window-less controls, which stack in creation
// order; the keyboard visits the push buttons by their tab order.
void TForm::ArrangeTabOrderAndStacking()
{
    std::vector<TButton*> buttons;
    for (TControl* control : controls_)
        if (auto* button = dynamic_cast<TButton*>(control))
            buttons.push_back(button);
    // Stable, so buttons with equal tab order keep their creation order.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TButton* a, const TButton* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Raised in turn, so a later button in the tab order lies above an earlier one.
        buttons[i]->raise();
        if (i > 0)
            setTabOrder(buttons[i - 1], buttons[i]);
    }
    if (!buttons.empty())
        setFocusProxy(buttons.front());
}

// The surface is at least as large as its controls reach, so the scroll
// bars show exactly when the client area is smaller than that.
void TForm::UpdateScrollExtent()
{
    QSize extent;
    // QRect's right() is left + width - 1, so left 10 and width 75 give 84; adding 1 gives the
    // extent 85.
    for (TControl* control : controls_)
        extent = extent.expandedTo(QSize(control->Widget().geometry().right() + 1,
                                         control->Widget().geometry().bottom() + 1));
    surface_->setMinimumSize(extent);
}

void TForm::ScrollFocusIntoView(QWidget* focused)
{
    // The signal covers the whole application, so the focus may be null or in another window.
    if (focused && surface_->isAncestorOf(focused))
        scrollArea_->ensureWidgetVisible(focused, 0, 0);
}

void TForm::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    surface_->SetColor(color);
    for (TControl* control : controls_)
        control->ParentColorChanged(color);
}

void TForm::ShowDesigned(Qt::WindowState state)
{
    move(designedBounds_.topLeft());
    resize(designedBounds_.size());
    setWindowState(state);
    show();
}

// The designed size includes the frame, which the window manager draws and
// reports only once the window is mapped: take it off the client size then.
void TForm::FitOuterSizeToFrame()
{
    // Done once, and only in the normal state, as a maximised or minimised window does not have
    // its designed size.
    if (frameFitted_ || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    // No frame is reported yet; a later event tries again.
    if (frame == QSize(0, 0))
        return;
    // Set before resizing, because the resize and move can bring further events back here. A 400 x
    // 300 window with a frame taking 8 x 30 gets a 392 x 270 client area.
    frameFitted_ = true;
    resize(designedBounds_.size() - frame);
    move(designedBounds_.topLeft());
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        FitOuterSizeToFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Qt hides the window after this handler returns, so directly connected slots run before that.
    emit Closed();
}

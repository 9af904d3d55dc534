#include "forms/TForm.h"

#include "forms/FormSurface.h"
#include "MulDiv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window), surface_(new FormSurface(this)), scrollArea_(new QScrollArea(this))
{
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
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

void TForm::SetAutoScroll(bool autoScroll)
{
    const auto policy = autoScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    scrollArea_->setHorizontalScrollBarPolicy(policy);
    scrollArea_->setVerticalScrollBarPolicy(policy);
}

void TForm::SetBorderIcons(Qt::WindowFlags icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

// The close box comes with the system menu, as the minimise and maximise
// boxes do.
void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & Qt::WindowSystemMenuHint)
        flags |= borderIcons_ | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

QWidget& TForm::Surface()
{
    return *surface_;
}

void TForm::AddControl(TControl& control)
{
    controls_.push_back(&control);
    if (control.TakesFocus())
        focusTakers_.push_back(&control);
}

void TForm::Loaded()
{
    ArrangeTabOrderAndStacking();
    ApplyScaling();
    // What a layout around the scroll area would have made the least size.
    setMinimumSize(scrollArea_->minimumSizeHint());
    for (TControl* control : controls_)
        control->ParentColorChanged(color_);
}

TForm::ScreenMeasure TForm::RealScreen()
{
    return {[](const QWidget& window) {
                return window.screen() ? static_cast<int>(std::lround(window.screen()->logicalDotsPerInchY())) : 96;
            },
            [](const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }};
}

// Scaling twice would scale twice over: only the first call counts.
void TForm::ApplyScaling()
{
    if (scaled_)
        return;
    scaled_ = true;
    const int density = screen_.density(*this);
    if (density != pixelsPerInch_)
        font_.Height = MulDiv(font_.Height, density, pixelsPerInch_);
    const int measured = screen_.textHeight(font_);
    if (textHeight_ > 0 && measured != textHeight_)
        for (TControl* control : controls_)
            control->ScaleBy(measured, textHeight_);
    UpdateScrollExtent();
}

// The controls that take the focus lie above the window-less ones, which
// stack in creation order; the keyboard visits them by their tab order.
void TForm::ArrangeTabOrderAndStacking()
{
    std::vector<TControl*> order = focusTakers_;
    std::stable_sort(order.begin(), order.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->Widget().raise();
        if (i > 0)
            setTabOrder(&order[i - 1]->Widget(), &order[i]->Widget());
    }
    if (!order.empty())
        setFocusProxy(&order.front()->Widget());
}

// The surface is at least as large as its controls reach, so the scroll
// bars show exactly when the client area is smaller than that.
void TForm::UpdateScrollExtent()
{
    QSize extent;
    for (TControl* control : controls_)
        extent = extent.expandedTo(QSize(control->Widget().geometry().right() + 1,
                                         control->Widget().geometry().bottom() + 1));
    surface_->setMinimumSize(extent);
}

void TForm::ScrollFocusIntoView(QWidget* focused)
{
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
    if (frameFitted_ || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame == QSize(0, 0))
        return;
    frameFitted_ = true;
    resize(designedBounds_.size() - frame);
    move(designedBounds_.topLeft());
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Resize:
        // The scroll area fills the window. It is placed here rather than by
        // a layout, which would ask its size hint and so load the default
        // font, a face the window never shows.
        scrollArea_->setGeometry(rect());
        FitOuterSizeToFrame();
        break;
    case QEvent::Show:
    case QEvent::Move:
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
    emit Closed();
}

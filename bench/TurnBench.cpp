// A completed guess turn's own work, dialogs left out, against the least a
// window of the same size does to show itself again: one full repaint.
//
// The turn side runs the real PlayGuessTurn on the real, shown TForm1: the
// entry is converted and compared, the message text formatted (and dropped),
// QApplication::beep called, the colour stepped and passed to the controls,
// then the whole window (its 11 controls and the picture) drawn at once.
// The bare side repaints a plain 499x390 QWidget that fills its background,
// the peer side the same window written with stock widgets (PeerWindow).
// Both repaints draw the whole window into an image (see RenderAll).
// Run with QT_QPA_PLATFORM=offscreen.

#include "GuessTurn.h"
#include "PeerWindow.h"
#include "Principale.h"
#include "RatioReporter.h"
#include "SecretNumber.h"
#include "TurnUi.h"
#include "WindowTurnUi.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The full repaint: the whole window, every control in it, drawn into an
// image of its size. repaint() on the window would not do: the game's window
// is covered by its opaque scroll area, so Qt paints nothing of it (measured:
// 0.2 us) and leaves the controls alone.
void RenderAll(QWidget& window, QImage& image)
{
    window.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// Shows a window and waits until it can be painted: repaint() on a window
// not yet exposed does nothing, and would time nothing.
bool ShowAndExpose(QWidget& window)
{
    window.show();
    for (int i = 0; i < 100 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// The window's beep and colour, with the dialogs answered at once.
class NoDialogTurnUi : public TurnUi {
public:
    explicit NoDialogTurnUi(TForm1& form) : window_(form) {}

    std::string entry = "0";

    bool InputQuery(const std::string&, const std::string&, std::string& value) override
    {
        value = entry;
        return true;
    }
    void ShowMessage(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void MessageBeep(unsigned type) override { window_.MessageBeep(type); }
    TColor Color() const override { return window_.Color(); }
    void SetColor(TColor color) override { window_.SetColor(color); }

private:
    WindowTurnUi window_;
};

// The real window, shown, and an image of its size to draw it into.
struct ShownGameWindow {
    explicit ShownGameWindow(benchmark::State& state) : form(reference)
    {
        form.ShowDesigned(Qt::WindowNoState);
        if (!ShowAndExpose(form))
            state.SkipWithError("the window was not exposed");
    }

    TForm1* reference = nullptr;
    TForm1 form;
    QImage image{form.size(), QImage::Format_ARGB32_Premultiplied};
};

void GuessTurn(benchmark::State& state)
{
    ShownGameWindow window(state);
    NoDialogTurnUi ui(window.form);
    SecretNumber secret;
    secret.DrawSecret();
    int guess = 0;
    for (auto _ : state) {
        // Every guess from 0 to 100 in turn: greater, smaller and right alike.
        ui.entry = std::to_string(guess);
        guess = (guess + 1) % 101;
        PlayGuessTurn(secret, ui);
        RenderAll(window.form, window.image);
    }
    state.SetItemsProcessed(state.iterations());
}

// The real window's full repaint alone, to tell how much of the turn is painting.
void FormRepaint(benchmark::State& state)
{
    ShownGameWindow window(state);
    for (auto _ : state)
        RenderAll(window.form, window.image);
    state.SetItemsProcessed(state.iterations());
}

// A whole window's full repaint, shown first.
void RenderShown(benchmark::State& state, QWidget& widget)
{
    if (!ShowAndExpose(widget))
        state.SkipWithError("the window was not exposed");
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        RenderAll(widget, image);
    state.SetItemsProcessed(state.iterations());
}

void BareRepaint(benchmark::State& state)
{
    QWidget widget;
    widget.resize(499, 390);
    widget.setAutoFillBackground(true);
    RenderShown(state, widget);
}

// The same window in stock widgets: what the game's own controls are held to.
void PeerRepaint(benchmark::State& state)
{
    PeerWindow peer;
    RenderShown(state, peer);
}

} // namespace

BENCHMARK(GuessTurn)->Name("turn");
BENCHMARK(FormRepaint)->Name("form_render");
BENCHMARK(BareRepaint)->Name("bare_render");
BENCHMARK(PeerRepaint)->Name("peer_render");

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter({RatioReporter::Pair{"turn", "bare_render"},
                            RatioReporter::Pair{"form_render", "bare_render"},
                            RatioReporter::Pair{"form_render", "peer_render"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

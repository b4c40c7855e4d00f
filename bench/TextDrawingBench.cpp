#include <QFontMetrics>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "ui/TextDrawing.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Font metrics need a GUI application; the benchmark runs without a display.
void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "bench_textdrawing";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

} // namespace

// Grid cells fit every hazard and measure text on each repaint; a long description in a narrow
// column must not cost one measurement per character.
static void BM_FitTextToWidth(benchmark::State &state)
{
    EnsureGuiApplication();
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    QString description;
    while (description.size() < state.range(0))
        description += u"Crushing hazard between the moving table and the fixed frame. "_s;
    for (auto _ : state) {
        QString text = description;
        benchmark::DoNotOptimize(FitTextToWidth(metrics, text, 150));
    }
}
BENCHMARK(BM_FitTextToWidth)->Arg(64)->Arg(4000);

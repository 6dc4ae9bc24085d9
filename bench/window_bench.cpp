// The window's OK as the technician presses it, offscreen: on the main page
// and while a service page (Ergebnisse, Auswertung) is shown, until the
// window has processed what the click caused (its repaint included).
// Changing an entry clears the previous result, which is what lets OK
// compute again; that part is not timed. OkOnPage alternates between two
// requests; OkOnErgebnisseWithNewNumbers brings new numbers every time.
#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <cstdlib>

#include "support/window.h"

namespace {

// The page's menu item in the service menu, by the argument of the run.
constexpr const char* kPageActions[] = {"MenuHauptanzeige", "MenuErgebnis", "MenuAuswertung"};

// The timed part on its own, so a profiler can count exactly one OK
// (valgrind --tool=callgrind --toggle-collect='*PressOk*').
[[gnu::noinline]] void PressOk(const cx7::test::Window& w)
{
    w.Ok();
    QApplication::processEvents();
}

void OkOnPage(benchmark::State& state)
{
    cx7::test::Window w(cx7::test::GermanUser(), {"Dienstmodus"});
    w.form->show();
    w.Find<QAction>(kPageActions[state.range(0)])->trigger();
    // 20…80 mV onto 0…10 V: both adjustment steps are filled in.
    w.Request("20", "80", "RBtnEmV", "0", "10", "RBtnAV");
    QApplication::processEvents();
    const char* ends[] = {"80", "80,5"};
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Enter("EditEMax", ends[n++ & 1]);
        QApplication::processEvents();
        state.ResumeTiming();
        PressOk(w);
    }
    state.SetLabel(kPageActions[state.range(0)]);
}

// OK while Ergebnisse is shown, with a new input end every time (80,0 …
// 179,9 mV), so that the grids show numbers they have not shown before.
void OkOnErgebnisseWithNewNumbers(benchmark::State& state)
{
    cx7::test::Window w(cx7::test::GermanUser(), {"Dienstmodus"});
    w.form->show();
    w.Find<QAction>("MenuErgebnis")->trigger();
    w.Request("20", "80", "RBtnEmV", "0", "10", "RBtnAV");
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Enter("EditEMax", QStringLiteral("%1,%2").arg(80 + n / 10 % 100).arg(n % 10));
        ++n;
        QApplication::processEvents();
        state.ResumeTiming();
        PressOk(w);
    }
}

}  // namespace

BENCHMARK(OkOnPage)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(OkOnErgebnisseWithNewNumbers)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

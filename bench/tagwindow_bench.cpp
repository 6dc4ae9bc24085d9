// The tag-list window with a long list, offscreen: opening it (reading,
// every row through the calculation, the table shown), finding a text in
// every row, and sorting by the tag; and on a list of 100,000 rows one
// keystroke in Find and the problem filter, each with the table repainted
// (goal: within 100 ms). Figures for the README, never for tests.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ui/tag_list_model.h"
#include "ui/tag_list_window.h"

namespace {

// A list of n tags with the spans of a plant, one in twelve without a setting.
QString WriteList(const QTemporaryDir& dir, int n)
{
    static const char* const kSpans[] = {"4;20;mA;0;10;V",   "0;60;mV;0;10;V",  "20;4;mA;0;10;V",  "0;10;V;4;20;mA",
                                         "-10;10;V;0;10;V",  "20;80;mV;0;10;V", "0;2,5;V;0;10;V",  "0;50;mV;4;20;mA",
                                         "100;110;V;0;10;V", "0;1;mV;0;10;V",   "4;20;mA;4;20;mA", "1;5;V;4;20;mA"};
    QByteArray csv =
        "Messstelle;Beschreibung;Eingang von;Eingang bis;Eingang Einheit;Ausgang von;Ausgang bis;"
        "Ausgang Einheit\r\n";
    for (int i = 1; i <= n; ++i)
        csv += QStringLiteral("FT-%1;Durchfluss Strang %2;%3\r\n")
                   .arg(i, 5, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(QLatin1String(kSpans[i % 12]))
                   .toUtf8();
    const QString path = dir.filePath("list.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(csv);
    return path;
}

void OpenTagListWindow(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString path = WriteList(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cx7::ui::TagListWindow window(nullptr, {});
        if (!window.Open(path, {cx7::DEUTSCH, cx7::Bandwidth::Above10kHz, U','})) state.SkipWithError("not opened");
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(OpenTagListWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Typing into the filter and sorting by the tag, on an open list.
void FindAndSort(benchmark::State& state)
{
    const QTemporaryDir dir;
    cx7::ui::TagListWindow window(nullptr, {});
    window.Open(WriteList(dir, static_cast<int>(state.range(0))), {cx7::DEUTSCH, cx7::Bandwidth::Above10kHz, U','});
    window.show();
    auto* find = window.findChild<QLineEdit*>("EditFilter");
    auto* grid = window.findChild<QTableView*>("GridTags");
    for (auto _ : state) {
        find->setText(QStringLiteral("strang 99"));
        find->clear();
        grid->sortByColumn(cx7::ui::TagListModel::Tag, Qt::DescendingOrder);
        grid->sortByColumn(cx7::ui::TagListModel::Line, Qt::AscendingOrder);
        QApplication::processEvents();
    }
}
BENCHMARK(FindAndSort)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window with a list of n rows, opened once for the benchmarks below;
// closed before the application ends.
std::unique_ptr<cx7::ui::TagListWindow> longList;

cx7::ui::TagListWindow& OpenWindow(int n)
{
    static int rows = 0;
    if (!longList || rows != n) {
        const QTemporaryDir dir;
        rows = n;
        longList = std::make_unique<cx7::ui::TagListWindow>(nullptr, std::function<void(const cx7::Request&)>());
        longList->Open(WriteList(dir, n), {cx7::DEUTSCH, cx7::Bandwidth::Above10kHz, U','});
        longList->show();
        QApplication::processEvents();
    }
    return *longList;
}

// One keystroke in Find, the table repainted: the first letter keeps
// nearly every row, the last of "strang 99" a few hundred.
void FindKeystroke(benchmark::State& state, const char* before, const char* typed)
{
    cx7::ui::TagListWindow& window = OpenWindow(static_cast<int>(state.range(0)));
    auto* find = window.findChild<QLineEdit*>("EditFilter");
    for (auto _ : state) {
        state.PauseTiming();
        find->setText(QString::fromUtf8(before));
        QApplication::processEvents();
        state.ResumeTiming();
        find->setText(QString::fromUtf8(typed));
        QApplication::processEvents();
    }
    find->clear();
    QApplication::processEvents();
}
BENCHMARK_CAPTURE(FindKeystroke, FirstLetter, "", "s")->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FindKeystroke, LastLetter, "strang 9", "strang 99")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "Only rows with a problem" checked, the table repainted.
void ProblemFilter(benchmark::State& state)
{
    cx7::ui::TagListWindow& window = OpenWindow(static_cast<int>(state.range(0)));
    auto* problems = window.findChild<QCheckBox*>("CheckProblems");
    for (auto _ : state) {
        state.PauseTiming();
        problems->setChecked(false);
        QApplication::processEvents();
        state.ResumeTiming();
        problems->setChecked(true);
        QApplication::processEvents();
    }
    problems->setChecked(false);
}
BENCHMARK(ProblemFilter)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    longList.reset();
    return 0;
}

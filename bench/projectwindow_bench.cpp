// The project window on a project of 100,000 tags, offscreen: the model's
// filter alone (Find text and status), and a keystroke in Find or a change
// of the status filter with the table repainted (goal: within 100 ms), and
// sorting by status. Figures for the README, never for tests.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "project/list_file.h"
#include "project/project.h"
#include "project/sqlite_store.h"
#include "ui/project_model.h"
#include "ui/project_window.h"

namespace {

using cx7::project::TagStatus;
using cx7::ui::MaskOf;
using cx7::ui::ProjectModel;

// A project of n tags with the spans of a plant, one in twelve without a
// setting; its path in dir.
QString MakeProject(const QTemporaryDir& dir, int n)
{
    static const char* const kSpans[] = {"4;20;mA;0;10;V",   "0;60;mV;0;10;V",  "20;4;mA;0;10;V",  "0;10;V;4;20;mA",
                                         "-10;10;V;0;10;V",  "20;80;mV;0;10;V", "0;2,5;V;0;10;V",  "0;50;mV;4;20;mA",
                                         "100;110;V;0;10;V", "0;1;mV;0;10;V",   "4;20;mA;4;20;mA", "1;5;V;4;20;mA"};
    QByteArray csv =
        "Messstelle;Beschreibung;Eingang von;Eingang bis;Eingang Einheit;Ausgang von;Ausgang bis;"
        "Ausgang Einheit\r\n";
    for (int i = 1; i <= n; ++i)
        csv += QStringLiteral("FT-%1;Durchfluss Strang %2;%3\r\n")
                   .arg(i, 6, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(QLatin1String(kSpans[i % 12]))
                   .toUtf8();
    const QString list = dir.filePath("list.csv");
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(csv);
    file.close();
    const QString path = dir.filePath("bench.cx7proj");
    const auto read = cx7::project::ReadListFile(list.toStdString(), "", cx7::DEUTSCH);
    cx7::project::NewProjectInfo info;
    info.header.decimalSeparator = U',';
    cx7::project::Project project(
        cx7::project::OpenProjectFile(path.toStdString(), cx7::project::OpenMode::Create, info).store,
        cx7::project::SystemMoment);
    project.Import(read.reading.list, read.source);
    return path;
}

struct Open {
    QTemporaryDir dir;
    std::unique_ptr<cx7::ui::ProjectWindow> window;
};
std::unique_ptr<Open> open;

cx7::ui::ProjectWindow& OpenWindow(int n)
{
    if (!open) {
        open = std::make_unique<Open>();
        const QString path = MakeProject(open->dir, n);
        open->window = std::make_unique<cx7::ui::ProjectWindow>(nullptr, nullptr);
        open->window->Open(path, false, cx7::DEUTSCH, U',');
        open->window->show();
        QApplication::processEvents();
    }
    return *open->window;
}

// The model alone: one pass of the filter over every tag.
void ModelFilter(benchmark::State& state, const char* text, cx7::ui::StatusMask statuses)
{
    ProjectModel& model = *OpenWindow(static_cast<int>(state.range(0))).Model();
    for (auto _ : state) {
        model.SetFilter(QString::fromUtf8(text), statuses);
        benchmark::DoNotOptimize(model.rowCount());
        model.SetFilter({}, cx7::ui::kAllStatuses);
    }
    state.counters["tags"] = model.TotalRows();
}
BENCHMARK_CAPTURE(ModelFilter, Text, "strang 99", cx7::ui::kAllStatuses)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ModelFilter, Status, "", MaskOf(TagStatus::NotSettable))
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One keystroke in Find, the table repainted.
void FindKeystroke(benchmark::State& state, const char* before, const char* typed)
{
    auto* find = OpenWindow(static_cast<int>(state.range(0))).findChild<QLineEdit*>("EditFilter");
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

// A status chosen in the filter, the table repainted.
void StatusChoice(benchmark::State& state)
{
    auto* combo = OpenWindow(static_cast<int>(state.range(0))).findChild<QComboBox*>("ComboStatus");
    for (auto _ : state) {
        state.PauseTiming();
        combo->setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
        combo->setCurrentIndex(7);  // not settable
        QApplication::processEvents();
    }
    combo->setCurrentIndex(0);
}
BENCHMARK(StatusChoice)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sorted by status and back to the tag, the table repainted.
void SortByStatus(benchmark::State& state)
{
    auto* grid = OpenWindow(static_cast<int>(state.range(0))).findChild<QTableView*>("GridTags");
    for (auto _ : state) {
        grid->sortByColumn(ProjectModel::Status, Qt::AscendingOrder);
        QApplication::processEvents();
        grid->sortByColumn(ProjectModel::Tag, Qt::AscendingOrder);
        QApplication::processEvents();
    }
}
BENCHMARK(SortByStatus)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    open.reset();
    return 0;
}

// Commissioning projects in the window, on real project files in a
// temporary folder: a project made and filled from the File menu, the
// project window's table and filters, a check record typed from a row and
// kept in the file keystroke by keystroke (surviving a new window on the
// same file), and a write that fails without losing what was typed.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "project/list_file.h"
#include "project/project.h"
#include "project/sqlite_store.h"
#include "support/named_rows.h"
#include "ui/check_record_dialog.h"
#include "ui/file_dialog.h"
#include "ui/print_dialog.h"
#include "ui/project_model.h"
#include "ui/project_window.h"
#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;
using cx7::ui::ProjectModel;
using cx7::ui::TCheckRecordBox;

namespace {

const QString kSample = QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv");

class ProjectWindowTest : public ::testing::Test {
protected:
    ProjectWindowTest() { Start(GermanUser()); }
    ~ProjectWindowTest() override
    {
        ui::FileDialog::SetTestHandler({});
        ui::PrintDialog::SetTestHandler({});
    }

    // The program started (again) with these settings.
    void Start(ui::StoredSettings stored)
    {
        w.reset();
        w = std::make_unique<Window>(std::move(stored));
    }
    // The program closed as the user closes it; its settings saved.
    ui::StoredSettings Quit()
    {
        w->form->close();
        return w->store.saved.back();
    }

    void Menu(const char* item, const QString& answer)
    {
        ui::FileDialog::SetTestHandler([answer](const QString&, const QString&) { return answer; });
        w->Find<QAction>(item)->trigger();
    }
    // A new project filled with the sample list.
    void NewSampleProject()
    {
        Menu("MenuItemNewProject", path);
        Menu("MenuItemImportList", kSample);
    }

    ui::ProjectWindow* Project() const { return w->Find<ui::ProjectWindow>("ProjectWindow"); }
    QTableView* Grid() const { return w->Find<QTableView>("GridTags"); }
    QAbstractItemModel* Rows() const { return Grid()->model(); }
    QString Cell(int row, int column) const { return Rows()->index(row, column).data().toString(); }
    int RowOf(const QString& tag) const
    {
        for (int row = 0; row < Rows()->rowCount(); ++row)
            if (Cell(row, ProjectModel::Tag) == tag) return row;
        return -1;
    }
    QString StatusOf(const QString& tag) const { return Cell(RowOf(tag), ProjectModel::Status); }

    // Opens the tag's check record from its row (Enter on the row), acts in
    // the dialog and leaves it open for act to close; fails when none opens.
    void WithRecord(const QString& tag, const std::function<void(TCheckRecordBox&)>& act)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<TCheckRecordBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown = true;
            act(*box);
            // Whatever act left open is closed as Esc closes it.
            if (box->isVisible()) box->reject();
        });
        const int row = RowOf(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        Grid()->setCurrentIndex(Rows()->index(row, 0));
        QTest::keyClick(Grid(), Qt::Key_Return);
        EXPECT_TRUE(shown) << "no check record for " << tag.toStdString();
    }

    static void Type(TCheckRecordBox& box, const char* field, const QString& text)
    {
        box.findChild<QLineEdit*>(field)->setText(text);
    }
    static QString Typed(TCheckRecordBox& box, const char* field) { return box.findChild<QLineEdit*>(field)->text(); }

    std::vector<project::StoredRecord> RecordsInFile(const char* tag) const
    {
        auto opened = project::OpenProjectFile(QFile::encodeName(path).toStdString(), project::OpenMode::ReadOnly);
        return opened.store->Records(tag);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("anlage.cx7proj");
    std::unique_ptr<Window> w;
};

// The sample list as a project: every tag with its status word and colour,
// the header kept in the file, sorting, the File menu's own items as they
// were, and a row taken into the main window named in its caption.
TEST_F(ProjectWindowTest, ShowsASmallProjectAndTakesARowIntoTheWindow)
{
    const auto items = [this] {
        QStringList names;
        for (QAction* a : w->Find<QMenu>("MenuItemDatei")->actions()) names << a->objectName();
        return names;
    };
    const QStringList before = items();
    for (const char* item :
         {"MenuItemImportList", "MenuItemExportResults", "MenuItemMergeProject", "MenuItemPrintDossier"})
        EXPECT_FALSE(w->Find<QAction>(item)->isEnabled()) << item;
    NewSampleProject();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(w->boxes.empty()) << w->boxes.front().text.toStdString();
    EXPECT_EQ(items(), before);
    // Between the tag-list items and the menu's own.
    EXPECT_EQ(before, (QStringList{"MenuItemTagListOpen", "MenuItemTagListReopen", "NTagList", "MenuItemNewProject",
                                   "MenuItemOpenProject", "MenuRecentProjectsAction", "MenuItemImportList",
                                   "MenuItemExportResults", "MenuItemMergeProject", "MenuItemPrintDossier", "NProject",
                                   "MenuItemPruefprotokoll", "MenuItemDrucken", "N1", "MenuItemBeenden"}));
    EXPECT_TRUE(w->Find<QAction>("MenuItemExportResults")->isEnabled());

    EXPECT_EQ(Rows()->rowCount(), 21);
    EXPECT_EQ(Project()->windowTitle(), "Projekt – anlage.cx7proj");
    const int ft101 = RowOf("FT-101");
    EXPECT_EQ(Cell(ft101, ProjectModel::Status), "offen");
    EXPECT_EQ(Cell(ft101, ProjectModel::Switches), "1111000000 10011 110");
    EXPECT_EQ(Cell(ft101, ProjectModel::Records), "0");
    const int bad = RowOf("EI-119");
    EXPECT_EQ(Cell(bad, ProjectModel::Status), "nicht einstellbar");
    EXPECT_EQ(Rows()->index(bad, ProjectModel::Status).data(Qt::BackgroundRole).value<QBrush>().color(),
              ui::StatusColour(project::TagStatus::NotSettable));
    EXPECT_EQ(Rows()->index(bad, ProjectModel::Status).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::black));
    EXPECT_EQ(w->Shown("LabelSummary"), "21 Messstellen, 21 angezeigt.  offen: 20, nicht einstellbar: 1");

    // Sorted by a heading, the current tag stays current.
    Grid()->setCurrentIndex(Rows()->index(ft101, 0));
    Grid()->sortByColumn(ProjectModel::Tag, Qt::DescendingOrder);
    EXPECT_EQ(Cell(0, ProjectModel::Tag), "ZT-113");
    EXPECT_EQ(Cell(Grid()->currentIndex().row(), ProjectModel::Tag), "FT-101");

    // The header is kept in the file when a field is left.
    w->Enter("EditPlant", "Kühlanlage 2");
    emit w->Find<QLineEdit>("EditPlant")->editingFinished();
    auto opened = project::OpenProjectFile(QFile::encodeName(path).toStdString(), project::OpenMode::ReadOnly);
    EXPECT_EQ(opened.store->Header().plant, "Kühlanlage 2");

    // Into the main window: the tag follows the caption while its result is shown.
    w->Find<QPushButton>("ButtonTake")->click();
    EXPECT_EQ(w->form->windowTitle(), "Calvix CX 7 – FT-101");
    EXPECT_EQ(w->Find<QLineEdit>("EditAMax")->text(), "10");
    EXPECT_TRUE(w->PrintEnabled());
    w->Enter("EditAMax", "5");
    EXPECT_EQ(w->form->windowTitle(), "Calvix CX 7");

    // The project window speaks the window's language.
    w->Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_EQ(Project()->windowTitle(), "Project – anlage.cx7proj");
    EXPECT_EQ(StatusOf("FT-101"), "to do");
    EXPECT_EQ(w->Find<QAction>("MenuItemMergeProject")->text(), "&Merge project…");
}

// Readings are in the file as they are typed: closing the dialog, and even
// the program, keeps them; OK closes them into the history, which the next
// record lists with the last as-found readings to compare.
TEST_F(ProjectWindowTest, ReadingsSurviveAClosedDialogAndANewProgram)
{
    NewSampleProject();
    WithRecord("FT-101", [](TCheckRecordBox& box) {
        EXPECT_EQ(box.GridPoints->item(4, TCheckRecordBox::kExpect)->text(), "10 V");
        EXPECT_EQ(box.EditTag->text(), "FT-101");
        EXPECT_TRUE(box.EditTag->isReadOnly());
        EXPECT_EQ(box.ListHistory->count(), 1);  // "no record yet"
        Type(box, "EditAsFound0", "0,01");
        Type(box, "EditAsFound2", "5,06");
        Type(box, "EditTechnician", "M. Huber");
    });
    EXPECT_EQ(StatusOf("FT-101"), "unvollständig");

    Start(Quit());
    Menu("MenuItemOpenProject", path);  // the recent list has it too
    EXPECT_EQ(w->Find<QAction>("MenuItemRecentProject1")->toolTip(), path);
    EXPECT_EQ(StatusOf("FT-101"), "unvollständig");
    WithRecord("FT-101", [](TCheckRecordBox& box) {
        EXPECT_EQ(Typed(box, "EditAsFound0"), "0,01");
        EXPECT_EQ(Typed(box, "EditAsFound2"), "5,06");
        EXPECT_EQ(Typed(box, "EditTechnician"), "M. Huber");
        for (const char* field : {"EditAsFound1", "EditAsFound3", "EditAsFound4"}) Type(box, field, "0");
        Type(box, "EditAsFound1", "2,5");
        Type(box, "EditAsFound3", "7,5");
        Type(box, "EditAsFound4", "10");
        for (const auto& [field, value] : {std::pair{"EditAsLeft0", "0"},
                                           {"EditAsLeft1", "2,5"},
                                           {"EditAsLeft2", "5"},
                                           {"EditAsLeft3", "7,5"},
                                           {"EditAsLeft4", "10"}})
            Type(box, field, value);
        box.CheckAdjusted->setChecked(true);
        box.ButtonOK->click();
        EXPECT_FALSE(box.isVisible());
    });
    const std::vector<project::StoredRecord> records = RecordsInFile("FT-101");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_TRUE(records[0].adjusted);
    EXPECT_EQ(records[0].record.trace.technician, "M. Huber");
    EXPECT_EQ(records[0].record.points[2].At(Column::AsFound).text, "5,06");
    EXPECT_EQ(StatusOf("FT-101"), "geprüft – bestanden");
    EXPECT_EQ(Cell(RowOf("FT-101"), ProjectModel::Technician), "M. Huber");
    EXPECT_EQ(Cell(RowOf("FT-101"), ProjectModel::Records), "1");

    WithRecord("FT-101", [](TCheckRecordBox& box) {
        EXPECT_EQ(Typed(box, "EditAsFound0"), "");
        EXPECT_EQ(Typed(box, "EditTechnician"), "M. Huber");
        ASSERT_EQ(box.ListHistory->count(), 1);
        EXPECT_TRUE(box.ListHistory->item(0)->text().contains("M. Huber"))
            << box.ListHistory->item(0)->text().toStdString();
        EXPECT_TRUE(box.LabelPreviousFound->text().contains("50 %: 5,06 V"))
            << box.LabelPreviousFound->text().toStdString();
        // With the falling points and the history the dialog still fits a laptop's screen.
        box.CheckFalling->setChecked(true);
        box.adjustSize();
        EXPECT_LE(box.frameGeometry().height(), 768 - 40);
        box.CheckFalling->setChecked(false);
    });
    // Nothing typed, nothing kept.
    EXPECT_EQ(StatusOf("FT-101"), "geprüft – bestanden");
}

// The status filter, alone and with Find, at its choices: the sample
// project with FT-101 incomplete (a reading typed) and EI-119 not settable.
struct FilterRow : NamedRow {
    int choice;
    const char* find;
    int rows;
};
constexpr FilterRow kFilters[] = {
    {{"All"}, 0, "", 21},        {{"NotYetPassed"}, 1, "", 20},     {{"ToDo"}, 2, "", 19},
    {{"SetNone"}, 3, "", 0},     {{"Incomplete"}, 4, "", 1},        {{"FailedNone"}, 5, "", 0},
    {{"NotSettable"}, 7, "", 1}, {{"ToDoAndFound"}, 2, "ft-10", 1}, {{"IncompleteFoundElsewhere"}, 4, "TT-", 0},
};

class StatusFilter : public ProjectWindowTest, public ::testing::WithParamInterface<FilterRow> {};

TEST_P(StatusFilter, KeepsTheTagsAsked)
{
    const FilterRow& row = GetParam();
    NewSampleProject();
    WithRecord("FT-101", [](TCheckRecordBox& box) { Type(box, "EditAsFound0", "4"); });
    w->Enter("EditFilter", row.find);
    w->Find<QComboBox>("ComboStatus")->setCurrentIndex(row.choice);
    EXPECT_EQ(Rows()->rowCount(), row.rows);
    if (row.choice == 4 && row.rows == 1) {
        EXPECT_EQ(Cell(0, ProjectModel::Tag), "FT-101");
    }
}

CX7_NAMED_ROWS(StatusFilter, kFilters);

// A record typed changes its tag's row in place; when its new status is not
// one the filter keeps, or the table is sorted by status, the row moves.
TEST_F(ProjectWindowTest, TheFilterAndTheOrderFollowARecord)
{
    NewSampleProject();
    w->Find<QComboBox>("ComboStatus")->setCurrentIndex(2);  // to do
    ASSERT_EQ(Rows()->rowCount(), 20);
    WithRecord("FT-101", [](TCheckRecordBox& box) { Type(box, "EditAsFound0", "4"); });
    EXPECT_EQ(Rows()->rowCount(), 19);
    EXPECT_EQ(RowOf("FT-101"), -1);

    w->Find<QComboBox>("ComboStatus")->setCurrentIndex(0);
    Grid()->sortByColumn(ProjectModel::Status, Qt::DescendingOrder);
    EXPECT_EQ(Cell(0, ProjectModel::Tag), "FT-101");  // incomplete sorts after to do
    WithRecord("FT-102", [](TCheckRecordBox& box) { Type(box, "EditAsFound0", "4"); });
    EXPECT_EQ(StatusOf("FT-102"), "unvollständig");
    EXPECT_LE(RowOf("FT-102"), 1);
}

// A write that fails (here: no file may grow) is told once, shown in the
// dialog, and loses nothing: the typed text stays, OK keeps the dialog
// open, closing the program asks first, and the next keystroke that can be
// stored stores everything.
TEST_F(ProjectWindowTest, AFailedWriteLosesNothingTyped)
{
    NewSampleProject();
    auto nothingGrows = std::make_unique<FileSizeLimit>(0);
    WithRecord("FT-101", [this](TCheckRecordBox& box) {
        Type(box, "EditAsFound0", "0");
        Type(box, "EditAsFound1", "2,5");
        ASSERT_EQ(w->boxes.size(), 1U);
        EXPECT_TRUE(w->boxes[0].text.startsWith("Die Änderung wurde nicht im Projekt gespeichert:\n"))
            << w->boxes[0].text.toStdString();
        EXPECT_TRUE(w->boxes[0].text.contains("anlage.cx7proj")) << w->boxes[0].text.toStdString();
        EXPECT_TRUE(box.LabelSaveProblem->isVisibleTo(&box));
        box.ButtonOK->click();
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(w->boxes.size(), 2U);
    });
    const std::size_t saves = w->store.saved.size();
    w->form->close();
    ASSERT_EQ(w->questions.size(), 1U);
    EXPECT_TRUE(w->questions[0].text.contains("FT-101")) << w->questions[0].text.toStdString();
    EXPECT_EQ(w->store.saved.size(), saves) << "the program stayed open";
    nothingGrows.reset();

    // Kept while the program runs, and stored with the next change.
    WithRecord("FT-101", [](TCheckRecordBox& box) {
        EXPECT_EQ(Typed(box, "EditAsFound0"), "0");
        EXPECT_EQ(Typed(box, "EditAsFound1"), "2,5");
        Type(box, "EditAsFound2", "5");
        EXPECT_FALSE(box.LabelSaveProblem->isVisibleTo(&box));
        box.ButtonOK->click();
    });
    const std::vector<project::StoredRecord> records = RecordsInFile("FT-101");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].record.points[1].At(Column::AsFound).text, "2,5");
}

// A colleague's file merged (twice is once), the results exported as a
// workbook and as CSV, the dossier printed to a PDF file: each from the
// File menu, each told in the window.
TEST_F(ProjectWindowTest, MergesExportsAndPrintsTheDossier)
{
    NewSampleProject();
    const QString colleague = dir.filePath("kollege.cx7proj");
    {
        const auto read = project::ReadListFile(kSample.toStdString(), "", DEUTSCH);
        project::Project other(project::OpenProjectFile(colleague.toStdString(), project::OpenMode::Create).store,
                               project::SystemMoment);
        other.Import(read.reading.list, read.source);
        CheckInput input;
        input.readings[0] = {"4", "8", "12", "16", "20"};
        input.trace.technician = "A. Jung";
        other.AddRecord("TT-103", input, false);
    }
    Menu("MenuItemMergeProject", colleague);
    EXPECT_EQ(w->Shown("LabelMessage"),
              "Aus kollege.cx7proj übernommen: Messstellen 0, Prüfprotokolle 1, Einstellbestätigungen 0.");
    EXPECT_EQ(StatusOf("TT-103"), "geprüft – bestanden");
    Menu("MenuItemMergeProject", colleague);
    EXPECT_TRUE(w->Shown("LabelMessage").contains("Prüfprotokolle 0")) << w->Shown("LabelMessage").toStdString();

    Menu("MenuItemExportResults", dir.filePath("ergebnisse"));
    EXPECT_TRUE(QFileInfo(dir.filePath("ergebnisse.xlsx")).size() > 0);
    Menu("MenuItemExportResults", dir.filePath("ergebnisse.csv"));
    QFile csv(dir.filePath("ergebnisse.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("TT-103;")) << "the project's separator is ','";

    const QString pdf = dir.filePath("dossier.pdf");
    ui::PrintDialog::SetTestHandler([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    w->Find<QAction>("MenuItemPrintDossier")->trigger();
    EXPECT_TRUE(w->boxes.empty()) << w->boxes.front().text.toStdString();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pages.contains("Inbetriebnahme-Dossier"));
    EXPECT_TRUE(pages.contains("A. Jung"));
    EXPECT_TRUE(pages.contains("Seite 1 von ")) << pages.left(400).toStdString();
}

// What a label showed each time it was painted, and whether the wait
// cursor was on then.
class PaintLog : public QObject {
public:
    explicit PaintLog(QLabel* label) : label_(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::Paint)
            painted.push_back({label_->text(), QGuiApplication::overrideCursor() != nullptr});
        return false;
    }
    std::vector<std::pair<QString, bool>> painted;

private:
    QLabel* label_;
};

// A long step says what it does in the message line, under the wait
// cursor, before it starts; the cursor comes back when it ends, also
// before a message box says why it failed.
TEST_F(ProjectWindowTest, LongStepsSayWhatTheyDoAndGiveTheCursorBack)
{
    Menu("MenuItemNewProject", path);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Project()));
    PaintLog log(w->Find<QLabel>("LabelMessage"));
    Menu("MenuItemImportList", kSample);
    const std::pair<QString, bool> importing{"messstellenliste.csv wird importiert …", true};
    EXPECT_NE(std::find(log.painted.begin(), log.painted.end(), importing), log.painted.end());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QString imported = w->Shown("LabelMessage");
    EXPECT_TRUE(imported.startsWith("messstellenliste.csv importiert: ")) << imported.toStdString();

    bool busyAtBox = true;
    ui::MessageBox::SetTestHandler(
        [&busyAtBox](const QString&, const QString&) { busyAtBox = QGuiApplication::overrideCursor() != nullptr; });
    Menu("MenuItemImportList", dir.filePath("fehlt.csv"));
    EXPECT_FALSE(busyAtBox) << "the box came under the wait cursor";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->Shown("LabelMessage"), imported) << "the message before the failed step";
}

// A recent project that is gone is shown greyed; one that goes while it
// is listed leaves the list with a message when it is opened.
TEST_F(ProjectWindowTest, RecentProjectsThatAreGone)
{
    ui::StoredSettings stored = GermanUser();
    const QString gone = dir.filePath("weg.cx7proj");
    stored.RecentProjects = path + u'\n' + gone;
    NewSampleProject();
    Start(stored);
    EXPECT_TRUE(w->Find<QAction>("MenuItemRecentProject1")->isEnabled());
    QAction* missing = w->Find<QAction>("MenuItemRecentProject2");
    EXPECT_FALSE(missing->isEnabled());
    EXPECT_EQ(missing->text(), "&2 weg.cx7proj (nicht gefunden)");
    QFile::remove(path);
    w->Find<QAction>("MenuItemRecentProject1")->trigger();
    ASSERT_EQ(w->boxes.size(), 1U);
    EXPECT_TRUE(w->boxes[0].text.startsWith("Das Projekt wurde nicht geöffnet:")) << w->boxes[0].text.toStdString();
    EXPECT_EQ(Quit().RecentProjects, gone);
}

}  // namespace

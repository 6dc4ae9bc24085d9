// The tag-list window as a technician uses it: open the sample list from
// the File menu, find rows, take one into the main window, save the results
// and print the project report; the last list is reopened from the settings.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include "taglist/tag_list.h"
#include "ui/file_dialog.h"
#include "ui/tag_list_model.h"
#include "ui/tag_list_window.h"
#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;

namespace {

const QString kSample = QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv");

// The window with a list opened through File › Open tag list.
class TagListTest : public ::testing::Test {
protected:
    ~TagListTest() override
    {
        ui::FileDialog::SetTestHandler({});
        ui::PrintDialog::SetTestHandler({});
    }

    // Answers the next file dialogs with path.
    void AnswerFileDialogs(const QString& path)
    {
        ui::FileDialog::SetTestHandler([path](const QString&, const QString&) { return path; });
    }

    ui::TagListWindow* Open(const QString& path)
    {
        AnswerFileDialogs(path);
        w.Find<QAction>("MenuItemTagListOpen")->trigger();
        return w.form->findChild<ui::TagListWindow*>("TagListWindow");
    }

    QTableView* Grid() const { return w.Find<QTableView>("GridTags"); }
    QAbstractItemModel* Rows() const { return Grid()->model(); }
    int RowOf(const QString& tag) const
    {
        for (int row = 0; row < Rows()->rowCount(); ++row)
            if (Cell(row, ui::TagListModel::Tag) == tag) return row;
        return -1;
    }
    QString Cell(int row, int column) const { return Rows()->index(row, column).data().toString(); }

    Window w;
};

QString Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST_F(TagListTest, TheFileMenuHasTheTwoItemsAboveItsOwn)
{
    QStringList names;
    for (const QAction* item : w.Find<QMenu>("MenuItemDatei")->actions()) names << item->objectName();
    // Other new items may follow; the menu's own items end it as they were.
    EXPECT_EQ(names.mid(0, 3), QStringList({"MenuItemTagListOpen", "MenuItemTagListReopen", "NTagList"}));
    EXPECT_EQ(names.mid(names.size() - 3), QStringList({"MenuItemDrucken", "N1", "MenuItemBeenden"}));
    EXPECT_EQ(w.Find<QAction>("MenuItemTagListOpen")->text(), "&Messstellenliste öffnen…");
    EXPECT_FALSE(w.Find<QAction>("MenuItemTagListReopen")->isEnabled());
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_EQ(w.Find<QAction>("MenuItemTagListOpen")->text(), "Open &tag list…");
}

TEST_F(TagListTest, OpensTheSampleWithEveryRowItsSwitchesAndItsStatus)
{
    ui::TagListWindow* list = Open(kSample);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->windowTitle().endsWith("messstellenliste.csv"));
    ASSERT_EQ(Rows()->rowCount(), 21);
    const int ft101 = RowOf("FT-101");
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Description), "Durchfluss Kühlwasser Vorlauf");
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Input), "4…20 mA");
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Output), "0…10 V");
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Switches), "1111000000 10011 110");
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Status), "OK");
    const int ei119 = RowOf("EI-119");
    EXPECT_TRUE(Cell(ei119, ui::TagListModel::Status).startsWith("keine Einstellung: "));
    EXPECT_EQ(Cell(ei119, ui::TagListModel::Switches), "");
    // The status speaks with its colour as well as its text.
    const auto colour = [&](int row) {
        return Rows()->index(row, ui::TagListModel::Status).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_NE(colour(ft101), colour(ei119));
    EXPECT_EQ(w.Find<QLabel>("LabelSummary")->text().left(28), "21 Messstellen, 20 davon OK.");

    // The list is remembered, and the menu offers it again.
    QAction* reopen = w.Find<QAction>("MenuItemTagListReopen");
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_TRUE(reopen->text().contains("messstellenliste.csv"));
    w.form->close();
    ASSERT_FALSE(w.store.saved.empty());
    EXPECT_EQ(w.store.saved.back().TagListLastPath, kSample);
}

TEST_F(TagListTest, FindsRowsByAnyColumnAndKeepsOnlyProblemsWhenAsked)
{
    Open(kSample);
    auto* find = w.Find<QLineEdit>("EditFilter");
    find->setText("kühlwasser");
    EXPECT_EQ(Rows()->rowCount(), 4);
    find->setText("mV");
    EXPECT_EQ(Rows()->rowCount(), 4);
    EXPECT_TRUE(w.Find<QLabel>("LabelSummary")->text().contains("4 von 21 Zeilen"));
    find->clear();
    w.Find<QCheckBox>("CheckProblems")->setChecked(true);
    ASSERT_EQ(Rows()->rowCount(), 1);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "EI-119");
    w.Find<QCheckBox>("CheckProblems")->setChecked(false);

    Grid()->sortByColumn(ui::TagListModel::Tag, Qt::AscendingOrder);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "AT-117");
    Grid()->sortByColumn(ui::TagListModel::Line, Qt::DescendingOrder);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "PT-121");
}

TEST_F(TagListTest, DoubleClickOrEnterTakesARowIntoTheMainPageAndCalculatesIt)
{
    Open(kSample);
    const QRect lt108 = Grid()->visualRect(Rows()->index(RowOf("LT-108"), ui::TagListModel::Tag));
    // As the window system sends a double-click: a click, then the second press.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, lt108.center());
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, lt108.center());
    EXPECT_EQ(w.Find<QLineEdit>("EditEMin")->text(), "20");
    EXPECT_EQ(w.Find<QLineEdit>("EditEMax")->text(), "4");
    EXPECT_EQ(w.Find<QLineEdit>("EditAMin")->text(), "0");
    EXPECT_EQ(w.Find<QLineEdit>("EditAMax")->text(), "10");
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnEmA")->isChecked());
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnAV")->isChecked());
    EXPECT_TRUE(w.PrintEnabled());
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "101100000110000110");
    EXPECT_FALSE(w.Text("Label2Help").isEmpty());

    // Enter on a row in mV with 10 Hz.
    Grid()->setCurrentIndex(Rows()->index(RowOf("TT-109"), ui::TagListModel::Tag));
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(w.Find<QLineEdit>("EditEMax")->text(), "50");
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnEmV")->isChecked());
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnAmA")->isChecked());
    EXPECT_TRUE(w.Find<QRadioButton>("RBtn10Hz")->isChecked());
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "010010100000001001");
    EXPECT_TRUE(w.boxes.empty());
}

TEST_F(TagListTest, ARowThatWasNotReadStaysInTheListWithItsReason)
{
    Open(QStringLiteral(CX7_TAGLIST_DATA "/statuses.csv"));
    w.Request("1", "5", "RBtnEV", "4", "20", "RBtnAmA");
    for (int row = 0; row < Rows()->rowCount(); ++row) {
        if (!Cell(row, ui::TagListModel::Status).startsWith("Einheit unbekannt")) continue;
        Grid()->setCurrentIndex(Rows()->index(row, 0));
        QTest::keyClick(Grid(), Qt::Key_Return);
        break;
    }
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_TRUE(w.boxes[0].text.contains("wurde nicht berechnet")) << w.boxes[0].text.toStdString();
    EXPECT_EQ(w.Find<QLineEdit>("EditEMin")->text(), "1");
}

// Cells are text: a message that quotes one is no markup, in the table or
// in its tooltip.
TEST_F(TagListTest, CellsAndMessagesArePlainText)
{
    QTemporaryDir dir;
    QFile list(dir.filePath("markup.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Tag;Eingang;Ausgang\n<b>T1</b>;<img src=x>4-20 mA;0-10 V\n");
    list.close();
    Open(list.fileName());
    ASSERT_EQ(Rows()->rowCount(), 1);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "<b>T1</b>");
    EXPECT_TRUE(Cell(0, ui::TagListModel::Status).contains("'<img src=x>4-20 mA'"));
    const QString tip = Rows()->index(0, ui::TagListModel::Status).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("&lt;img src=x&gt;")) << tip.toStdString();
    EXPECT_FALSE(tip.contains("<img"));
}

TEST_F(TagListTest, SavesTheResultsAsCsvThatReadsBack)
{
    Open(kSample);
    QTemporaryDir dir;
    const QString csv = dir.filePath("ergebnisse.csv");
    AnswerFileDialogs(csv);
    w.Find<QPushButton>("ButtonSaveCsv")->click();
    EXPECT_TRUE(w.boxes.empty());
    const taglist::TagListReading back = taglist::ReadTagListFile(csv.toStdString(), DEUTSCH);
    ASSERT_EQ(back.problem, taglist::FileProblem::None) << back.message;
    ASSERT_EQ(back.list.rows.size(), 21u);
    EXPECT_EQ(back.list.format.delimiter, ';');
    EXPECT_EQ(back.list.format.encoding, taglist::Encoding::Windows1252);
    const std::vector<std::string>& header = back.list.header;
    EXPECT_EQ(header.front(), "Messstelle");
    EXPECT_EQ(header.back(), "Schaltschrank");  // the list's own columns; the results are recognised

    // A file that cannot be written is told in the window's language, and
    // nothing is left.
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    AnswerFileDialogs(dir.filePath("no/such/folder/out.csv"));
    w.Find<QPushButton>("ButtonSaveCsv")->click();
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_TRUE(w.boxes[0].text.startsWith("The results were not saved:\n")) << w.boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/out.csv")));
}

TEST_F(TagListTest, PrintAllPrintsTheProjectReport)
{
    Open(kSample);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("projekt.pdf");
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    w.Find<QPushButton>("ButtonPrintAll")->click();
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_TRUE(Poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages: +21\n")));
    const QString index = Poppler("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_TRUE(index.contains("Projektbericht: Messstellenliste"));
    EXPECT_TRUE(index.contains("Quelle: messstellenliste.csv"));
    EXPECT_TRUE(index.contains("Seite 1 von 21"));
    const QString page = Poppler("pdftotext", {"-layout", "-f", "21", "-l", "21", pdf, "-"});
    EXPECT_TRUE(page.contains("Messstelle PT-121 — Seite 21 von 21")) << page.toStdString();
}

TEST_F(TagListTest, TheLanguageOfTheMainWindowIsTheListsLanguage)
{
    Open(kSample);
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_TRUE(Cell(RowOf("EI-119"), ui::TagListModel::Status).startsWith("no setting: Sorry"));
    EXPECT_EQ(w.Find<QPushButton>("ButtonPrintAll")->text(), "&Print all…");
    EXPECT_EQ(Rows()->headerData(ui::TagListModel::Tag, Qt::Horizontal).toString(), "Tag");
}

TEST(TagListReopen, TheLastListComesBackFromTheSettings)
{
    ui::StoredSettings stored = GermanUser();
    stored.TagListLastPath = kSample;
    Window w(stored);
    QAction* reopen = w.Find<QAction>("MenuItemTagListReopen");
    ASSERT_TRUE(reopen->isEnabled());
    EXPECT_EQ(reopen->text(), "&Zuletzt geöffnete Liste: messstellenliste.csv");
    reopen->trigger();
    EXPECT_EQ(w.Find<QTableView>("GridTags")->model()->rowCount(), 21);
    EXPECT_TRUE(w.boxes.empty());
}

TEST(TagListReopen, AListThatCannotBeUsedIsToldAndNothingOpens)
{
    QTemporaryDir dir;
    QFile noTag(dir.filePath("keine-messstelle.csv"));
    ASSERT_TRUE(noTag.open(QIODevice::WriteOnly));
    noTag.write("Name;Eingang;Ausgang\nA;4-20 mA;0-10 V\n");
    noTag.close();
    for (const QString& path : {dir.filePath("fehlt.csv"), noTag.fileName()}) {
        ui::StoredSettings stored = GermanUser();
        stored.TagListLastPath = path;
        Window w(stored);
        w.Find<QAction>("MenuItemTagListReopen")->trigger();
        ASSERT_EQ(w.boxes.size(), 1u) << path.toStdString();
        EXPECT_TRUE(w.boxes[0].text.startsWith("Die Messstellenliste wurde nicht geöffnet:\n" + path + "\n"));
        const auto* list = w.form->findChild<ui::TagListWindow*>("TagListWindow");
        EXPECT_TRUE(list == nullptr || !list->isVisible());
    }
}

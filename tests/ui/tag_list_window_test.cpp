// The tag-list window as a technician uses it: open the sample list from
// the File menu, find rows, take one into the main window, save the results
// and print the project report; the last list is reopened from the settings.
#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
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

// The macro must expand to a string literal, because the path is joined to it at compile time.
// Many numbers below come from this sample, such as 21 rows with EI-119 as the one without a
// setting, so a change to the list means changing those tests too.
const QString kSample = QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv");

// A list of the test's own in dir; its path.
QString WriteList(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, so they do not
    // compile in a function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
    // The path is copied out first, then the destructor of file flushes and closes it, so the
    // bytes are on disk before the caller opens the list.
    return file.fileName();
}

// The window with a list opened through File › Open tag list.
class TagListTest : public ::testing::Test {
protected:
    // The handlers are set on the classes, not on the window, so they would outlast the test and
    // answer the dialogs of the next one. This body runs before the member w is destroyed.
    ~TagListTest() override
    {
        ui::FileDialog::SetTestHandler({});
        ui::PrintDialog::SetTestHandler({});
    }

    // Answers the next file dialogs with path.
    void AnswerFileDialogs(const QString& path)
    {
        // The path is captured by value because the handler runs after this function has returned.
        // It ignores both arguments, so open and save dialogs get the same answer until another
        // handler is set.
        ui::FileDialog::SetTestHandler([path](const QString&, const QString&) { return path; });
    }

    // Opens path through the menu and returns the list window, or null if the main window has no
    // child of that name. The answer given here stays in force, so a test that saves afterwards
    // must set its own, or the save dialog would be answered with the list's path.
    ui::TagListWindow* Open(const QString& path)
    {
        AnswerFileDialogs(path);
        w.Find<QAction>("MenuItemTagListOpen")->trigger();
        return w.form->findChild<ui::TagListWindow*>("TagListWindow");
    }

    QTableView* Grid() const { return w.Find<QTableView>("GridTags"); }
    // This is the model the grid shows, so row numbers follow the current filter and sort order. A
    // row number taken before a change of either may mean another tag afterwards.
    QAbstractItemModel* Rows() const { return Grid()->model(); }
    // Looks through the shown rows only and returns the first match; a tag that is filtered out
    // gives -1, just like one that is not in the list.
    int RowOf(const QString& tag) const
    {
        for (int row = 0; row < Rows()->rowCount(); ++row)
            if (Cell(row, ui::TagListModel::Tag) == tag) return row;
        return -1;
    }
    QString Cell(int row, int column) const { return Rows()->index(row, column).data().toString(); }

    Window w;
};

// Runs a PDF tool and returns what it wrote to its standard output. A tool that cannot be started,
// or that needs more than 30 seconds, fails the expectation here, and the caller goes on with
// whatever output there is.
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
    // Counted from the end, so that items added in the middle of the menu do not break the test.
    EXPECT_EQ(names.mid(names.size() - 3), QStringList({"MenuItemDrucken", "N1", "MenuItemBeenden"}));
    EXPECT_EQ(w.Find<QAction>("MenuItemTagListOpen")->text(), "&Messstellenliste öffnen…");
    // No list has been opened yet, so there is nothing to reopen.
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
    // The three groups are the 10, 5 and 3 switches of one row. Without the spaces they are the 18
    // digits that ReadSwitches gives for the same tag in the bandwidth test, 111100000010011110;
    // the last digit is S3-3.
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Switches), "1111000000 10011 110");
    EXPECT_EQ(Cell(ft101, ui::TagListModel::Status), "OK");
    const int ei119 = RowOf("EI-119");
    EXPECT_TRUE(Cell(ei119, ui::TagListModel::Status).startsWith("keine Einstellung: "));
    // A row without a setting shows no switches at all, rather than a row of zeros that could be
    // taken for a real setting.
    EXPECT_EQ(Cell(ei119, ui::TagListModel::Switches), "");
    // The status speaks with its colour as well as its text.
    const auto colour = [&](int row) {
        return Rows()->index(row, ui::TagListModel::Status).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_NE(colour(ft101), colour(ei119));
    // The expected text is exactly 28 characters long; the count of shown rows that follows it is
    // left out of the comparison.
    EXPECT_EQ(w.Find<QLabel>("LabelSummary")->text().left(28), "21 Messstellen, 20 davon OK.");

    // The list is remembered, and the menu offers it again.
    QAction* reopen = w.Find<QAction>("MenuItemTagListReopen");
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_TRUE(reopen->text().contains("messstellenliste.csv"));
    // Closing the window is what stores the settings here. The check for an empty list of saves
    // comes before back(), which is undefined on an empty vector.
    w.form->close();
    ASSERT_FALSE(w.store.saved.empty());
    EXPECT_EQ(w.store.saved.back().TagListLastPath, kSample);
}

TEST_F(TagListTest, FindsRowsByAnyColumnAndKeepsOnlyProblemsWhenAsked)
{
    Open(kSample);
    auto* find = w.Find<QLineEdit>("EditFilter");
    // Written in lower case on purpose: the cells have "Kühlwasser", so the search must ignore
    // case.
    find->setText("kühlwasser");
    EXPECT_EQ(Rows()->rowCount(), 4);
    find->setText("mV");
    EXPECT_EQ(Rows()->rowCount(), 4);
    EXPECT_TRUE(w.Find<QLabel>("LabelSummary")->text().contains("4 von 21 Zeilen"));
    // Find and the check box both narrow the rows, so the text is cleared first; otherwise the
    // single row would not show what the check box does alone.
    find->clear();
    w.Find<QCheckBox>("CheckProblems")->setChecked(true);
    ASSERT_EQ(Rows()->rowCount(), 1);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "EI-119");
    w.Find<QCheckBox>("CheckProblems")->setChecked(false);

    Grid()->sortByColumn(ui::TagListModel::Tag, Qt::AscendingOrder);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "AT-117");
    // Descending by line puts the last row of the file first. The numbers must be compared as
    // numbers: as text, 9 would come before 20.
    Grid()->sortByColumn(ui::TagListModel::Line, Qt::DescendingOrder);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "PT-121");
}

TEST_F(TagListTest, DoubleClickOrEnterTakesARowIntoTheMainPageAndCalculatesIt)
{
    Open(kSample);
    // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the table
    // itself, whose headers would shift the position.
    const QRect lt108 = Grid()->visualRect(Rows()->index(RowOf("LT-108"), ui::TagListModel::Tag));
    // As the window system sends a double-click: a click, then the second press.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, lt108.center());
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, lt108.center());
    // LT-108 has a falling input range, 20…4 mA. Minimum and maximum are taken over as the list
    // has them and are not put in order.
    EXPECT_EQ(w.Find<QLineEdit>("EditEMin")->text(), "20");
    EXPECT_EQ(w.Find<QLineEdit>("EditEMax")->text(), "4");
    EXPECT_EQ(w.Find<QLineEdit>("EditAMin")->text(), "0");
    EXPECT_EQ(w.Find<QLineEdit>("EditAMax")->text(), "10");
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnEmA")->isChecked());
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnAV")->isChecked());
    EXPECT_TRUE(w.PrintEnabled());
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "101100000110000110");
    EXPECT_FALSE(w.Text("Label2Help").isEmpty());

    // Enter on a row in mV with 10 Hz: the row's bandwidth sets S3-3.
    Grid()->setCurrentIndex(Rows()->index(RowOf("TT-109"), ui::TagListModel::Tag));
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(w.Find<QLineEdit>("EditEMax")->text(), "50");
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnEmV")->isChecked());
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnAmA")->isChecked());
    // The last digit is S3-3 and is 1 for the 10 Hz of this row; for LT-108 above it was 0.
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "010010100000001001");
    EXPECT_TRUE(w.boxes.empty());
}

// The stored bandwidth is the user's (here 10 Hz); a row's bandwidth holds
// for its own result, an empty cell means 10 kHz as in cx7, and the window
// writes the same results as cx7, before and after a row was taken.
TEST(TagListBandwidth, TakingARowNeverChangesTheStoredBandwidth)
{
    ui::StoredSettings stored = GermanUser();
    // 0 stands for 10 Hz, as the radio button checked further down shows. It differs from the 10
    // kHz of an empty cell, so a mix-up of the two shows in S3-3.
    stored.Bandwidth = 0;
    Window w(stored);
    QTemporaryDir dir;
    // Saves through the button and returns the bytes of the file. The handler refers to name,
    // which lives only as long as this call, so the click has to happen in here and no other
    // dialog may open later without a new handler.
    const auto saveCsv = [&](const QString& name) {
        ui::FileDialog::SetTestHandler([&](const QString&, const QString&) { return dir.filePath(name); });
        w.Find<QPushButton>("ButtonSaveCsv")->click();
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    ui::FileDialog::SetTestHandler([](const QString&, const QString&) { return kSample; });
    w.Find<QAction>("MenuItemTagListOpen")->trigger();
    auto* grid = w.Find<QTableView>("GridTags");
    // Makes the row with this tag current and presses Enter. If no row has the tag, the current
    // row stays as it was and Enter takes that one, which the switch check after the call would
    // show.
    const auto take = [&](const char* tag) {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, ui::TagListModel::Tag).data().toString() == tag)
                grid->setCurrentIndex(grid->model()->index(row, ui::TagListModel::Tag));
        QTest::keyClick(grid, Qt::Key_Return);
    };

    QProcess cx7;  // with the test window's decimal comma
    // The "-" sends the CSV to standard output, where it can be read without a second file.
    // Language and decimal separator must match the test window, because the results are compared
    // byte for byte.
    cx7.start(CX7_BINARY, {"--lang", "de", "--decimal-separator", ",", "--tags", kSample, "--csv", "-"});
    ASSERT_TRUE(cx7.waitForFinished(30000));
    const QByteArray expected = cx7.readAllStandardOutput();
    // Without this check, a program that wrote nothing and a window that saved an empty file would
    // count as equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(saveCsv("before.csv"), expected);

    take("FT-101");  // no bandwidth: 10 kHz, S3-3 OFF
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "111100000010011110");
    take("TT-109");  // 10Hz: S3-3 ON
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "010010100000001001");
    // The same tag once more, now after a 10 Hz row: S3-3 must go back to OFF, so the bandwidth of
    // TT-109 must not carry over to a row with an empty cell.
    take("FT-101");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), "111100000010011110");
    // The user's own next request has the stored bandwidth again.
    w.Enter("EditAMax", "9");
    w.Ok();
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed).back(), '1');
    EXPECT_TRUE(w.Find<QRadioButton>("RBtn10Hz")->isChecked());

    EXPECT_EQ(saveCsv("after.csv"), expected);
    // Reads the list again after rows were taken and the user has calculated, to show that neither
    // has an effect on the results of a fresh reading.
    w.Find<QAction>("MenuItemTagListReopen")->trigger();
    EXPECT_EQ(saveCsv("reopened.csv"), expected);
    EXPECT_TRUE(w.boxes.empty());
    w.form->close();
    ASSERT_FALSE(w.store.saved.empty());
    EXPECT_EQ(w.store.saved.back().Bandwidth, 0);
    // This test does not use the fixture whose destructor clears the handlers, and the last one
    // refers to locals of this test, so it is cleared by hand.
    ui::FileDialog::SetTestHandler({});
}

TEST_F(TagListTest, ARowThatWasNotReadStaysInTheListWithItsReason)
{
    Open(QStringLiteral(CX7_TAGLIST_DATA "/statuses.csv"));
    // Puts known values on the main page first. The 1 still in EditEMin at the end then proves
    // that the refused row has not overwritten them.
    w.Request("1", "5", "RBtnEV", "4", "20", "RBtnAmA");
    for (int row = 0; row < Rows()->rowCount(); ++row) {
        if (!Cell(row, ui::TagListModel::Status).startsWith("Einheit unbekannt")) continue;
        Grid()->setCurrentIndex(Rows()->index(row, 0));
        QTest::keyClick(Grid(), Qt::Key_Return);
        // One row is enough, and a second one would add another box. If no row matches, no box
        // appears and the count below fails, so the loop cannot pass by finding nothing.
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
    Open(WriteList(dir, "markup.csv", "Tag;Eingang;Ausgang\n<b>T1</b>;<img src=x>4-20 mA;0-10 V\n"));
    ASSERT_EQ(Rows()->rowCount(), 1);
    EXPECT_EQ(Cell(0, ui::TagListModel::Tag), "<b>T1</b>");
    EXPECT_TRUE(Cell(0, ui::TagListModel::Status).contains("'<img src=x>4-20 mA'"));
    // Qt shows a tooltip as rich text when it looks like markup, so the quoted cell must arrive
    // there escaped, while the table cell above keeps its characters unchanged.
    const QString tip = Rows()->index(0, ui::TagListModel::Status).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("&lt;img src=x&gt;")) << tip.toStdString();
    EXPECT_FALSE(tip.contains("<img"));
}

TEST_F(TagListTest, SavesTheResultsAsCsvThatReadsBack)
{
    Open(kSample);
    QTemporaryDir dir;
    const QString csv = dir.filePath("ergebnisse.csv");
    // Replaces the answer left by Open, which is still the path of the sample.
    AnswerFileDialogs(csv);
    w.Find<QPushButton>("ButtonSaveCsv")->click();
    EXPECT_TRUE(w.boxes.empty());
    const taglist::TagListReading back = taglist::ReadTagListFile(csv.toStdString(), DEUTSCH);
    ASSERT_EQ(back.problem, taglist::FileProblem::None) << back.message;
    // EI-119 is written too, although it has no result: a row without a setting must not get lost
    // on the way through the CSV.
    ASSERT_EQ(back.list.rows.size(), 21u);
    EXPECT_EQ(back.list.format.delimiter, ';');
    EXPECT_EQ(back.list.format.encoding, taglist::Encoding::Windows1252);
    const std::vector<std::string>& header = back.list.header;
    EXPECT_EQ(header.front(), "Messstelle");
    EXPECT_EQ(header.back(), "Schaltschrank");  // the list's own columns; the results are recognised

    // A file that cannot be written is told in the window's language, and
    // nothing is left.
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    // The folder does not exist, so the file cannot be created. No box had appeared up to here, so
    // the single box below belongs to this save.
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
    // Returning true stands for the user confirming the dialog. The output goes to a PDF, so the
    // test needs no printer and can read the pages back.
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    w.Find<QPushButton>("ButtonPrintAll")->click();
    EXPECT_TRUE(w.boxes.empty());
    // One index page and one page for each of the 20 tags that are OK make 21. pdfinfo pads the
    // number with spaces, hence the "+", and the line break keeps 21 from matching a longer number
    // such as 210.
    EXPECT_TRUE(Poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages: +21\n")));
    // -f and -l limit the text to one page, -layout keeps the columns side by side, and the final
    // "-" writes to standard output, which Poppler returns.
    const QString index = Poppler("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_TRUE(index.contains("Projektbericht: Messstellenliste"));
    EXPECT_TRUE(index.contains("Quelle: messstellenliste.csv"));
    EXPECT_TRUE(index.contains("Seite 1 von 21"));
    const QString page = Poppler("pdftotext", {"-layout", "-f", "21", "-l", "21", pdf, "-"});
    EXPECT_TRUE(page.contains("Messstelle PT-121 — Seite 21 von 21")) << page.toStdString();
}

// Keys where a technician expects them: Enter in Find goes to the first row
// found and a second Enter takes it; Esc closes the window. Another list
// opens without the last one's Find text.
TEST_F(TagListTest, FindEnterAndEscape)
{
    ui::TagListWindow* list = Open(kSample);
    auto* find = w.Find<QLineEdit>("EditFilter");
    find->setFocus();
    QTest::keyClicks(find, "TT-10");
    ASSERT_EQ(Rows()->rowCount(), 3);  // TT-103, TT-104, TT-109
    // Turns the order into TT-109, TT-104, TT-103. The row reached by Enter must be the first one
    // shown, not the first one in the file.
    Grid()->sortByColumn(ui::TagListModel::Tag, Qt::DescendingOrder);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Grid()->currentIndex().row(), 0);
    // Asks the window for its focus widget rather than the application, which has one only while a
    // window is active.
    EXPECT_EQ(list->focusWidget(), Grid());
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(w.Find<QLineEdit>("EditEMax")->text(), "50");  // TT-109: 0…50 mV
    EXPECT_TRUE(w.Find<QRadioButton>("RBtnEmV")->isChecked());

    // Nothing found: Enter stays in Find.
    find->setText("no such tag");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_FALSE(Grid()->currentIndex().isValid());

    // The second list goes into the same window, so list and find stay valid and can show that the
    // old text is gone.
    Open(QStringLiteral(CX7_TAGLIST_DATA "/statuses.csv"));
    EXPECT_EQ(find->text(), "");
    EXPECT_EQ(Rows()->rowCount(), 9);

    list->activateWindow();
    // Qt shortcuts work only in the active window, and the window system may grant activation
    // late, so the test waits for it before sending Esc.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    QTest::keyClick(Grid(), Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
}

// "1 tag", not "1 tags"; "of 1 row", not "of 1 rows".
TEST_F(TagListTest, OneTagIsOneTag)
{
    QTemporaryDir dir;
    Open(WriteList(dir, "one.csv", "Tag;Input;Output\nFT-1;4-20 mA;0-10 V\n"));
    EXPECT_TRUE(w.Find<QLabel>("LabelSummary")->text().startsWith("1 Messstelle, 1 davon OK. 1 von 1 Zeile angezeigt."))
        << w.Find<QLabel>("LabelSummary")->text().toStdString();
    // The summary already on screen must change its language without the list being opened again.
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_TRUE(w.Find<QLabel>("LabelSummary")->text().startsWith("1 tag, 1 of them OK. 1 of 1 row shown."))
        << w.Find<QLabel>("LabelSummary")->text().toStdString();
    Open(kSample);
    EXPECT_TRUE(w.Find<QLabel>("LabelSummary")->text().startsWith("21 tags, 20 of them OK. 21 of 21 rows shown."));
}

// The window, and a message box with the longest texts it can show, fit a
// 1366 × 768 screen.
TEST_F(TagListTest, TheWindowAndItsBoxesFitASmallScreen)
{
    const QSize screen(1366, 768);
    ui::TagListWindow* list = Open(kSample);
    EXPECT_LE(list->frameGeometry().width(), screen.width());
    EXPECT_LE(list->frameGeometry().height(), screen.height());
    // A window cannot normally be made smaller than its minimum size hint by hand, so the hint has
    // to fit the screen as well as the size it opens with.
    EXPECT_LE(list->minimumSizeHint().width(), screen.width());
    EXPECT_LE(list->minimumSizeHint().height(), screen.height());

    // A cell of thousands of characters, quoted by the row's message.
    QTemporaryDir dir;
    // 200 characters and ".csv" make a name of 204, which still fits the usual limit of 255 bytes,
    // so the list opens and only the cell of 6000 characters is at fault.
    Open(WriteList(dir, QString(200, u'n') + ".csv", "Tag;Input;Output\nFT-1;" + QByteArray(6000, 'x') + ";0-10 V\n"));
    Grid()->setCurrentIndex(Rows()->index(0, ui::TagListModel::Tag));
    QTest::keyClick(Grid(), Qt::Key_Return);
    ASSERT_EQ(w.boxes.size(), 1u);
    // The boxes the window shows: that one, and one naming the long path.
    QStringList texts{w.boxes[0].text};
    // Emptied so that the next count sees only the box from printing.
    w.boxes.clear();
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A name of 3000 characters is longer than file systems commonly allow, so the PDF cannot
        // be written and the window has to report the path.
        printer.setOutputFileName(dir.filePath(QString(3000, u'p')));
        return true;
    });
    w.Find<QPushButton>("ButtonPrintAll")->click();
    ASSERT_EQ(w.boxes.size(), 1u);
    texts << w.boxes[0].text;
    for (const QString& text : texts) {
        QMessageBox box(QMessageBox::Critical, "Fehler", text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        // show() and not exec(), which would block the test until someone closed the box. The box
        // must be shown before it is measured, since its layout and frame are settled only then.
        box.show();
        EXPECT_LE(box.frameGeometry().height(), screen.height()) << text.left(80).toStdString();
        EXPECT_LE(box.frameGeometry().width(), screen.width()) << text.left(80).toStdString();
    }
}

// A pipe or a device is no list: it is refused at once, never waited on.
TEST(TagListReopen, APipeOrADeviceIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("liste.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a pipe for reading blocks until a writer comes, and /dev/zero never ends, so a plain
    // read of either would hang. The path comes from the settings, and each pass builds its own
    // window, so the count of boxes starts at zero.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        ui::StoredSettings stored = GermanUser();
        stored.TagListLastPath = path;
        Window w(stored);
        w.Find<QAction>("MenuItemTagListReopen")->trigger();
        ASSERT_EQ(w.boxes.size(), 1u) << path.toStdString();
        EXPECT_EQ(w.boxes[0].text,
                  "Die Messstellenliste wurde nicht geöffnet:\n" + path +
                      "\nDie Datei kann nicht gelesen werden: Not a regular file (a pipe or a device)");
    }
}

TEST_F(TagListTest, TheLanguageOfTheMainWindowIsTheListsLanguage)
{
    Open(kSample);
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    // The list was opened in German, so the row messages must be made anew on the switch and not
    // kept as they were read.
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
    // The item names only the file, not its folder, although the settings hold the full path.
    EXPECT_EQ(reopen->text(), "&Zuletzt geöffnete Liste: messstellenliste.csv");
    reopen->trigger();
    EXPECT_EQ(w.Find<QTableView>("GridTags")->model()->rowCount(), 21);
    EXPECT_TRUE(w.boxes.empty());
}

TEST(TagListReopen, AListThatCannotBeUsedIsToldAndNothingOpens)
{
    QTemporaryDir dir;
    // The header has "Name" where a tag column is needed; the rest of the file is good, so the
    // missing column is the only reason to refuse it.
    const QString noTag = WriteList(dir, "keine-messstelle.csv", "Name;Eingang;Ausgang\nA;4-20 mA;0-10 V\n");
    for (const QString& path : {dir.filePath("fehlt.csv"), noTag}) {
        ui::StoredSettings stored = GermanUser();
        stored.TagListLastPath = path;
        Window w(stored);
        w.Find<QAction>("MenuItemTagListReopen")->trigger();
        ASSERT_EQ(w.boxes.size(), 1u) << path.toStdString();
        EXPECT_TRUE(w.boxes[0].text.startsWith("Die Messstellenliste wurde nicht geöffnet:\n" + path + "\n"));
        const auto* list = w.form->findChild<ui::TagListWindow*>("TagListWindow");
        // Either outcome is accepted: it does not matter whether the window was created, only that
        // the user does not see it.
        EXPECT_TRUE(list == nullptr || !list->isVisible());
    }
}

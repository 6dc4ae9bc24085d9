/*
 * Drives a built main window the way a user does, through entries, buttons, menu items and keys,
 * and reads back its labels, tables, pictures and dialogs. The usual path is Window, Request, Ok
 * and then a comparison; a change of an entry, a unit or the language clears the result and a new
 * Ok is needed. Switch pictures are compared as strings with one character per switch, '1' for on.
 * A modal dialog blocks the call that opens it, so what is to happen inside is queued beforehand.
 * The handlers that replace the file and print dialogs are shared by all windows, so each test
 * that sets one takes it away again.
 */
#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <limits>

#include "app/qt_translations.h"
#include "support/contrast.h"
#include "support/named_rows.h"
#include "support/requests.h"
#include "ui/dialogs.h"
#include "ui/file_dialog.h"
#include "ui/tag_list_model.h"
#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// 4…20 mA to 0…10 V: 4..20 mA / 0..10V, no adjustment, above 10 kHz.
constexpr const char* kLiveZeroSwitches =
    "1111000000"
    "10011"
    "110";

}  // namespace

// The picture is read before Ok as well, to show that entering a request draws nothing by itself.
// Text and Shown differ in their line ends: the result's text keeps \r\n, while the label displays
// it with \n.
TEST(MainWindow, OkShowsSwitchesStepsAndEnablesPrint)
{
    Window w;
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    w.Ok();
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kLiveZeroSwitches);
    EXPECT_EQ(w.Text("LabelEinstellungen"), "Einstellungen");
    EXPECT_EQ(w.Text("Label1Help"), "Schalter einstellen");
    EXPECT_EQ(w.Text("Label2Help"), "Klemme 1 (+) und 4 (-) : Eingang\r\nKlemme 5 (+) und 6 (-) : Ausgang");
    EXPECT_EQ(w.Shown("Label2Help"), "Klemme 1 (+) und 4 (-) : Eingang\nKlemme 5 (+) und 6 (-) : Ausgang");
    EXPECT_EQ(w.Text("Label4Help"), "Klemmen 7 und 8:\r\nHilfsenergie\r\n24 V DC\r\n100...230 V AC");
    EXPECT_TRUE(w.PrintEnabled());
    EXPECT_TRUE(w.boxes.empty());
}

TEST(MainWindow, EveryResultLabelHasItsControlAndShowsTheResultsText)
{
    // Reversed input with both steps fills all labels but the output's mark.
    Window w(GermanUser(), {"Dienstmodus"});
    w.Request("7", "0", "RBtnEV", "0,5", "9,5", "RBtnAV");
    w.Ok();
    // The expected texts come from a direct call of Calculate with the same entries, so this test
    // checks the way from result to label and not the wording. Each row holds a label's name and a
    // pointer to the member of r.labels that belongs in it.
    const RequestResult r = Calculate(test::MakeRequest("7", "0", InputUnit::V, "0,5", "9,5", OutputUnit::V));
    for (const LabelRow& row : kResultLabels) {
        const std::string name(row.name);
        EXPECT_EQ(w.Text(name.c_str()), ui::Q(r.labels.*row.text)) << name;
    }
    // Two empty strings would also compare equal above. These two checks make sure that the
    // request really fills the labels of the second step and the reversed input.
    EXPECT_NE(w.Text("Label3Help"), "");
    EXPECT_NE(w.Text("LabelInVerpolt"), "");
}

TEST(MainWindow, FirstKeystrokeClearsTheResultAndOkCalculatesAgain)
{
    Window w;
    w.Request("4", "20", "RBtnEmA", "0", "5", "RBtnAV");
    w.Ok();
    ASSERT_TRUE(w.PrintEnabled());
    auto* edit = w.Find<QLineEdit>("EditAMax");
    edit->setFocus();
    // The cursor goes to the end without selecting anything, so Backspace removes exactly one
    // character: "5" becomes an empty entry, and the "10" typed later is the whole new value.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const LabelRow& row : kResultLabels) EXPECT_EQ(w.Text(std::string(row.name).c_str()), "") << row.name;
    for (const char* label : {"LabelV", "LabelInU"}) EXPECT_EQ(w.Text(label), "") << label;
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    EXPECT_FALSE(w.PrintEnabled());
    // Only the marks inside the table go; the heading in its corner is not part of the result and
    // stays.
    EXPECT_EQ(w.Cell("SGridDaten", 1, 1), "");
    EXPECT_EQ(w.Cell("SGridDaten", 0, 0), "Eing.\\Ausg.");
    // Typing completes a valid request again, 4..20 mA to 0..10 V, yet the picture stays empty:
    // only Ok calculates.
    QTest::keyClicks(edit, "10");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    w.Ok();
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kLiveZeroSwitches);
}

TEST(MainWindow, SecondOkWithoutChangeCalculatesNothing)
{
    Window w;
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // Mark S1-1's ON half: a second calculation would paint it red again.
    auto* picture = w.Find<ui::PictureView>("ImageS");
    // The mark is drawn straight into the picture, past the window's own bookkeeping. It therefore
    // survives only if the second Ok leaves the picture alone; comparing the switches would not
    // tell, since a repeated calculation gives the same ones.
    picture->Draw([](QImage& image) { artwork::PaintSwitch(image, 0, true, qRgb(0, 0, 255)); });
    w.Ok();
    EXPECT_EQ(UniformColour(w.SwitchPicture(), SwitchRects[0].on), qRgb(0, 0, 255));
}

// The string must hold at least kSwitchCount characters, as the loop does not look at its length.
// Any character other than '1' counts as off.
SwitchStates StatesOf(const std::string& switches)
{
    SwitchStates states{};
    for (int p = 0; p < kSwitchCount; ++p) states[p] = switches[static_cast<std::size_t>(p)] == '1';
    return states;
}

// On a screen at 200 % or 150 % the switch picture is drawn at that ratio,
// with the switches the result sets, also when the ratio comes after them;
// the bandwidth switch and a cleared result follow.
TEST(MainWindow, TheSwitchPictureIsDrawnAtTheScreensRatioWithTheSwitches)
{
    Window w;
    auto* view = w.Find<ui::PictureView>("ImageS");
    // Ratio 2 is asked for before there is a result and 1.5 only afterwards, so both orders are
    // covered: a picture already made has to take up later drawings, and one made late has to
    // catch up with the earlier ones.
    EXPECT_TRUE(view->PictureAt(2) == artwork::SwitchPictureAt(2));
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // The expected picture is built from scratch at the wanted ratio, artwork first and switches
    // on top. Comparing whole images also catches a picture that was merely scaled up from the one
    // at ratio 1.
    const auto expected = [](qreal ratio, const std::string& switches) {
        QImage picture = artwork::SwitchPictureAt(ratio);
        artwork::PaintSwitches(picture, StatesOf(switches), artwork::kRed);
        return picture;
    };
    EXPECT_TRUE(view->PictureAt(2) == expected(2, kLiveZeroSwitches));
    EXPECT_TRUE(view->PictureAt(1.5) == expected(1.5, kLiveZeroSwitches));
    w.Check("RBtn10Hz");
    // The bandwidth switch is the last character. All before it are kept and a '1' is appended, so
    // the end "110" becomes "111".
    const std::string below10Hz = std::string(kLiveZeroSwitches).substr(0, kSwitchCount - 1) + "1";
    EXPECT_TRUE(view->PictureAt(1.5) == expected(1.5, below10Hz));
    EXPECT_TRUE(view->PictureAt(2) == expected(2, below10Hz));
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), below10Hz);
    w.Enter("EditAMax", "5");
    EXPECT_TRUE(view->PictureAt(2) == artwork::SwitchPictureAt(2));
    // No one has asked for 1.25 yet. A picture made for a new ratio after the clearing must not
    // bring back the switches drawn before it.
    EXPECT_TRUE(view->PictureAt(1.25) == artwork::SwitchPictureAt(1.25));
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
}

// The drawings kept for another ratio do not pile up: once there are 32,
// they are forgotten when the picture is the artwork's own again.
TEST(PictureViews, ForgetTheirDrawingsOnceThePictureIsItsOwnAgain)
{
    ui::PictureView view;
    view.SetArtwork(artwork::SwitchPictureAt);
    const auto mark = [](QImage& picture) { artwork::PaintSwitch(picture, 0, true, artwork::kRed); };
    const auto clear = [](QImage& picture) { artwork::ClearSwitches(picture); };
    // The two lambdas have different types, so one is converted to Drawing to give the conditional
    // expression a common type. Odd numbers mark and even ones clear, so the 31st drawing leaves a
    // mark.
    for (int n = 1; n <= 31; ++n) view.Draw(n % 2 == 1 ? ui::PictureView::Drawing(mark) : clear);
    EXPECT_EQ(view.KeptDrawings(), 31u);  // the last one marked
    view.Draw(mark);
    EXPECT_EQ(view.KeptDrawings(), 32u);  // not the artwork's own
    // The limit is already reached and this drawing restores the plain artwork, so nothing kept is
    // needed to rebuild the picture at another ratio and the count falls to 0. Forgetting them one
    // step earlier would have lost the mark.
    view.Draw(clear);
    EXPECT_EQ(view.KeptDrawings(), 0u);
    EXPECT_TRUE(view.PictureAt(2) == artwork::SwitchPictureAt(2));
    // Below the limit the drawings are kept even though each of these leaves the plain artwork.
    // The 32nd reaches the limit and meets the other condition at once.
    for (int n = 1; n <= 31; ++n) view.Draw(clear);
    EXPECT_EQ(view.KeptDrawings(), 31u);
    view.Draw(clear);
    EXPECT_EQ(view.KeptDrawings(), 0u);
}

// A failed reading is not remembered as a finished calculation: the second Ok reads the entries
// again and shows a second box, unlike an Ok after a result, which does nothing.
TEST(MainWindow, UnreadableEntryShowsTheMessageEveryTime)
{
    Window w;
    w.Request("4", "abc", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    w.Ok();
    ASSERT_EQ(w.boxes.size(), 2u);
    EXPECT_EQ(w.boxes[0].caption, "Fehler");
    EXPECT_EQ(w.boxes[0].text, "Eingabe unvollständig bzw. unzulässig");
    EXPECT_EQ(w.Text("Label2Help"), "");
    EXPECT_FALSE(w.PrintEnabled());
}

TEST(MainWindow, RangeErrorStaysUntilAnEntryChanges)
{
    Window w;
    // The span from 5 to 5 is 0 V. The entries are readable, so the message goes to the labels and
    // not to a box; with 6 as the end value the span of 1 V is accepted.
    w.Request("0", "10", "RBtnEV", "5", "5", "RBtnAV");
    w.Ok();
    EXPECT_EQ(w.Text("Label2Help"), "\r\nDiese Geräteeinstellung ist leider nicht möglich:");
    EXPECT_EQ(w.Text("Label3Help"), "Die zulässige Ausgangsspanne wurde unterschritten.");
    EXPECT_FALSE(w.PrintEnabled());
    w.Enter("EditAMax", "6");
    EXPECT_EQ(w.Text("Label3Help"), "");
    w.Ok();
    EXPECT_EQ(w.Text("Label1Help"), "Schalter einstellen");
    EXPECT_TRUE(w.PrintEnabled());

    // The second window shows that a range error counts as a finished calculation: another Ok
    // leaves the text standing. Choosing another unit clears it just as an edited entry does, and
    // the next Ok calculates anew and finds the same span of 0 in mA.
    Window again;
    again.Request("0", "10", "RBtnEV", "5", "5", "RBtnAV");
    again.Ok();
    again.Ok();
    EXPECT_TRUE(again.boxes.empty());
    EXPECT_EQ(again.Text("Label3Help"), "Die zulässige Ausgangsspanne wurde unterschritten.");
    again.Check("RBtnAmA");
    EXPECT_EQ(again.Text("Label2Help"), "");
    again.Ok();
    EXPECT_EQ(again.Text("Label3Help"), "Die zulässige Ausgangsspanne wurde unterschritten.");
}

TEST(MainWindow, LanguageFromTheMenuClearsAndRelabels)
{
    Window w;
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // The result is cleared because its texts are in the old language. The entries stay, so the
    // next Ok gives the same result in English without anything being typed again.
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_FALSE(w.PrintEnabled());
    EXPECT_EQ(w.Text("Label2Help"), "");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    EXPECT_EQ(w.Text("LabelEingang"), "Input");
    EXPECT_EQ(w.Text("LabelAMax"), "End value");
    EXPECT_EQ(w.Find<QMenu>("MenuItemDatei")->title(), "&File");
    EXPECT_EQ(w.Find<QAction>("MenuItemDrucken")->text(), "&Print...");
    EXPECT_EQ(w.Find<QAction>("MenuItemInfo")->text(), "Inf&o...");
    EXPECT_TRUE(w.Find<QAction>("MenuItemEnglisch")->isChecked());
    EXPECT_EQ(w.Find<QLineEdit>("EditEMax")->text(), "20");
    w.Ok();
    EXPECT_EQ(w.Text("Label2Help"), "Terminal 1 (+) and 4 (-) : Input\r\nTerminal 5 (+) and 6 (-) : Output");
}

TEST(MainWindow, ServiceGridsAfterACalculation)
{
    Window w;
    // The gain follows from the request: 10 V / 0.06 V = 166.67, shown with a decimal comma in
    // LabelV.
    w.Request("0", "60", "RBtnEmV", "0", "10", "RBtnAV");
    w.Ok();
    w.Find<QAction>("MenuErgebnis")->trigger();
    // Cell takes the column first and the row second, the reverse of QTableWidget::item. (0, 16)
    // is the last of 17 rows in the left column, (6, 0) the last of 7 columns in the top row.
    EXPECT_EQ(w.Cell("SGridDaten", 0, 0), "Eing.\\Ausg.");
    EXPECT_EQ(w.Cell("SGridDaten", 0, 16), "4..20 mA");
    EXPECT_EQ(w.Cell("SGridDaten", 6, 0), "4..20mA");
    EXPECT_EQ(w.Cell("SGridDaten", 2, 1), "so");
    EXPECT_EQ(w.Cell("SGridDaten", 5, 1), "AEsVEU2");
    EXPECT_EQ(w.Cell("SGridSpan", 1, 1), "    1");
    EXPECT_EQ(w.Cell("SGridSpan", 0, 1), "60 mV");
    EXPECT_EQ(w.Cell("SGridZero", 2, 1), "  -25");
    EXPECT_EQ(w.Text("LabelV"), "Verstärkung = 166,67");
    EXPECT_EQ(w.Text("LabelInU"), "Übersteuerung =  0,06");
    w.Find<QAction>("MenuAuswertung")->trigger();
    auto* aw = w.Find<QTableWidget>("SGridAW");
    // The table is resized to the result: it has 5 rows when built and 8 after this calculation.
    EXPECT_EQ(aw->rowCount(), 8);
    EXPECT_EQ(w.Cell("SGridAW", 0, 0), "Eingang");
    EXPECT_EQ(w.Cell("SGridAW", 0, 3), "150 mV");
    EXPECT_EQ(w.Text("LabelfIndex"), "fIndex = 0");

    // Only the marks are cleared by a change; the numbers stay until the next OK.
    w.Enter("EditEMax", "70");
    EXPECT_EQ(w.Cell("SGridDaten", 2, 1), "");
    EXPECT_EQ(w.Cell("SGridSpan", 1, 1), "    1");
    EXPECT_EQ(aw->rowCount(), 8);
}

// The tables of a hidden service page are written when it is shown, and
// show what they would have shown had they been written at the OK: here the
// first OK's numbers without its marks, as an entry changed and the next OK
// failed.
TEST(MainWindow, ServiceGridsOfAHiddenPageShowTheLastCalculationWhenShown)
{
    Window w;
    w.Request("0", "60", "RBtnEmV", "0", "10", "RBtnAV");
    w.Ok();
    // "x" cannot be read, so the Ok that follows shows a box and gives no new result. The change
    // itself has already taken away the marks and the gain, while the numbers of the first Ok are
    // still due on the hidden pages.
    w.Enter("EditEMax", "x");
    w.Ok();
    ASSERT_EQ(w.boxes.size(), 1u);
    // An empty cell proves that the writing was put off. Without this check the test would also
    // pass if the tables were filled at the Ok.
    EXPECT_EQ(w.Cell("SGridAW", 0, 3), "");  // not shown yet
    w.Find<QAction>("MenuErgebnis")->trigger();
    EXPECT_EQ(w.Cell("SGridDaten", 2, 1), "");
    EXPECT_EQ(w.Cell("SGridDaten", 0, 16), "4..20 mA");
    EXPECT_EQ(w.Cell("SGridSpan", 1, 1), "    1");
    EXPECT_EQ(w.Cell("SGridZero", 2, 1), "  -25");
    EXPECT_EQ(w.Text("LabelV"), "");
    w.Find<QAction>("MenuAuswertung")->trigger();
    EXPECT_EQ(w.Cell("SGridAW", 0, 3), "150 mV");
    EXPECT_EQ(w.Text("LabelfIndex"), "fIndex = 0");

    // OK while the page is shown writes it at once.
    w.Enter("EditEMax", "50");
    w.Ok();
    // The expected table is built from a separate calculation for 0..50 mV, with the decimal comma
    // of a German window. SGridAW is on the page shown last, so no menu item is triggered between
    // the Ok and the reading.
    const RequestResult r = Calculate(test::MakeRequest("0", "50", InputUnit::mV, "0", "10", OutputUnit::V));
    const CandidateTexts texts = BuildCandidateTexts(r.candidates, r.fIndex, U',');
    // A wrong row count ends the test here, before the loop asks for cells that may not exist.
    ASSERT_EQ(w.Find<QTableWidget>("SGridAW")->rowCount(), static_cast<int>(texts.SGridAW.size()));
    for (std::size_t row = 0; row < texts.SGridAW.size(); ++row)
        EXPECT_EQ(w.Cell("SGridAW", 1, static_cast<int>(row)), ui::Q(texts.SGridAW[row][1])) << row;
}

TEST(MainWindow, BandwidthRepaintsOnlyTheBandwidthSwitch)
{
    Window w;
    w.Check("RBtn10Hz");  // before a result: nothing drawn
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    // The bandwidth goes back to 10 kHz before the Ok, because kLiveZeroSwitches has the last
    // switch off. Left at 10 Hz, the result would end in "111".
    w.Check("RBtn10kHz");
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    w.Check("RBtn10Hz");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed),
              "1111000000"
              "10011"
              "111");
    // The bandwidth is not an entry of the calculation in the sense of the range fields: changing
    // it keeps the result, and printing stays possible.
    EXPECT_TRUE(w.PrintEnabled());
    w.Check("RBtn10kHz");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kLiveZeroSwitches);
}

TEST(MainWindow, NoUsableRangePairLeavesThePictureEmptyAndPrintEnabled)
{
    Window w;
    // The entries are readable and break no range limit, but no range pair fits them. This counts
    // as a result, with the refusal in Label2Help and printing enabled, whereas a range error
    // leaves printing disabled.
    w.Request("9", "10", "RBtnEV", "0", "10", "RBtnAV");
    w.Ok();
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    EXPECT_TRUE(w.PrintEnabled());
    EXPECT_EQ(w.Text("Label2Help"), "\r\nDiese Geräteeinstellung ist leider nicht möglich:");
    EXPECT_EQ(w.Text("LabelEinstellungen"), "");
    w.Find<QAction>("MenuAuswertung")->trigger();
    EXPECT_EQ(w.Find<QTableWidget>("SGridAW")->rowCount(), 2);
    // There is a result but it sets no switches, so the bandwidth must not draw its own switch
    // alone.
    w.Check("RBtn10Hz");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
}

TEST(MainWindow, PagesFromTheServiceMenu)
{
    Window w(GermanUser(), {"Dienstmodus"});
    auto* pages = w.Find<QStackedWidget>("PageControl1");
    EXPECT_TRUE(w.Find<QMenu>("MenuItemService")->menuAction()->isVisible());
    // MenuBlauzone comes last, because the language page it opens holds BitBtn2, which is clicked
    // after the loop.
    const std::pair<const char*, const char*> choices[] = {
        {"MenuErgebnis", "TabSheet3"}, {"MenuAuswertung", "TabSheet4"}, {"MenuBlauzone", "TabSheet2"}};
    for (const auto& [item, page] : choices) {
        w.Find<QAction>(item)->trigger();
        EXPECT_EQ(pages->currentWidget()->objectName(), page);
        EXPECT_TRUE(w.Find<QAction>(item)->isChecked());
    }
    // Reached from the menu, the language page leaves the menus usable; only at the first start
    // are they greyed. The button then chooses English and returns to the main page.
    EXPECT_TRUE(w.Find<QMenu>("MenuItemDatei")->menuAction()->isEnabled());
    w.Find<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheet1");
    EXPECT_TRUE(w.Find<QAction>("MenuHauptanzeige")->isChecked());
    EXPECT_EQ(w.form->Language(), ENGLISCH);
}

TEST(MainWindow, TextsAreShownPlainAndEntriesTakeEightTypedCharacters)
{
    Window w;
    for (const QLabel* label : w.form->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    auto* edit = w.Find<QLineEdit>("EditEMin");
    edit->setFocus();
    // Ten characters are typed and the last two are refused, which leaves "12345678".
    QTest::keyClicks(edit, "1234567890");
    EXPECT_EQ(edit->text(), "12345678");
    EXPECT_EQ(ui::LabelText("Orbeck Mess- && Regeltechnik"), "Orbeck Mess- & Regeltechnik");
}

// The fixed row of a scrolling grid keeps its place and its column names.
TEST(MainWindow, FixedRowOfTheScrollingGridsStaysInPlace)
{
    Window w;
    w.Request("0", "60", "RBtnEmV", "0", "10", "RBtnAV");
    w.Ok();
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    auto* pages = w.Find<QStackedWidget>("PageControl1");
    // SGridDaten is left out because it does not scroll: 17 rows of 16 pixels are 272, within its
    // height of 276. The same 272 pixels exceed the 208 of SGridSpan and SGridZero.
    const std::pair<const char*, QRgb> grids[] = {
        {"SGridSpan", qRgb(0, 255, 0)}, {"SGridZero", qRgb(0, 255, 255)}, {"SGridAW", qRgb(255, 255, 0)}};
    for (const auto& [name, fixed] : grids) {
        SCOPED_TRACE(name);
        auto* grid = w.Find<QTableWidget>(name);
        // The grid's page has to be shown first, and the events processed, before the scroll bar
        // has a range that fits the rows. 40 rows of 21 pixels in SGridAW make 840, more than its
        // height of 515.
        pages->setCurrentWidget(grid->parentWidget());
        if (grid->objectName() == "SGridAW") grid->setRowCount(40);  // a long candidate list
        QApplication::processEvents();
        QScrollBar* bar = grid->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        // Only a grid with a coloured left column is checked here: it must not scroll sideways, or
        // that column would leave the view. SGridAW has no fixed column.
        if (grid->item(1, 0)->background().color().rgb() == fixed) {
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the fixed column 0 cannot scroll away";
        }
        const QImage shot = grid->grab().toImage();
        // The top is taken as 0 and not from the row's position, which would be that of a row
        // scrolled out of sight. The viewport's offset is added because the grab includes the
        // grid's frame.
        const QRect header = QRect(grid->columnViewportPosition(2), 0, grid->columnWidth(2), grid->rowHeight(0))
                                 .translated(grid->viewport()->pos());
        const QPoint blank = header.topLeft() + QPoint(2, 2);  // beside the text
        EXPECT_EQ(shot.pixel(blank), fixed) << "row 0 is still at the top";
        // One header height further down lies the first row under the fixed one. Its different
        // colour shows that the fixed colour found above is not just a background common to all
        // rows.
        EXPECT_NE(shot.pixel(blank + QPoint(0, header.height())), fixed) << "the rows below it scrolled";
    }
}

namespace {

// Runs code on the next modal dialog once it is shown.
void OnNextDialog(std::function<void(QDialog*)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

}  // namespace

TEST(MainWindow, EnterOnAFocusedButtonPressesIt)
{
    Window w(ui::StoredSettings{});  // first start: the language page
    QTest::keyClick(w.Find<QPushButton>("BitBtn2"), Qt::Key_Enter);
    EXPECT_EQ(w.form->Language(), ENGLISCH);

    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    // Return on the focused button has the effect of a click: the request is calculated and
    // printing becomes possible.
    QTest::keyClick(w.Find<QToolButton>("BitBtnWeiter"), Qt::Key_Return);
    EXPECT_TRUE(w.PrintEnabled());
    EXPECT_EQ(w.Text("Label1Help"), "Adjust switches");

    // The note dialog: Enter presses the focused button, in the text field nothing.
    bool printDialogShown = false;
    // The comma operator sets the flag first and then makes false the return value, so the test
    // learns that printing was reached.
    ui::PrintDialog::SetTestHandler([&](QPrinter&) { return printDialogShown = true, false; });
    bool stillOpen = false;
    OnNextDialog([&](QDialog* dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
        // Return in the text field must not fall through to a default button, so the dialog has to
        // be visible still. Button2 then closes it without setting fOK, and the print dialog does
        // not follow; Button1 below does both.
        stillOpen = dialog->isVisible();
        QTest::keyClick(dialog->findChild<QPushButton*>("Button2"), Qt::Key_Return);
    });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(w.alpha->fOK);
    EXPECT_FALSE(printDialogShown);
    OnNextDialog([](QDialog* dialog) { QTest::keyClick(dialog->findChild<QPushButton*>("Button1"), Qt::Key_Return); });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    EXPECT_TRUE(w.alpha->fOK);
    EXPECT_TRUE(printDialogShown);
    // The handler holds a reference to a local of this test and must not outlive it.
    ui::PrintDialog::SetTestHandler({});

    for (const char* item : {"MenuItemInfo", "MenuItemInhalt"}) {
        // -1 is neither Accepted nor Rejected, so a dialog that never opened shows up as a
        // failure. The result is read inside the callback, while the dialog surely exists.
        int result = -1;
        OnNextDialog([&](QDialog* dialog) {
            QTest::keyClick(dialog->findChild<QPushButton*>("OKButton"), Qt::Key_Return);
            result = dialog->result();
        });
        w.Find<QAction>(item)->trigger();
        EXPECT_EQ(result, QDialog::Accepted) << item;
    }
}

// The dialogs a window of this size opens from its menu, each with a result to show.
constexpr const char* kMenuDialogs[] = {"MenuItemInfo", "MenuItemInhalt", "MenuItemDrucken", "MenuItemPruefprotokoll"};

// Where the next dialog opened from the menu stands, as its frame.
QRect DialogFrame(const Window& w, const char* item)
{
    QRect frame;
    OnNextDialog([&](QDialog* dialog) {
        frame = dialog->frameGeometry();
        dialog->reject();
    });
    w.Find<QAction>(item)->trigger();
    return frame;
}

// Centred on the main window at every showing, the first one included: each
// dialog is sized before it is placed.
TEST(MainWindow, DialogsStandCentredOnTheMainWindow)
{
    Window w;
    w.form->move(120, 60);
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    // The print item is enabled only by a result, and its dialog is among those opened below.
    w.Ok();
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    for (int showing = 1; showing <= 2; ++showing) {
        for (const char* item : kMenuDialogs) {
            const QPoint offset = DialogFrame(w, item).center() - w.form->frameGeometry().center();
            // One pixel of difference is allowed because QRect::center works in whole pixels: a
            // width that is even in one frame and odd in the other cannot share an exact centre.
            EXPECT_LE(offset.manhattanLength(), 1)
                << item << " showing " << showing << ": " << offset.x() << "," << offset.y();
        }
    }
    ui::PrintDialog::SetTestHandler({});
}

// Mended: on a 1366 x 768 screen, with the main window in a corner or
// dragged partly off the screen, every dialog stands wholly on the screen
// from its first showing on.
TEST(MainWindow, DialogsStandWhollyOnTheScreenWhereverTheWindowIs)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The places below are meant for this screen size, so a test platform set up with another one
    // is reported here first.
    ASSERT_EQ(area.size(), QSize(1366, 768));
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    enum Place { BottomRight, TopLeft, PartlyOffTheRight };
    for (const Place place : {BottomRight, TopLeft, PartlyOffTheRight}) {
        Window w;
        w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
        w.Ok();
        const QSize size = w.form->frameGeometry().size();
        // QRect::bottomRight is the last pixel inside, so (1, 1) is added to get the edge itself.
        // On a screen 1366 wide starting at 0, a frame of 746 then stands at 1366 - 746 = 620 and
        // touches the edge.
        const QPoint bottomRight = area.bottomRight() + QPoint(1, 1) - QPoint(size.width(), size.height());
        w.form->move(place == BottomRight ? bottomRight
                     : place == TopLeft   ? area.topLeft()
                                          : QPoint(area.right() - 200, 100));
        w.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
        for (const char* item : kMenuDialogs) {
            const QRect frame = DialogFrame(w, item);
            EXPECT_TRUE(area.contains(frame)) << place << " " << item << " at " << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
        }
    }
    ui::PrintDialog::SetTestHandler({});
}

// The 48 characters limit typing only: a longer stored note is shown whole
// and taken back unchanged.
TEST(MainWindow, ALongerStoredNoteSurvivesTheNoteDialog)
{
    ui::StoredSettings stored = GermanUser();
    // The note has 61 characters, 13 more than can be typed. The different last character shows at
    // once if the end was cut off.
    const QString note = QString(60, u'n') + "!";
    stored.UserText = note;
    Window w(stored);
    // No request is calculated in this test, so the item is enabled by hand.
    w.Find<QAction>("MenuItemDrucken")->setEnabled(true);
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    QString shown;
    OnNextDialog([&](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("Edit1");
        shown = edit->text();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_A);  // no room for more
        // Escape leaves the note dialog with fOK set, unlike Button2 in the test above, so the
        // note goes back to the window and has to be the same as before.
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    ui::PrintDialog::SetTestHandler({});
    EXPECT_EQ(shown, note);
    EXPECT_TRUE(w.alpha->fOK);
    EXPECT_EQ(w.form->Note(), note);
}

// Mended: a window opens wholly on the screen: a stored position from a
// screen that is gone, or one partly off the screen, moves only as far as it
// must; a position where the window is seen whole is kept exactly.
TEST(MainWindow, AStoredPositionOpensWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // One past the last pixel on each axis, so that subtracting the frame's size gives the last
    // position at which the window is still seen whole: 1366 - 746 = 620 for a frame 746 wide.
    const int right = area.right() + 1;
    const int bottom = area.bottom() + 1;
    Window probe;
    const QSize size = probe.form->frameGeometry().size();
    const int lastX = right - size.width();
    const int lastY = bottom - size.height();
    // If the window did not fit the screen, the expected positions below would contradict each
    // other.
    ASSERT_GE(lastX, area.left());
    ASSERT_GE(lastY, area.top());
    // Each pair holds the stored position and the one expected. The two axes are handled
    // separately: a window only too far right keeps its height. The last pair uses the extreme int
    // values, where adding the frame's width to the position would overflow.
    const std::pair<QPoint, QPoint> cases[] = {
        {{100, 50}, {100, 50}},
        {{lastX, lastY}, {lastX, lastY}},
        {{area.left(), area.top()}, {area.left(), area.top()}},
        // Partly off the screen: onto it, by as little as it takes.
        {{lastX + 1, lastY + 1}, {lastX, lastY}},
        {{area.left() - 1, area.top() - 1}, {area.left(), area.top()}},
        {{right - 10, bottom - 10}, {lastX, lastY}},
        {{area.left() - size.width() + 5, 0}, {area.left(), 0}},
        // Out of sight.
        {{right + 4000, bottom + 3000}, {lastX, lastY}},
        {{area.left() - 5000, 20}, {area.left(), 20}},
        {{30, area.top() - size.height()}, {30, area.top()}},
        {{right, 10}, {lastX, 10}},
        {{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}, {lastX, area.top()}},
    };
    for (const auto& [stored, expected] : cases) {
        ui::StoredSettings s = GermanUser();
        s.Left = stored.x();
        s.Top = stored.y();
        Window w(s);
        EXPECT_EQ(w.form->pos(), expected) << stored.x() << "," << stored.y();
    }
}

// With a laptop's screen and a monitor to its right, a window goes wholly
// onto the screen that holds the most of it, or the nearest one.
struct ScreenRow : NamedRow {
    QPoint at;
    QSize frame;
    QPoint placed;
};

// The screens meet at x = 1366 but not at the same height: the laptop's area ends at y = 728,
// while the monitor's runs from -100 to 940 and to x = 3286.
const QList<QRect> kLaptopAndMonitor{{0, 0, 1366, 728}, {1366, -100, 1920, 1040}};

// Both rows named Across are close decisions. At x = 992 a frame of 746 has 1366 - 992 = 374
// columns on the laptop and 372 on the monitor, so it moves left to 1366 - 746 = 620. At 994 the
// numbers are exchanged and it moves right to 1366. The frame of 1400 x 800 fits no position on
// the laptop, so its top left corner is what stays visible.
const ScreenRow kScreenRows[] = {
    {{"WholeOnTheLaptop"}, {620, 184}, {746, 544}, {620, 184}},
    {{"WholeOnTheMonitor"}, {2540, 396}, {746, 544}, {2540, 396}},
    {{"OnePixelOverTheMonitorsRightEdge"}, {2541, 396}, {746, 544}, {2540, 396}},
    {{"OnePixelBelowTheMonitor"}, {2000, 397}, {746, 544}, {2000, 396}},
    {{"AcrossMostlyOnTheLaptop"}, {992, 100}, {746, 544}, {620, 100}},
    {{"AcrossMostlyOnTheMonitor"}, {994, 100}, {746, 544}, {1366, 100}},
    {{"BelowTheLaptopNearestIsTheLaptop"}, {100, 1200}, {746, 544}, {100, 184}},
    {{"LeftOfEverything"}, {-3000, -500}, {746, 544}, {0, 0}},
    {{"LargerThanTheLaptopKeepsItsCornerOnIt"}, {-50, -50}, {1400, 800}, {0, 0}},
};

class OnScreenRows : public ::testing::TestWithParam<ScreenRow> {};

TEST_P(OnScreenRows, WindowStandsWhollyOnOneScreen)
{
    const ScreenRow& row = GetParam();
    // The screens are passed in as rectangles, so two of them can be tested on a platform that has
    // one.
    EXPECT_EQ(ui::OnScreen(row.at, row.frame, kLaptopAndMonitor), row.placed);
}

CX7_NAMED_ROWS(OnScreenRows, kScreenRows);

// The keys people try first, on the menu items; the captions stay exactly.
struct ShortcutRow : NamedRow {
    const char* item;
    QKeyCombination key;
    const char* german;  // the caption, in German and English
    const char* english;
    const char* effect;  // what the key does on the main page with a result
};

const ShortcutRow kShortcutRows[] = {
    {{"OpenTagList"},
     "MenuItemTagListOpen",
     Qt::CTRL | Qt::Key_O,
     nullptr,
     nullptr,
     "file dialog: Messstellenliste öffnen"},
    {{"Print"}, "MenuItemDrucken", Qt::CTRL | Qt::Key_P, "&Drucken...", "&Print...", "dialog: AlphaCodeBox"},
    {{"Contents"}, "MenuItemInhalt", QKeyCombination(Qt::Key_F1), "&Inhalt...", "&Contents...", "dialog: InhaltBox"},
    {{"Exit"}, "MenuItemBeenden", Qt::CTRL | Qt::Key_Q, "&Beenden", "&Exit", "closed"},
};

class Shortcuts : public ::testing::TestWithParam<ShortcutRow> {};

// What pressing the key did: a dialog opened from the menu (and closed
// again), or the window closed.
QString PressOnTheWindow(Window& w, QKeyCombination key)
{
    w.form->show();
    w.form->activateWindow();
    // A shortcut acts only in the active window, so the key has to wait for the activation.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    QString happened;
    // The empty name returned stands for no file chosen, so only the caption is noted and no list
    // is opened.
    ui::FileDialog::SetTestHandler([&](const QString& caption, const QString&) {
        happened = "file dialog: " + caption;
        return QString();
    });
    ui::PrintDialog::SetTestHandler([](QPrinter&) { return false; });
    // This timer may find no dialog, for a key that opens none, and then does nothing;
    // OnNextDialog would report that as a failure.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            happened = "dialog: " + dialog->objectName();
            dialog->reject();
        }
    });
    QTest::keyClick(w.form.get(), key.key(), key.keyboardModifiers());
    // The timer refers to locals of this function. If no dialog's event loop has run it yet, it
    // must run here, before the function returns.
    QApplication::processEvents();
    ui::FileDialog::SetTestHandler({});
    ui::PrintDialog::SetTestHandler({});
    // Looked at last and only if nothing else happened, so that a dialog is not reported as a
    // closed window. An empty string means that the key did nothing.
    if (happened.isEmpty() && !w.form->isVisible()) happened = "closed";
    return happened;
}

TEST_P(Shortcuts, AreOnTheirItemsWithTheCaptionsUnchanged)
{
    const ShortcutRow& row = GetParam();
    Window w;
    auto* item = w.Find<QAction>(row.item);
    EXPECT_EQ(item->shortcut(), QKeySequence(row.key));
    if (row.german == nullptr) return;
    EXPECT_EQ(item->text(), row.german);
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_EQ(item->text(), row.english);
    EXPECT_EQ(item->shortcut(), QKeySequence(row.key));
}

TEST_P(Shortcuts, PressedOnTheMainPageDoWhatTheItemDoes)
{
    const ShortcutRow& row = GetParam();
    Window w;
    // A result is needed for the print key, whose item is greyed without one; the other keys work
    // either way.
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    EXPECT_EQ(PressOnTheWindow(w, row.key), QString::fromUtf8(row.effect));
}

// The first start's language page greys the menus: their keys do nothing
// either, and Print does nothing before a result.
TEST_P(Shortcuts, DoNothingWhileTheirMenuOrItemIsGreyed)
{
    const ShortcutRow& row = GetParam();
    Window firstStart(ui::StoredSettings{});
    EXPECT_EQ(PressOnTheWindow(firstStart, row.key), "") << row.name;
    // Only the print item depends on a result, so only its key is tried again in a window whose
    // menus are usable.
    if (row.key == (Qt::CTRL | Qt::Key_P)) {
        Window noResult;
        EXPECT_EQ(PressOnTheWindow(noResult, row.key), "");
    }
}

CX7_NAMED_ROWS(Shortcuts, kShortcutRows);

// Qt's own dialogs speak the window's language: German from Qt's
// translation, switched with the language at any time.
struct QtText {
    const char* context;
    const char* english;
    const char* german;
};

constexpr QtText kQtTexts[] = {
    {"QPrintDialog", "Print", "Drucken"},
    {"QFileDialog", "&Open", "&Öffnen"},
    {"QPlatformTheme", "Cancel", "Abbrechen"},
};

// What Qt shows now: a few of its texts, the Open button of its own file
// dialog and the Print item's key as the menu writes it.
QStringList QtTextsShown(const Window& w)
{
    QStringList shown;
    for (const QtText& t : kQtTexts) shown << QCoreApplication::translate(t.context, t.english);
    QFileDialog dialog(w.form.get());
    // Only Qt's own dialog has its buttons as child widgets that can be found and read; a native
    // one would not. The dialog is built but never shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    shown << dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->text();
    shown << w.Find<QAction>("MenuItemDrucken")->shortcut().toString(QKeySequence::NativeText);
    return shown;
}

QStringList QtTextsIn(TSprache language)
{
    QStringList texts;
    for (const QtText& t : kQtTexts) texts << QString::fromUtf8(language == DEUTSCH ? t.german : t.english);
    texts << (language == DEUTSCH ? "&Öffnen" : "&Open") << (language == DEUTSCH ? "Strg+P" : "Ctrl+P");
    return texts;
}

TEST(QtDialogs, SpeakTheWindowsLanguageFromTheStartAndWhenItChanges)
{
    ASSERT_TRUE(app::QtTranslations().HasGerman()) << "Qt's German translation is not installed";
    {
        Window w;
        EXPECT_EQ(QtTextsShown(w), QtTextsIn(DEUTSCH));
        w.Find<QAction>("MenuItemEnglisch")->trigger();
        EXPECT_EQ(QtTextsShown(w), QtTextsIn(ENGLISCH));
        w.Find<QAction>("MenuItemDeutsch")->trigger();
        EXPECT_EQ(QtTextsShown(w), QtTextsIn(DEUTSCH));
    }
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Print") << "left behind by a closed window";
    {
        ui::StoredSettings englishUser;
        englishUser.Language = 1;
        Window english(englishUser);
        EXPECT_EQ(QtTextsShown(english), QtTextsIn(ENGLISCH));
    }
    // The first start speaks German until a language is chosen on its page.
    Window firstStart(ui::StoredSettings{});
    EXPECT_EQ(QtTextsShown(firstStart), QtTextsIn(DEUTSCH));
    firstStart.Find<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(QtTextsShown(firstStart), QtTextsIn(ENGLISCH));
}

// Without Qt's translation file Qt's texts stay English; nothing fails.
TEST(QtDialogs, WithoutTheTranslationFileStayEnglish)
{
    QTemporaryDir empty;
    // An empty directory stands in for a missing file. Apply then has no German text to offer, and
    // the lookup returns the source text, which is English.
    app::QtTranslations texts(nullptr, empty.path());
    EXPECT_FALSE(texts.HasGerman());
    texts.Apply(DEUTSCH);
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Print");
    texts.Apply(ENGLISCH);
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Print");
}

namespace {

struct PaletteRow : NamedRow {
    bool dark;
};
const PaletteRow kPalettes[] = {{{"LightDesktop"}, false}, {{"DarkDesktop"}, true}};

class ReadableWindow : public ::testing::TestWithParam<PaletteRow> {};

// Where a radio button draws its caption, in its parent's coordinates.
QRect CaptionRect(const QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).translated(radio->pos());
}

}  // namespace

// Text on a colour of the window's own design, measured as painted (WCAG
// contrast at least 4.5:1): the menu bar, the unit panels, the service
// tables' fixed cells and the tag list's status cells.
TEST_P(ReadableWindow, TextOnTheDesignsColoursStaysReadable)
{
    // The palette is set before the window is built, so the window takes its colours from it from
    // the start. The design's own colours do not follow the desktop, so a dark desktop's light
    // text could become hard to read on them.
    const ApplicationPalette palette(GetParam().dark ? DarkPalette() : QApplication::palette());
    Window w(GermanUser(), {"Dienstmodus"});
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();

    QMenuBar* bar = w.form->menuBar();
    for (QAction* menu : bar->actions()) {
        // A hidden menu has no caption on the bar to measure.
        if (menu->isVisible()) {
            EXPECT_GE(TextContrast(bar, bar->actionGeometry(menu)), 4.5) << menu->text().toStdString();
        }
    }
    for (const char* name : {"Panel1", "Panel2"}) {
        auto* panel = w.Find<QFrame>(name);
        for (const QLabel* label : panel->findChildren<QLabel*>())
            EXPECT_GE(TextContrast(panel, label->geometry(), 0), 4.5) << label->objectName().toStdString();
        for (const QRadioButton* radio : panel->findChildren<QRadioButton*>())
            EXPECT_GE(TextContrast(panel, CaptionRect(radio), 0), 4.5) << radio->objectName().toStdString();
    }
    w.Find<QAction>("MenuErgebnis")->trigger();
    for (const char* name : {"SGridDaten", "SGridSpan", "SGridZero"}) {
        auto* grid = w.Find<QTableWidget>(name);
        // One cell from the fixed row and one from the fixed column. Both are coloured in these
        // three grids.
        for (const QTableWidgetItem* cell : {grid->item(0, 1), grid->item(1, 0)})
            EXPECT_GE(TextContrast(grid->viewport(), grid->visualItemRect(cell)), 4.5) << name;
    }

    // The handler answers with the example list at once, so the menu item opens the list without
    // waiting for a file dialog.
    ui::FileDialog::SetTestHandler(
        [](const QString&, const QString&) { return QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv"); });
    w.Find<QAction>("MenuItemTagListOpen")->trigger();
    ui::FileDialog::SetTestHandler({});
    auto* tags = w.Find<QTableView>("GridTags");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tags->window()));
    for (int row = 0; row < tags->model()->rowCount(); ++row) {
        const QRect cell = tags->visualRect(tags->model()->index(row, ui::TagListModel::Status));
        // A row outside the viewport is not painted, so there is nothing to measure.
        if (!tags->viewport()->rect().contains(cell)) continue;
        EXPECT_GE(TextContrast(tags->viewport(), cell), 4.5) << "status of row " << row;
    }
}

CX7_NAMED_ROWS(ReadableWindow, kPalettes);

namespace {

// What a screen reader is told of a control.
QString Accessible(QObject* control, QAccessible::Text text = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(control)->text(text);
}

// "S1-1 ON, S1-2 OFF, ..." for a switch code.
QString Positions(const std::string& code)
{
    QStringList positions;
    for (int p = 0; p < kSwitchCount; ++p)
        positions << ui::Q(SwitchName(p)) + (code[static_cast<std::size_t>(p)] == '1' ? " ON" : " OFF");
    return positions.join(", ");
}

}  // namespace

TEST(MainWindow, ScreenReadersHearTheEntriesUnitsAndSwitchesInTheWindowsLanguage)
{
    Window w;
    const auto named = [&](const char* control) { return Accessible(w.Find<QWidget>(control)); };
    EXPECT_EQ(named("EditEMin"), "Eingang, Anfangswert");
    EXPECT_EQ(named("EditAMax"), "Ausgang, Endwert");
    EXPECT_EQ(named("Panel1"), "Eingang");
    EXPECT_EQ(named("Panel2"), "Ausgang");
    EXPECT_EQ(named("RBtnEmV"), "mV");
    EXPECT_EQ(Accessible(w.Find<QWidget>("RBtnEmV"), QAccessible::Description), "Eingangseinheit");
    EXPECT_EQ(Accessible(w.Find<QWidget>("RBtnAV"), QAccessible::Description), "Ausgangseinheit");
    EXPECT_EQ(named("ImageS"), "Schalterstellungen");

    QWidget* picture = w.Find<QWidget>("ImageS");
    // Without a result the description is empty, so no positions are read out that the picture
    // does not show.
    EXPECT_EQ(Accessible(picture, QAccessible::Description), "");
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    EXPECT_EQ(Accessible(picture, QAccessible::Description), Positions(kLiveZeroSwitches));
    EXPECT_TRUE(
        Accessible(picture, QAccessible::Description).startsWith("S1-1 ON, S1-2 ON, S1-3 ON, S1-4 ON, S1-5 OFF"));
    w.Check("RBtn10Hz");  // the bandwidth switch follows
    std::string below10Hz = kLiveZeroSwitches;
    below10Hz.back() = '1';
    EXPECT_EQ(Accessible(picture, QAccessible::Description), Positions(below10Hz));
    w.Enter("EditAMax", "9");
    EXPECT_EQ(Accessible(picture, QAccessible::Description), "");
    w.Request("9", "10", "RBtnEV", "0", "10", "RBtnAV");  // no setting: no positions
    w.Ok();
    // Printing is enabled, so there is a result, and the empty description comes from its having
    // no switch setting and not from a failed entry.
    ASSERT_TRUE(w.PrintEnabled());
    EXPECT_EQ(Accessible(picture, QAccessible::Description), "");

    // The names are set anew in the open window. Units such as mV are the same in both languages,
    // so it is their description that is compared.
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    EXPECT_EQ(named("EditEMax"), "Input, End value");
    EXPECT_EQ(named("EditAMin"), "Output, Start value");
    EXPECT_EQ(named("Panel2"), "Output");
    EXPECT_EQ(Accessible(w.Find<QWidget>("RBtnEmA"), QAccessible::Description), "Input unit");
    EXPECT_EQ(named("ImageS"), "Switch positions");
}

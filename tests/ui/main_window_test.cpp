#include <QPushButton>
#include <QStackedWidget>

#include "support/requests.h"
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
    const RequestResult r = Calculate(test::Typed("7", "0", InputUnit::V, "0,5", "9,5", OutputUnit::V));
    for (const LabelRow& row : kResultLabels) {
        const std::string name(row.name);
        EXPECT_EQ(w.Text(name.c_str()), ui::Q(r.labels.*row.text)) << name;
    }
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
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const LabelRow& row : kResultLabels) EXPECT_EQ(w.Text(std::string(row.name).c_str()), "") << row.name;
    for (const char* label : {"LabelV", "LabelInU"}) EXPECT_EQ(w.Text(label), "") << label;
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    EXPECT_FALSE(w.PrintEnabled());
    EXPECT_EQ(w.Cell("SGridDaten", 1, 1), "");
    EXPECT_EQ(w.Cell("SGridDaten", 0, 0), "Eing.\\Ausg.");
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
    picture->Draw([](QImage& image) { artwork::PaintSwitch(image, 0, true, qRgb(0, 0, 255)); });
    w.Ok();
    EXPECT_EQ(UniformColour(w.SwitchPicture(), SwitchRects[0].on), qRgb(0, 0, 255));
}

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
    w.Request("0", "60", "RBtnEmV", "0", "10", "RBtnAV");
    w.Ok();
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
    auto* aw = w.Find<QTableWidget>("SGridAW");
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

TEST(MainWindow, BandwidthRepaintsOnlyTheBandwidthSwitch)
{
    Window w;
    w.Check("RBtn10Hz");  // before a result: nothing drawn
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    w.Check("RBtn10kHz");
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    w.Check("RBtn10Hz");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed),
              "1111000000"
              "10011"
              "111");
    EXPECT_TRUE(w.PrintEnabled());
    w.Check("RBtn10kHz");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kLiveZeroSwitches);
}

TEST(MainWindow, NoUsableRangePairLeavesThePictureEmptyAndPrintEnabled)
{
    Window w;
    w.Request("9", "10", "RBtnEV", "0", "10", "RBtnAV");
    w.Ok();
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
    EXPECT_TRUE(w.PrintEnabled());
    EXPECT_EQ(w.Text("Label2Help"), "\r\nDiese Geräteeinstellung ist leider nicht möglich:");
    EXPECT_EQ(w.Text("LabelEinstellungen"), "");
    EXPECT_EQ(w.Find<QTableWidget>("SGridAW")->rowCount(), 2);
    w.Check("RBtn10Hz");
    EXPECT_EQ(ReadSwitches(w.SwitchPicture(), artwork::kRed), kEmptyPicture);
}

TEST(MainWindow, PagesFromTheServiceMenu)
{
    Window w(GermanUser(), {"Dienstmodus"});
    auto* pages = w.Find<QStackedWidget>("PageControl1");
    EXPECT_TRUE(w.Find<QMenu>("MenuItemService")->menuAction()->isVisible());
    const std::pair<const char*, const char*> choices[] = {
        {"MenuErgebnis", "TabSheet3"}, {"MenuAuswertung", "TabSheet4"}, {"MenuBlauzone", "TabSheet2"}};
    for (const auto& [item, page] : choices) {
        w.Find<QAction>(item)->trigger();
        EXPECT_EQ(pages->currentWidget()->objectName(), page);
        EXPECT_TRUE(w.Find<QAction>(item)->isChecked());
    }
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
    QTest::keyClicks(edit, "1234567890");
    EXPECT_EQ(edit->text(), "12345678");
    EXPECT_EQ(ui::LabelText("Orbeck Mess- && Regeltechnik"), "Orbeck Mess- & Regeltechnik");
}

// The check record in the window: its menu item, the dialog driven through
// its controls' names, the readings belonging to the result, the lasting
// choices in the settings, and the report's second page.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <span>

#include "app/registry_settings.h"
#include "record/record_texts.h"
#include "report/report.h"
#include "support/config_folder.h"
#include "support/contrast.h"
#include "support/named_rows.h"
#include "support/requests.h"
#include "ui/check_record_dialog.h"
#include "ui/file_dialog.h"
#include "ui/tag_list_model.h"
#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;
using ui::TCheckRecordBox;

namespace {

// The due-date tests hinge on this day: a reference due on 2026-05-03 has passed and warns, one
// due on 2026-05-04 has not. The dialog shows it as "04.05.2026 09:30".
constexpr RecordTime kFourthOfMay{{2026, 5, 4}, 9, 30};

// Opens the check record from the File menu, runs act on the dialog while it
// shows, and closes it with OK.
void WithCheckRecord(ui::TForm1& form, const std::function<void(TCheckRecordBox&)>& act)
{
    // Set from inside the timer's callback, so the caller can tell that the dialog really appeared
    // and act really ran.
    bool shown = false;
    // The dialog is modal, so trigger() below does not return before it closes. The callback is
    // therefore queued first and runs inside the dialog's own event loop. Capturing locals by
    // reference works because this function is still waiting in trigger() at that time.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TCheckRecordBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no check record dialog";
            // Some other modal window would keep trigger() waiting for good; closing it turns a
            // hanging test into a failed one.
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        shown = true;
        // Keys reach the dialog as they would on the desktop: it is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        act(*box);
        // Ends the modal loop. The tests rely on the window keeping what was typed, because they
        // open the record again and find it there.
        box->ButtonOK->click();
    });
    form.findChild<QAction*>("MenuItemPruefprotokoll")->trigger();
    // trigger() does nothing on a disabled action. Without this check a test whose menu item is
    // disabled would skip all the expectations in act and still pass.
    EXPECT_TRUE(shown);
}

QLineEdit* Edit(const TCheckRecordBox& box, const QString& name)
{
    // Fields are found by object name anywhere below the dialog. The points are numbered in it:
    // EditAsFound0 to EditAsFound4 are 0 to 100 % rising, 5 to 8 are 75 to 0 % falling, and
    // EditAsLeft follows the same numbers.
    auto* edit = box.findChild<QLineEdit*>(name);
    if (edit == nullptr) throw std::runtime_error("no field " + name.toStdString());
    return edit;
}

// Types like a user, key by key, into an emptied field.
void Type(const TCheckRecordBox& box, const QString& name, const QString& text)
{
    // The keys go straight to this field, wherever the focus is, so Type can fill fields in any
    // order. Tests of the focus itself use Keys and Key instead.
    QLineEdit* edit = Edit(box, name);
    edit->clear();
    // Key events exist for ASCII only; other text goes in as input would.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            edit->insert(c);
    }
}

QString ErrorCell(const TCheckRecordBox& box, int point, int column = TCheckRecordBox::kErrorFound)
{
    // The row is the point's number, the same one that ends the names of the reading fields. The
    // default column is the as-found error; kErrorLeft selects the other one.
    return box.GridPoints->item(point, column)->text();
}

QRgb ErrorColour(const TCheckRecordBox& box, int point, int column = TCheckRecordBox::kErrorFound)
{
    const QBrush brush = box.GridPoints->item(point, column)->background();
    // QColor::rgb() sets the alpha to 0xff, so even black is 0xff000000. That leaves 0 free to
    // mean that the cell has no mark at all.
    return brush.style() == Qt::NoBrush ? 0 : brush.color().rgb();
}

QRgb Background(const QWidget* widget)
{
    // The fill flag is taken as the sign of a mark. An unmarked field gives 0 whatever the palette
    // holds, so the desktop's ordinary field colour is never mistaken for one.
    return widget->autoFillBackground() ? widget->palette().color(QPalette::Base).rgb() : 0;
}

// 4 ... 20 mA to 0 ... 10 V, calculated, with the record's clock fixed.
void FourToTwentyToTenVolts(Window& w)
{
    // The five rising points expect 0, 2.5, 5, 7.5 and 10 V. The span is 10 V, so a reading 0.01 V
    // off has an error of 0.1 %; the expected percentages in the tests follow from this.
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // The clock must be set before a check record is opened or a report printed, since both show
    // its time.
    w.clock.Set(kFourthOfMay);
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started or takes longer than 30 seconds fails here, but the
    // function still returns what it has, possibly an empty string. Callers then fail on the text
    // they miss.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST(CheckRecordWindow, MenuItemStandsAbovePrintAndIsEnabledExactlyWhenPrintIs)
{
    Window w;
    auto* item = w.Find<QAction>("MenuItemPruefprotokoll");
    const QList<QAction*> items = w.Find<QMenu>("MenuItemDatei")->actions();
    ASSERT_EQ(items.indexOf(item) + 1, items.indexOf(w.Find<QAction>("MenuItemDrucken")));
    EXPECT_EQ(item->text(), "&Prüfprotokoll…");

    // The steps build on each other in one window: nothing calculated, a result, an entry changed
    // without OK, a result without a setting, and the other language. Their order matters, because
    // the English caption checked after the loop comes from the last step.
    const std::function<void()> steps[] = {
        [] {},
        [&] { w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV"), w.Ok(); },
        [&] { w.Enter("EditEMin", "5"); },
        [&] { w.Request("9", "10", "RBtnEV", "0", "10", "RBtnAV"), w.Ok(); },  // no setting, but printable
        [&] { w.Find<QAction>("MenuItemEnglisch")->trigger(); },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        // The item is compared with the print state rather than with a fixed value, so the two
        // must change together at each step.
        EXPECT_EQ(item->isEnabled(), w.PrintEnabled()) << "step " << i;
    }
    EXPECT_EQ(item->text(), "&Check record…");
}

namespace {

// A reading typed over an earlier one at the 100 % point, which expects
// 10 V; the tolerance is 0.2 % of the 10 V span.
struct TypedReading : NamedRow {
    // Text exactly as keyed in, with a comma or a point as the decimal sign. An empty string
    // stands for a reading that is deleted again.
    const char* typed;
    const char* errorCell;
    QRgb colour;
};

const TypedReading kTypedReadings[] = {
    {{"CommaAtTheUpperBoundPasses"}, "10,02", "0,200 % i. O.", ui::kRecordPassColour},
    {{"PointJustAboveFails"}, "10.0201", "0,201 % n. i. O.", ui::kRecordFailColour},
    {{"CommaAtTheLowerBoundPasses"}, "9,98", "-0,200 % i. O.", ui::kRecordPassColour},
    {{"PointJustBelowFails"}, "9.9799", "-0,201 % n. i. O.", ui::kRecordFailColour},
    {{"UnreadableIsMarked"}, "zehn", "unlesbar", ui::kRecordOpenColour},
    {{"EmptiedLeavesNoError"}, "", "", 0},
};

class ReadingTyped : public ::testing::TestWithParam<TypedReading> {};

}  // namespace

TEST_P(ReadingTyped, UpdatesErrorAndColourAsItIsTyped)
{
    const TypedReading& row = GetParam();
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [&](TCheckRecordBox& box) {
        // A good reading comes first, so each row has to replace an error and a colour already
        // shown. For the empty row this is the whole point: the old "0,000 %" and its colour must
        // disappear.
        Type(box, "EditAsFound4", "10");
        Type(box, "EditAsFound4", row.typed);
        EXPECT_EQ(ErrorCell(box, 4), row.errorCell);
        EXPECT_EQ(ErrorColour(box, 4), row.colour);
        // An unreadable reading is marked in its own cell and never counts as read.
        EXPECT_EQ(Background(Edit(box, "EditAsFound4")), row.colour == ui::kRecordOpenColour ? row.colour : 0);
        // A failing reading counts as read just as a passing one does: "10.0201" gives 1, while
        // "zehn" and the empty text give 0. The expression tests the first character, which is the
        // terminating zero when nothing was typed.
        EXPECT_EQ(box.Record().At(Column::AsFound).readCount,
                  *row.typed && row.colour != ui::kRecordOpenColour ? 1 : 0);
    });
}

CX7_NAMED_ROWS(ReadingTyped, kTypedReadings);

TEST(CheckRecordWindow, TheTableShowsThePointsAndTheErrorFollowsEveryKey)
{
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [&](TCheckRecordBox& box) {
        EXPECT_EQ(box.windowTitle(), "Prüfprotokoll");
        EXPECT_EQ(box.GridPoints->item(4, TCheckRecordBox::kApply)->text(), "20 mA");
        EXPECT_EQ(box.GridPoints->item(4, TCheckRecordBox::kExpect)->text(), "10 V");
        // Row 5 is the first falling point. Its row exists from the start and stays hidden until
        // CheckFalling is ticked.
        EXPECT_TRUE(box.GridPoints->isRowHidden(5));
        // While a reading is half typed, the error follows every key.
        Type(box, "EditAsFound2", "5,0");
        // At 50 % the table expects 5 V, so the unfinished "5,0" already has no error.
        EXPECT_EQ(ErrorCell(box, 2), "0,000 % i. O.");
        // These keys are added to what is there, without the clearing that Type does. The field
        // now reads "5,03", which is 0.03 / 10 = 0.3 % off and beyond the 0.2 % tolerance.
        QTest::keyClicks(Edit(box, "EditAsFound2"), "3");
        EXPECT_EQ(ErrorCell(box, 2), "0,300 % n. i. O.");
    });
}

TEST(CheckRecordWindow, VerdictsFollowTheColumnsAndTheTolerance)
{
    // One long session: each block below starts from the readings and the tolerance the previous
    // one left, so blocks cannot be moved or dropped on their own.
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        // The expected values themselves, with both decimal signs among them. The as-left column
        // uses them again further down.
        const char* exact[] = {"0", "2,5", "5", "7.5", "10"};
        for (int i = 0; i < 5; ++i) Type(box, QStringLiteral("EditAsFound%1").arg(i), exact[i]);
        EXPECT_EQ(box.LabelVerdict->text(), "Ergebnis: Prüfung bestanden");
        EXPECT_EQ(box.LabelVerdict->palette().color(QPalette::Window).rgb(), ui::kRecordPassColour);
        EXPECT_FALSE(box.LabelNoAdjustment->isHidden());

        // 10.03 V instead of 10 V is 0.3 % off. One failing point is enough to turn the verdict,
        // and with it the note that no adjustment is needed goes away.
        Type(box, "EditAsFound4", "10,03");
        EXPECT_EQ(box.LabelVerdictFound->text(), "Vor Justierung: nicht bestanden, größter Fehler 0,300 % bei 100 %");
        EXPECT_EQ(box.LabelVerdict->text(), "Ergebnis: Prüfung nicht bestanden");
        EXPECT_EQ(box.LabelVerdict->palette().color(QPalette::Window).rgb(), ui::kRecordFailColour);
        EXPECT_TRUE(box.LabelNoAdjustment->isHidden());
        // Nothing has been typed as left yet, so that column has no verdict line and the as-found
        // column alone decides.
        EXPECT_TRUE(box.LabelVerdictLeft->isHidden());

        // Once anything is typed as left, that column decides.
        Type(box, "EditAsLeft0", "0,001");
        EXPECT_FALSE(box.LabelVerdictLeft->isHidden());
        // One of five as-left points is read. Its error of 0.01 % is well within tolerance, but a
        // column with unread points is incomplete, not passed.
        EXPECT_EQ(box.LabelVerdict->text(), "Ergebnis: Prüfung unvollständig");
        EXPECT_EQ(box.LabelVerdict->palette().color(QPalette::Window).rgb(), ui::kRecordOpenColour);
        // Starts at 1 because point 0 already holds "0,001". The overall result then passes
        // although the as-found column still fails at 100 %.
        for (int i = 1; i < 5; ++i) Type(box, QStringLiteral("EditAsLeft%1").arg(i), exact[i]);
        EXPECT_EQ(box.LabelVerdict->text(), "Ergebnis: Prüfung bestanden");
        EXPECT_EQ(ErrorColour(box, 0, TCheckRecordBox::kErrorLeft), ui::kRecordPassColour);

        // A wider tolerance passes as found too; one out of bounds is refused.
        Type(box, "EditTolerance", "0,5");
        // The note depends on the as-found column alone: its largest error, 0.3 %, is within 0.5
        // %, so the note returns although as-left readings exist.
        EXPECT_FALSE(box.LabelNoAdjustment->isHidden());
        Type(box, "EditTolerance", "11");
        EXPECT_FALSE(box.LabelToleranceError->isHidden());
        EXPECT_EQ(box.LabelToleranceError->text(), Q(Tr(TxtRecordToleranceRefused, DEUTSCH)));
        EXPECT_EQ(box.LabelVerdict->text(), "Ergebnis: keine Bewertung ohne gültige Toleranz");
        EXPECT_EQ(ErrorCell(box, 4), "0,300 %");  // the error stays; pass or fail needs a tolerance
        // Back to 0.2 %, which removes the refusal and makes 10.03 V fail again as found. The
        // steps after this count on a valid tolerance.
        Type(box, "EditTolerance", "0.2");
        EXPECT_TRUE(box.LabelToleranceError->isHidden());

        // Falling points add four rows, the hysteresis once a level is read both ways.
        box.CheckFalling->setChecked(true);
        EXPECT_FALSE(box.GridPoints->isRowHidden(8));
        EXPECT_EQ(box.GridPoints->item(5, TCheckRecordBox::kPoint)->text(), "75 % ↓");
        // The as-left column was complete with five points; the four falling ones are unread, so
        // it is incomplete again.
        EXPECT_EQ(box.LabelVerdict->text(), "Ergebnis: Prüfung unvollständig");
        // Point 5 is the same 75 % level as point 3, which was read as 7.5 V on the way up. The
        // difference of 0.02 V over the 10 V span is the 0.200 % hysteresis.
        Type(box, "EditAsFound5", "7,52");
        EXPECT_EQ(box.LabelHysteresis->text(), "Hysterese (Vor Justierung): 0,200 %");

        // The due date: one that cannot be a date is marked, one passed warns.
        Type(box, "EditReferenceDue", "2026-02-30");
        EXPECT_EQ(box.LabelDueError->text(), Q(Tr(TxtRecordDateInvalid, DEUTSCH)));
        EXPECT_EQ(Background(box.EditReferenceDue), ui::kRecordFailColour);
        Type(box, "EditReferenceDue", "2026-05-03");
        EXPECT_TRUE(box.LabelDueError->isHidden());
        EXPECT_EQ(box.LabelWarnings->text(), "Warnung: Die Kalibrierung des Referenzgeräts war am 03.05.2026 fällig.");
        // The due day itself still counts as valid: the clock stands on 4 May, so only an earlier
        // date brings the warning.
        Type(box, "EditReferenceDue", "2026-05-04");
        EXPECT_TRUE(box.LabelWarnings->isHidden());
        EXPECT_EQ(box.LabelDate->text(), "Datum: 04.05.2026 09:30");
    });
}

namespace {

// Takes the row of the sample tag list that has the tag, as Enter on it does.
void TakeSampleRow(Window& w, const QString& tag)
{
    // Answers the file dialog with the sample list's path. The directory is a string literal from
    // a macro, joined to the file name when compiling.
    ui::FileDialog::SetTestHandler(
        [](const QString&, const QString&) { return QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv"); });
    w.Find<QAction>("MenuItemTagListOpen")->trigger();
    // The handler is shared by the whole test program, so it is taken out as soon as the list is
    // open.
    ui::FileDialog::SetTestHandler({});
    auto* grid = w.Find<QTableView>("GridTags");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, ui::TagListModel::Tag);
        if (index.data().toString() != tag) continue;
        // Return acts on the current row, so the row must be made current before the key is sent.
        // If readings are at stake, the question this raises is answered from the window's discard
        // value.
        grid->setCurrentIndex(index);
        QTest::keyClick(grid, Qt::Key_Return);
        return;
    }
    // Reached only when no row matched. A missing tag must not look like a row that was taken
    // without a question.
    ADD_FAILURE() << "no row " << tag.toStdString();
}

// Readings typed for 4 ... 20 mA to 0 ... 10 V, then a way to go on.
struct GoingOn : NamedRow {
    // Runs on the window that already holds the readings. It may leave a different request, an
    // unreadable one or the same one; the test goes back to the original request afterwards.
    std::function<void(Window&)> change;
    bool asks;     // "Discard the readings?"
    bool discard;  // the answer
    bool kept;     // the readings are there when 4 ... 20 mA to 0 ... 10 V is back
};

// Only a readable request that differs from the one the readings were taken for asks. Passing
// through 9 and back to 10 before OK is no change, and an unreadable entry gives no new result to
// move to. In rows that do not ask, the discard value is never used.
const GoingOn kGoingOn[] = {
    {{"SameEntryRetyped"},
     [](Window& w) { w.Enter("EditAMax", "9"), w.Enter("EditAMax", "10"), w.Ok(); },
     false,
     false,
     true},
    {{"OtherLanguage"}, [](Window& w) { w.Find<QAction>("MenuItemEnglisch")->trigger(), w.Ok(); }, false, false, true},
    {{"UnreadableEntry"}, [](Window& w) { w.Enter("EditAMax", "x"), w.Ok(); }, false, false, true},
    {{"OtherEntryKept"}, [](Window& w) { w.Enter("EditAMax", "9"), w.Ok(); }, true, false, true},
    {{"OtherEntryDiscarded"}, [](Window& w) { w.Enter("EditAMax", "9"), w.Ok(); }, true, true, false},
    {{"OtherUnitDiscarded"}, [](Window& w) { w.Check("RBtnEV"), w.Ok(); }, true, true, false},
    {{"TagRowWithTheSameSpans"}, [](Window& w) { TakeSampleRow(w, "FT-101"); }, false, false, true},
    {{"OtherTagRowKept"}, [](Window& w) { TakeSampleRow(w, "LT-108"); }, true, false, true},
    {{"OtherTagRowDiscarded"}, [](Window& w) { TakeSampleRow(w, "LT-108"); }, true, true, false},
};

class ReadingsGoingOn : public ::testing::TestWithParam<GoingOn> {};

}  // namespace

TEST_P(ReadingsGoingOn, StayWithTheirRequestAndGoOnlyWhenTheUserSaysSo)
{
    const GoingOn& row = GetParam();
    Window w;
    FourToTwentyToTenVolts(w);
    // One reading in each column, so a discard that empties only one of them is noticed, and the
    // tag, which has to outlast both answers.
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        Type(box, "EditAsFound0", "0,01");
        Type(box, "EditAsLeft1", "2,5");
        Type(box, "EditTag", "FT-7");
    });
    // The answer must be in place before the change runs, because the question comes up within it.
    w.discard = row.discard;
    row.change(w);
    // Going back never adds a question: kept readings belong to exactly this request, and
    // discarded ones are gone. The count below is therefore the one of the change alone.
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // Stops here when there is no result: the menu item is then disabled and the record could not
    // be opened.
    ASSERT_TRUE(w.PrintEnabled());
    EXPECT_EQ(w.questions.size(), row.asks ? 1u : 0u);
    WithCheckRecord(*w.form, [&](TCheckRecordBox& box) {
        EXPECT_EQ(Edit(box, "EditAsFound0")->text(), row.kept ? "0,01" : "");
        EXPECT_EQ(Edit(box, "EditAsLeft1")->text(), row.kept ? "2,5" : "");
        EXPECT_EQ(Edit(box, "EditTag")->text(), "FT-7");  // not a reading: it always stays
    });
}

CX7_NAMED_ROWS(ReadingsGoingOn, kGoingOn);

TEST(CheckRecordWindow, KeepingTheReadingsLeavesEverythingTypedAsItIs)
{
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) { Type(box, "EditAsFound0", "0,01"); });
    // Switched before the question comes up, so its caption and text are expected in English.
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    w.Enter("EditAMax", "9");
    w.Ok();
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption, "Check record");
    // The question names the request the readings were taken for, so it says 10 V although 9 has
    // been entered by now.
    EXPECT_EQ(w.questions[0].text,
              "Discard the readings?\nThe check record holds readings taken for Input: 4 \u2026 20 mA, Output: 0 "
              "\u2026 10 V.");
    // Refusing to discard does not put the old entry back. The new 9 stays in the field, but no
    // result is calculated for it, so printing stays off.
    EXPECT_EQ(w.Find<QLineEdit>("EditAMax")->text(), "9");
    EXPECT_FALSE(w.PrintEnabled());
    EXPECT_EQ(w.Text("Label1Help"), "");

    // A tag row with other spans is not taken.
    TakeSampleRow(w, "LT-108");
    // The fixture collects the questions of the whole test, so the count goes up by one with each
    // refused step.
    EXPECT_EQ(w.questions.size(), 2u);
    EXPECT_EQ(w.Find<QLineEdit>("EditEMin")->text(), "4");
    EXPECT_EQ(w.Find<QLineEdit>("EditAMax")->text(), "9");

    // Closing is refused; nothing is stored until it goes ahead.
    EXPECT_FALSE(w.form->close());
    EXPECT_EQ(w.questions.size(), 3u);
    EXPECT_TRUE(w.store.saved.empty());
    // With the answer changed, the same call goes through and the settings are written exactly
    // once.
    w.discard = true;
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(w.store.saved.size(), 1u);
}

TEST(CheckRecordWindow, TheQuestionIsInTheWindowsLanguageAndEscKeepsTheReadings)
{
    Window w;
    // An entry with markup after its number: the question quotes it as typed.
    w.Request("4 <i>x", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    ASSERT_TRUE(w.PrintEnabled());
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) { Type(box, "EditAsFound0", "0,01"); });
    // An empty function removes the fixture's answer, so a real message box opens. From here on
    // the test has to answer it itself.
    ui::MessageBox::SetTestAnswer({});  // the real box
    QStringList shown;
    // Queued before w.Ok() below, which waits inside the message box until this callback has sent
    // Escape. The texts are copied out because the box is gone once Ok() returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = QStringList{box->windowTitle(), box->text(), box->informativeText(),
                            box->findChild<QPushButton*>("ButtonDrop")->text(),
                            box->findChild<QPushButton*>("ButtonCancel")->text()};
        QTest::keyClick(box, Qt::Key_Escape);
    });
    w.Enter("EditEMin", "5");
    w.Ok();
    // The informative text is HTML, so the typed "<i>" has to appear as "&lt;i&gt;". Unescaped it
    // would be taken as markup and vanish from the quoted entry.
    EXPECT_EQ(shown, QStringList({"Prüfprotokoll", "Ablesungen verwerfen?",
                                  "<p>Das Prüfprotokoll enthält Ablesungen für Eingang: 4 &lt;i&gt;x \u2026 20 mA, "
                                  "Ausgang: 0 \u2026 10 V.</p>",
                                  "&Verwerfen", "Abbrechen"}));
    // Escape counts as keeping: the new entry gets no result, as with the Cancel button.
    EXPECT_FALSE(w.PrintEnabled());
    // The entry is retyped in full, markup included, and calculated; with the original request
    // back, the reading shows again.
    w.Enter("EditEMin", "4 <i>x");
    w.Ok();
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) { EXPECT_EQ(Edit(box, "EditAsFound0")->text(), "0,01"); });
}

namespace {

// Keys into whatever has the focus in the dialog, as a technician types.
void Keys(TCheckRecordBox& box, const QString& text)
{
    // Nothing is cleared first and no field is named, so a wrong focus puts the text in the wrong
    // field and the checks afterwards show it.
    QTest::keyClicks(box.focusWidget(), text);
}

void Key(TCheckRecordBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(box.focusWidget(), key, modifiers);
}

// A tooltip goes after a moment; this waits for it.
void HideToolTip()
{
    QToolTip::hideText();
    // QToolTip is shared by the whole application, so a tip still fading from an earlier step
    // would be taken for a new one.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

QString Focused(const TCheckRecordBox& box)
{
    // Without a focus the name is empty, which fails the comparison instead of crashing the test.
    return box.focusWidget() ? box.focusWidget()->objectName() : QString();
}

}  // namespace

TEST(CheckRecordWindow, TabAndEnterGoFromReadingToReadingThenThroughTheFields)
{
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        // Everything typed below depends on this start, as no field is chosen explicitly until
        // later.
        ASSERT_EQ(Focused(box), "EditAsFound0");
        // Down the as-found column with Tab, down the as-left one with Enter.
        for (const char* reading : {"0", "2,5", "5", "7,5", "10"}) Keys(box, reading), Key(box, Qt::Key_Tab);
        // No focus is set here: the fifth Tab has moved from EditAsFound4 to EditAsLeft0, and this
        // column begins there.
        for (const char* reading : {"0,01", "2,51", "5,02", "7,49", "9,98"})
            Keys(box, reading), Key(box, Qt::Key_Return);
        // One wrong step in either run would shift the values that follow, so comparing all ten
        // fields checks the whole path and not just its end.
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(Edit(box, QStringLiteral("EditAsFound%1").arg(p))->text(),
                      QStringList({"0", "2,5", "5", "7,5", "10"})[p]);
            EXPECT_EQ(Edit(box, QStringLiteral("EditAsLeft%1").arg(p))->text(),
                      QStringList({"0,01", "2,51", "5,02", "7,49", "9,98"})[p]);
        }
        // After the readings: the settings, the traceability fields and OK; Shift+Tab goes back.
        const QStringList after = {"EditTolerance",      "CheckFalling",        "EditTag",          "EditTechnician",
                                   "EditReferenceModel", "EditReferenceSerial", "EditReferenceDue", "ButtonOK"};
        // The fifth Return left EditAsLeft4, the last reading shown, and must land on the first
        // field after the table.
        EXPECT_EQ(Focused(box), after[0]);
        for (qsizetype i = 1; i < after.size(); ++i) {
            Key(box, Qt::Key_Tab);
            EXPECT_EQ(Focused(box), after[i]);
        }
        for (const char* back : {"EditReferenceDue", "EditReferenceSerial"}) {
            Key(box, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(Focused(box), back);
        }
        // Enter into a filled reading selects it: what is typed replaces it.
        Edit(box, "EditAsFound1")->setFocus(Qt::OtherFocusReason);
        // Key_Enter is the keypad's key, next to the Key_Return used above. It moves from point 1
        // to point 2, which holds "5"; if that text were not selected, the new keys would be mixed
        // into it.
        Key(box, Qt::Key_Enter);
        Keys(box, "5,1");
        EXPECT_EQ(Edit(box, "EditAsFound2")->text(), "5,1");
        // Tab passed through this field with its text selected or not, and must not have altered
        // the default.
        EXPECT_EQ(Edit(box, "EditTolerance")->text(), "0,2");

        // The last point shown is the bound: falling points add theirs to the order.
        Edit(box, "EditAsFound4")->setFocus(Qt::OtherFocusReason);
        // With five points EditAsFound4 is the end of the column and leads to EditAsLeft0. After
        // CheckFalling is ticked the same key leads to EditAsFound5, and EditAsFound8 becomes the
        // end.
        Key(box, Qt::Key_Tab);
        EXPECT_EQ(Focused(box), "EditAsLeft0");
        box.CheckFalling->setChecked(true);
        Edit(box, "EditAsFound4")->setFocus(Qt::OtherFocusReason);
        Key(box, Qt::Key_Tab);
        EXPECT_EQ(Focused(box), "EditAsFound5");
        Edit(box, "EditAsFound8")->setFocus(Qt::OtherFocusReason);
        Key(box, Qt::Key_Return);
        EXPECT_EQ(Focused(box), "EditAsLeft0");
    });
}

namespace {

// One Alt key and the object name of the field it must take. Two keys may lead to the same field,
// as R and M do in English.
struct Shortcut {
    Qt::Key key;
    const char* field;
};

// None is a key of the main window's menus (Datei, Sprache, Hilfe; File, Language, Help).
constexpr Shortcut kGermanShortcuts[] = {
    {Qt::Key_T, "EditTolerance"},       {Qt::Key_F, "CheckFalling"},       {Qt::Key_M, "EditTag"},
    {Qt::Key_P, "EditTechnician"},      {Qt::Key_R, "EditReferenceModel"}, {Qt::Key_Y, "EditReferenceModel"},
    {Qt::Key_N, "EditReferenceSerial"}, {Qt::Key_K, "EditReferenceDue"}};
// The letters differ by language for the same field: CheckFalling is F in German and P in English,
// EditReferenceDue is K and D.
constexpr Shortcut kEnglishShortcuts[] = {
    {Qt::Key_T, "EditTolerance"},       {Qt::Key_P, "CheckFalling"},       {Qt::Key_A, "EditTag"},
    {Qt::Key_C, "EditTechnician"},      {Qt::Key_R, "EditReferenceModel"}, {Qt::Key_M, "EditReferenceModel"},
    {Qt::Key_S, "EditReferenceSerial"}, {Qt::Key_D, "EditReferenceDue"}};

struct ShortcutLanguage : NamedRow {
    const char* languageItem;  // the menu item that chooses the language
    // Only refers to the table; the constant arrays above live as long as the program, so the span
    // stays valid.
    std::span<const Shortcut> shortcuts;
};

const ShortcutLanguage kShortcutLanguages[] = {
    {{"German"}, "MenuItemDeutsch", kGermanShortcuts},
    {{"English"}, "MenuItemEnglisch", kEnglishShortcuts},
};

class CaptionShortcuts : public ::testing::TestWithParam<ShortcutLanguage> {};

}  // namespace

TEST_P(CaptionShortcuts, EveryCaptionTakesItsFieldWithAnAltKey)
{
    const ShortcutLanguage& row = GetParam();
    Window w;
    w.form->show();  // with its menu bar, whose keys must not be taken
    // The language is chosen before the record opens, so the dialog builds its captions in it.
    w.Find<QAction>(row.languageItem)->trigger();
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [&](TCheckRecordBox& box) {
        // A label's Alt key works only through its buddy. The pattern takes in each label whose
        // name begins with LabelReference, so a new one there without a buddy fails too.
        for (const QLabel* label :
             box.findChildren<QLabel*>(QRegularExpression("^Label(Tolerance|Tag|Technician|Reference\\w*)$")))
            EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
        for (const Shortcut& s : row.shortcuts) {
            // Puts the focus back on OK before each key. Otherwise a key that does nothing would
            // pass when the key before it leads to the same field, as R and Y both do in German.
            box.ButtonOK->setFocus();
            // The state is read before the key because the key may toggle it; the wait below looks
            // for a change, not for a particular state.
            const bool falling = box.CheckFalling->isChecked();
            QTest::keyClick(&box, s.key, Qt::AltModifier);
            EXPECT_EQ(Focused(box), s.field)
                << QKeySequence(s.key).toString().toStdString() << " in " << box.windowTitle().toStdString();
            // A check box's key also ticks it, after a moment.
            if (box.focusWidget() == box.CheckFalling) {
                // The toggle comes later than the focus. Waiting for it keeps a click still under
                // way from reaching into the next key's check.
                EXPECT_TRUE(QTest::qWaitFor([&] { return box.CheckFalling->isChecked() != falling; }));
            }
        }
    });
}

CX7_NAMED_ROWS(CaptionShortcuts, kShortcutLanguages);

TEST(CheckRecordWindow, ReopenedTheFocusIsOnTheFirstEmptyReading)
{
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        Type(box, "EditAsFound0", "0");
        Type(box, "EditAsFound1", "2,5");
        // Leaves the focus away from the readings, so a dialog that merely remembered its last
        // focus would open on the tolerance.
        Edit(box, "EditTolerance")->setFocus(Qt::OtherFocusReason);
    });
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        // Points 0 and 1 are filled, so point 2 is the first empty one, and the 5 typed next goes
        // there without any click.
        EXPECT_EQ(Focused(box), "EditAsFound2");
        Keys(box, "5");
        EXPECT_EQ(Edit(box, "EditTolerance")->text(), "0,2");
        // Fills everything but EditAsLeft4. The value 1 is far off at these points, which shows
        // that the focus goes by empty fields and not by failed ones.
        for (int p = 3; p < 5; ++p) Type(box, QStringLiteral("EditAsFound%1").arg(p), "1");
        for (int p = 0; p < 4; ++p) Type(box, QStringLiteral("EditAsLeft%1").arg(p), "1");
    });
    // The last empty one, then none: OK.
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        EXPECT_EQ(Focused(box), "EditAsLeft4");
        Keys(box, "10");
    });
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) { EXPECT_EQ(Focused(box), "ButtonOK"); });
}

TEST(CheckRecordWindow, AFullFieldSaysWhyItTakesNoMoreCharacters)
{
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        // Clears any tip left from before, since the checks below read the one tip the application
        // has.
        HideToolTip();
        QLineEdit* reading = Edit(box, "EditAsFound0");
        reading->setFocus();
        QTest::keyClicks(reading, QString(16, u'1'));
        // Sixteen characters fit exactly and say nothing. The tip comes only with the seventeenth,
        // which is not taken.
        EXPECT_EQ(reading->text().size(), 16);
        EXPECT_FALSE(QToolTip::isVisible());
        QTest::keyClicks(reading, "2");
        EXPECT_EQ(reading->text(), QString(16, u'1'));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "Dieses Feld nimmt höchstens 16 Zeichen auf.");

        // A selection makes room; a paste that does not fit is told too.
        HideToolTip();
        // With one of the sixteen characters selected, the next key replaces it and the length
        // stays 16, so there is nothing to tell.
        reading->setSelection(0, 1);
        QTest::keyClicks(reading, "3");
        EXPECT_EQ(reading->text(), "3" + QString(15, u'1'));
        EXPECT_FALSE(QToolTip::isVisible());
        QLineEdit* tag = Edit(box, "EditTag");
        tag->setFocus();
        // One character more than the tag field takes. The paste is cut to 48 instead of being
        // refused whole, and the tip names this field's own limit.
        QApplication::clipboard()->setText(QString(49, u'x'));
        QTest::keyClick(tag, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tag->text().size(), 48);
        EXPECT_EQ(QToolTip::text(), "Dieses Feld nimmt höchstens 48 Zeichen auf.");
        HideToolTip();
    });
}

TEST(CheckRecordWindow, ScreenReadersHearEveryFieldByNameInTheWindowsLanguage)
{
    Window w;
    // Asks for the name the way a screen reader gets it. The cast is needed because the query
    // takes a non-const object, while the helpers hand out const widgets.
    const auto name = [](const QWidget* widget) {
        return QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget))->text(QAccessible::Name);
    };
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [&](TCheckRecordBox& box) {
        EXPECT_EQ(name(Edit(box, "EditAsFound1")), "Vor Justierung, 25 %");
        // Point 5 is still hidden here, yet its field already has its name, direction included.
        EXPECT_EQ(name(Edit(box, "EditAsLeft5")), "Nach Justierung, 75 % fallend");
        EXPECT_EQ(name(box.EditTolerance), "Toleranz (% der Spanne)");
        EXPECT_EQ(name(box.EditTag), "Messstelle");
        EXPECT_EQ(name(box.EditReferenceDue), "Referenzgerät, Kalibrierung fällig am");
        Type(box, "EditAsFound0", "x");
        // The description tells in words what the background colour tells the eye: this reading
        // cannot be used.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Edit(box, "EditAsFound0"))->text(QAccessible::Description),
                  "Diese Ablesung ist keine Zahl.");
    });
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [&](TCheckRecordBox& box) {
        EXPECT_EQ(name(Edit(box, "EditAsLeft8")), "As left, 0 % falling");
        EXPECT_EQ(name(box.EditTechnician), "Technician");
        EXPECT_EQ(name(box.EditReferenceSerial), "Reference instrument, Serial number");
    });
}

namespace {

struct PaletteRow : NamedRow {
    bool dark;
};
const PaletteRow kPalettes[] = {{{"LightDesktop"}, false}, {{"DarkDesktop"}, true}};

class ReadableRecord : public ::testing::TestWithParam<PaletteRow> {};

}  // namespace

// The marks of the record (pass, fail, not a number, refused) are colours of
// their own; their text stays readable on them (WCAG contrast at least 4.5:1).
TEST_P(ReadableRecord, MarkedCellsFieldsAndTheVerdictStayReadable)
{
    // Set before the window is created, so its widgets are built with this palette, and held until
    // the end of the test.
    const ApplicationPalette palette(GetParam().dark ? DarkPalette() : QApplication::palette());
    Window w;
    FourToTwentyToTenVolts(w);
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        // At 25 % the table expects 2.5 V, so 2.6 V is 1 % off. The first three points thus give
        // one error cell of each colour.
        Type(box, "EditAsFound0", "0");     // pass
        Type(box, "EditAsFound1", "2,6");   // fail
        Type(box, "EditAsFound2", "zehn");  // not a number
        Type(box, "EditReferenceDue", "2026-02-30");
        box.ButtonOK->setFocus();  // no text cursor in the fields measured
        QTableWidget* grid = box.GridPoints;
        for (const int row : {0, 1, 2}) {
            const QRect cell = grid->visualItemRect(grid->item(row, TCheckRecordBox::kErrorFound));
            // Makes sure the cell is marked at all; otherwise the contrast would be measured on
            // the plain table background and prove nothing about the marks.
            EXPECT_NE(ErrorColour(box, row), 0u) << row;
            // visualItemRect() gives coordinates of the viewport, not of the table with its
            // headers, so the viewport is what has to be measured.
            EXPECT_GE(TextContrast(grid->viewport(), cell), 4.5) << "error cell " << row;
        }
        QLineEdit* unreadable = Edit(box, "EditAsFound2");
        EXPECT_GE(TextContrast(unreadable, unreadable->rect()), 4.5);
        EXPECT_GE(TextContrast(box.EditReferenceDue, box.EditReferenceDue->rect(), 3), 4.5);
        EXPECT_GE(TextContrast(box.LabelVerdict, box.LabelVerdict->rect(), 0), 4.5) << "failed";
        // A refused tolerance marks its own field and moves the verdict to the undecided colour,
        // the last combination to measure.
        Type(box, "EditTolerance", "11");
        box.ButtonOK->setFocus();
        EXPECT_GE(TextContrast(box.EditTolerance, box.EditTolerance->rect(), 3), 4.5);
        EXPECT_GE(TextContrast(box.LabelVerdict, box.LabelVerdict->rect(), 0), 4.5) << "undecided";
    });
}

CX7_NAMED_ROWS(ReadableRecord, kPalettes);

namespace {

// The program's own settings store on a temporary configuration directory.
class CheckRecordSettings : public ConfigFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so its folder is there for as long
        // as this class's answer is installed.
        ConfigFolderTest::SetUp();
        // Closing with readings asks; these sessions discard them.
        ui::MessageBox::SetTestAnswer([](const QString&, const QString&) { return true; });
    }
    void TearDown() override
    {
        // The answer belongs to the whole program; left in place, it would silently discard
        // readings in tests that run later.
        ui::MessageBox::SetTestAnswer({});
        ConfigFolderTest::TearDown();
    }

    // Starts the program, calculates, runs act in the check record, closes.
    void Session(const std::function<void(TCheckRecordBox&)>& act)
    {
        // Window and dialog are new in each session and gone at its end, while the store outlives
        // them. What a second session finds can have come only through the settings.
        app::MainWindow window = app::MakeMainWindow(store, {});
        window.form->findChild<QLineEdit*>("EditEMin")->setText("4");
        window.form->findChild<QLineEdit*>("EditEMax")->setText("20");
        window.form->findChild<QLineEdit*>("EditAMin")->setText("0");
        window.form->findChild<QLineEdit*>("EditAMax")->setText("10");
        // The record can be opened only with a result, so the request is calculated first.
        window.form->findChild<QToolButton*>("BitBtnWeiter")->click();
        WithCheckRecord(*window.form, act);
        // Closing writes the settings. The question about typed readings comes up here and is
        // answered by SetUp's handler.
        window.form->close();
    }

    app::RegistrySettings store;
};

}  // namespace

TEST_F(CheckRecordSettings, WhoCheckedWithWhatAndHowComeBackAfterARestart)
{
    WriteFile("[General]\nLanguage=0\n");
    Session([](TCheckRecordBox& box) {
        // Umlauts, a semicolon, an equals sign and, below, a comma all mean something special in
        // an INI file. They have to come back unchanged, not cut off or split into a list.
        Type(box, "EditTechnician", "Jörg Bäcker; Team=2");
        Type(box, "EditReferenceModel", "Fluke 754");
        Type(box, "EditReferenceSerial", "SN 4711, A");
        Type(box, "EditReferenceDue", "2027-01-31");
        // Stored as typed: the point is still there after the restart, though the window otherwise
        // writes a decimal comma.
        Type(box, "EditTolerance", "0.5");
        box.CheckFalling->setChecked(true);
        Type(box, "EditTag", "FT-101");
        Type(box, "EditAsFound0", "0.01");
    });
    // Read after the session has closed its window, since the settings are written on closing.
    const QByteArray file = FileBytes();
    EXPECT_TRUE(file.contains("\nOutValue=0\nCheckTechnician=")) << file.toStdString();  // after the eleven
    Session([](TCheckRecordBox& box) {
        EXPECT_EQ(Edit(box, "EditTechnician")->text(), "Jörg Bäcker; Team=2");
        EXPECT_EQ(Edit(box, "EditReferenceModel")->text(), "Fluke 754");
        EXPECT_EQ(Edit(box, "EditReferenceSerial")->text(), "SN 4711, A");
        EXPECT_EQ(Edit(box, "EditReferenceDue")->text(), "2027-01-31");
        EXPECT_EQ(Edit(box, "EditTolerance")->text(), "0.5");
        EXPECT_TRUE(box.CheckFalling->isChecked());
        // The tag and the readings belong to one unit's check, not to the user.
        EXPECT_EQ(Edit(box, "EditTag")->text(), "");
        EXPECT_EQ(Edit(box, "EditAsFound0")->text(), "");
    });

    // Back at the defaults, nothing of the check is stored.
    Session([](TCheckRecordBox& box) {
        for (const char* name : {"EditTechnician", "EditReferenceModel", "EditReferenceSerial", "EditReferenceDue"})
            Edit(box, name)->clear();
        // 0.2 is the default tolerance. Values at their defaults are removed from the file rather
        // than written, so no key beginning with Check may be left.
        Type(box, "EditTolerance", "0.2");
        box.CheckFalling->setChecked(false);
    });
    EXPECT_FALSE(FileBytes().contains("Check")) << FileBytes().toStdString();
}

TEST_F(CheckRecordSettings, StoredValuesThatCannotBeUsedFallBackToTheDefaults)
{
    // Each value fails in its own way: a tolerance beyond the bounds, a month 13, a word instead
    // of a yes or no, a variant that is not text, and an unquoted comma, which QSettings reads as
    // a list of strings. None of them may stop the program or reach a field.
    WriteFile(
        "[General]\nLanguage=0\nCheckTolerance=11\nCheckReferenceDue=2026-13-01\nCheckFalling=ja\n"
        "CheckTechnician=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QPoint)\nCheckReferenceModel=a, b\n");
    Session([](TCheckRecordBox& box) {
        EXPECT_EQ(Edit(box, "EditTolerance")->text(), "0.2");
        EXPECT_EQ(Edit(box, "EditReferenceDue")->text(), "");
        EXPECT_FALSE(box.CheckFalling->isChecked());
        EXPECT_EQ(Edit(box, "EditTechnician")->text(), "");
        EXPECT_EQ(Edit(box, "EditReferenceModel")->text(), "");
        // The fallback must be a working tolerance, since without an accepted one no reading can
        // be judged.
        EXPECT_TRUE(box.Record().toleranceAccepted);
    });
}

namespace {

// Prints from the File menu into a PDF file and returns its pages' text.
QStringList PrintedPages(Window& w, const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath("report.pdf");
    // Takes the place of the system's print dialog: it turns the printer into a PDF writer, and
    // returning true means the user agreed to print. Each call writes the same file again.
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // The print item opens a dialog of the program's own first. The click is queued before
    // trigger(), which waits inside that dialog.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("Button1")->click(); });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    ui::PrintDialog::SetTestHandler({});
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
    // empty.
    QStringList pages = Run("pdftotext", {"-layout", pdf, "-"}).split('\f');
    pages.removeLast();  // after the last form feed
    return pages;
}

}  // namespace

TEST(CheckRecordReport, ReadingsAddTheCheckRecordAsSecondPage)
{
    QTemporaryDir dir;
    Window w;
    FourToTwentyToTenVolts(w);
    // Printed before any reading exists, as the measure for the first page later on.
    const QStringList onePage = PrintedPages(w, dir);
    ASSERT_EQ(onePage.size(), 1);

    WithCheckRecord(*w.form, [](TCheckRecordBox& box) {
        // The errors are 0.04, 0.1, 0.2, 0.24 and 0.31 %. The last two fail, and the one at 100 %
        // is the largest, which the verdict line has to name.
        const char* found[] = {"0,004", "2,51", "5,02", "7,524", "10,031"};
        for (int i = 0; i < 5; ++i) Type(box, QStringLiteral("EditAsFound%1").arg(i), found[i]);
        // An unreadable text starts the as-left column without being counted: it reads 0 of 5, and
        // the overall result is incomplete rather than failed.
        Type(box, "EditAsLeft4", "xx");
        Type(box, "EditTag", "FT-101");
        Type(box, "EditTechnician", "M. Huber");
        Type(box, "EditReferenceModel", "Fluke 754");
        Type(box, "EditReferenceSerial", "4711");
        Type(box, "EditReferenceDue", "2026-03-31");
    });
    const QStringList pages = PrintedPages(w, dir);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], onePage[0]);  // the first page as without the record
    const QString page = pages[1];
    // Each search starts at the previous hit, so the lines must be in this order on the page and
    // not merely somewhere on it.
    qsizetype at = 0;
    // Page 2 writes its date as the header of page 1 does.
    const QString dated = "Datum: " + report::ShortDate(kFourthOfMay.date) + " 09:30";
    for (const QString& line :
         QStringList{"Orbeck",
                     "Calvix CX 7",
                     "für Trenova TN 45",
                     "Prüfprotokoll",
                     "Messstelle: FT-101",
                     "Notiz:",
                     "Anfangswert: 4 mA",
                     "Endwert: 10 V",
                     "Gewählte Bereiche: Eingang 4..20 mA, Ausgang 0..10V",
                     "Schalter (1 = ON): S1 ",
                     "Toleranz: ±0,2 % der Spanne",
                     "Punkt",
                     "Fehler nachher",
                     "4 mA",
                     "0,004 V",
                     "0,040 % i. O.",
                     "20 mA",
                     "10,031 V",
                     "unlesbar",
                     "0,310 % n. i. O.",
                     "Vor Justierung: nicht bestanden, größter Fehler 0,310 % bei 100 %",
                     "Nach Justierung: unvollständig, 0 von 5 Punkten abgelesen",
                     "Ergebnis: Prüfung unvollständig",
                     "Prüfer: M. Huber",
                     "Referenzgerät: Fluke 754, Seriennummer 4711, Kalibrierung fällig am 31.03.2026",
                     dated,
                     "Warnung: Die Kalibrierung des Referenzgeräts war am 31.03.2026",
                     "Datum",
                     "Unterschrift"}) {
        const qsizetype next = page.indexOf(line, at);
        ASSERT_GE(next, 0) << line.toStdString() << " after " << at << " in\n" << page.toStdString();
        at = next;
    }
    // The tag must not be printed a second time on this page.
    EXPECT_EQ(page.count("Messstelle"), 1);

    // A new result, the readings discarded: one page again.
    w.discard = true;
    // Another lower input value makes a new request. The question is answered with discard, and
    // without readings the report drops its second page.
    w.Enter("EditEMin", "5");
    w.Ok();
    EXPECT_EQ(PrintedPages(w, dir).size(), 1);
}

namespace {

// A day later at every reading: a document that reads it twice carries two
// dates.
class DayLaterEachReading final : public Clock {
public:
    RecordTime Now() const override
    {
        RecordTime t{{2031, 1, 1}, 23, 59};
        // The count goes up after it is used: the first reading gives 1 January, the second 2
        // January. The time stays at 23:59.
        t.date.day += readings++;
        return t;
    }
    // Now() is const, but the count has to change in it. The tests read it to know which day comes
    // next.
    mutable int readings = 0;
};

}  // namespace

TEST(CheckRecordReport, EachDocumentReadsTheWindowsClockOnce)
{
    QTemporaryDir dir;
    // Declared before the window, so it is destroyed after it and the pointer handed over stays
    // valid.
    DayLaterEachReading clock;
    Window w(GermanUser(), {}, &clock);
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // One reading is enough to give the report its second page, whose date can then be compared
    // with the first.
    WithCheckRecord(*w.form, [](TCheckRecordBox& box) { Type(box, "EditAsFound0", "0,01"); });
    // Worked out after the dialog has closed and right before printing, since anything that reads
    // the clock moves the day. After two readings, for example, the next one gives 3 January, and
    // both pages must carry it.
    const QString day = report::ShortDate({2031, 1, 1 + clock.readings});
    const QStringList pages = PrintedPages(w, dir);
    ASSERT_EQ(pages.size(), 2);
    // The layout output pads with runs of blanks; simplified() reduces each to one, so the date is
    // found wherever it is set.
    EXPECT_TRUE(pages[0].simplified().contains("Datum: " + day)) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].simplified().contains("Datum: " + day)) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].simplified().contains("Datum: " + day + " 23:59")) << pages[1].toStdString();

    ui::FileDialog::SetTestHandler(
        [](const QString&, const QString&) { return QStringLiteral(CX7_EXAMPLES_DIR "/messstellenliste.csv"); });
    w.Find<QAction>("MenuItemTagListOpen")->trigger();
    ui::FileDialog::SetTestHandler({});
    const QString project = dir.filePath("project.pdf");
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(project);
        return true;
    });
    // Taken again, because printing the report and opening the list may have moved the clock on.
    // No step that reads it may come between this line and the click.
    const QString listDay = report::ShortDate({2031, 1, 1 + clock.readings});
    w.Find<QPushButton>("ButtonPrintAll")->click();
    ui::PrintDialog::SetTestHandler({});
    // The leading :: is needed: inside a test body the plain name would find the Run of
    // GoogleTest's own test class first.
    QStringList listPages = ::Run("pdftotext", {"-layout", project, "-"}).split('\f');
    listPages.removeLast();
    // With a single page there would be nothing to disagree, and the loop below would prove
    // little.
    ASSERT_GT(listPages.size(), 1);
    for (const QString& page : listPages)
        EXPECT_TRUE(page.simplified().contains("Datum: " + listDay)) << page.toStdString();
}

namespace {

struct PageLanguage : NamedRow {
    TSprache language;
};
constexpr PageLanguage kPageLanguages[] = {{{"German"}, DEUTSCH}, {{"English"}, ENGLISCH}};

class CheckPageText : public ::testing::TestWithParam<PageLanguage> {};

// A field at its longest: a letter to know it by, then wide letters (in
// words of wordLength, or none at all).
std::string Longest(char first, std::size_t wordLength)
{
    // The first letter belongs to the first word, so it is one longer than the rest: with
    // wordLength 6 the blanks fall at positions 7, 14 and so on. With 99 the first would come at
    // position 100, so a shorter field gets none.
    std::string text(1, first);
    while (text.size() < kRecordFieldLength) text += text.size() % (wordLength + 1) == 0 ? ' ' : 'W';
    return text;
}

QString WithoutBlanks(QString text)
{
    // Wrapping may break a text at any place, even inside a word. With all blanks removed from
    // both sides, the comparison asks only whether each character is there and in order.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

}  // namespace

TEST_P(CheckPageText, LongestTraceabilityTextsWrapInsideTheMarginsAndStayWhole)
{
    const TSprache language = GetParam().language;
    const Request request = MakeRequest("4", "20", InputUnit::mA, "0", "10", OutputUnit::V, language);
    const RequestResult result = Calculate(request);
    CheckInput input;
    // The rest of the input stays as it is by default; this one reading gives the record something
    // to show.
    input.Reading(Column::AsFound, 0) = "0,01";
    // Two texts cannot be wrapped at blanks at all and two can, so both ways of breaking a line
    // occur on one page.
    input.trace = {Longest('A', 99), Longest('B', 10), Longest('C', 99), Longest('D', 6), CalendarDate{2026, 3, 31}};
    input.time = kFourthOfMay;
    report::ReportData data = report::ReportDataOf(request, result, "", report::ShortDate(kFourthOfMay.date));
    // Attaching the check page is what gives the report its second page. It needs the same request
    // and result as the first, since the points and their expected values come from them.
    data.check = report::MakeCheckPage(BuildCheckRecord(input, request, result), result);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("record.pdf");
    // An empty string means the file was written; otherwise the text says why not, and the message
    // shows it.
    ASSERT_EQ(report::WriteReportPdf(pdf, data), "");
    // Only page 2 is read, and without -layout, which would put columns side by side on one line
    // and tear a wrapped text apart.
    const QString page = ::Run("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
    for (const std::string* field :
         {&input.trace.tag, &input.trace.technician, &input.trace.referenceModel, &input.trace.referenceSerial})
        EXPECT_TRUE(WithoutBlanks(page).contains(WithoutBlanks(Q(*field)))) << *field << " in\n" << page.toStdString();

    // Every word between the margins, a twelfth of the page width each.
    const QString boxes = ::Run("pdftotext", {"-bbox", "-f", "2", "-l", "2", pdf, "-"});
    const double pageWidth =
        QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(boxes).captured(1).toDouble();
    ASSERT_GT(pageWidth, 500);
    // The groups are the word's left edge, its right edge and its text; the text serves only to
    // name the word that fails.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
        const auto match = it.next();
        // One unit of slack allows for rounding. On a page 595 wide the left margin is 49.6, so a
        // word may start at 48.6 and must end by 546.4.
        EXPECT_GE(match.captured(1).toDouble(), pageWidth / 12 - 1) << match.captured(3).toStdString();
        EXPECT_LE(match.captured(2).toDouble(), pageWidth * 11 / 12 + 1) << match.captured(3).toStdString();
    }
    // If the pattern matched nothing, the loop would run no checks and pass; a full page has well
    // over 50 words.
    EXPECT_GT(words, 50);
}

CX7_NAMED_ROWS(CheckPageText, kPageLanguages);

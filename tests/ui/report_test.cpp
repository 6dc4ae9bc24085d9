/*
 * Prints from the running main window into PDF files in a temporary folder and reads them back
 * with the command line tools pdftotext and pdftoppm. PrintFromWindow answers the dialogs and
 * returns a PrintedPage, which knows the file and where the switch picture lies on the page. Text
 * checks go through Lines and WordX, pixel checks through Render and OnPage. The closing tests
 * make output fail and check what stays on disk and which message box appears. The print dialog's
 * test handler is shared state: it is set before the print action is triggered and cleared right
 * after.
 */
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "report/report.h"
#include "support/requests.h"
#include "texts/texte.h"
#include "ui/print_dialog.h"
#include "window_fixture.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// Used twice: as the resolution pdftoppm renders at and in OnPage to convert positions. Both must
// agree, or the pixel checks sample the wrong spots.
constexpr int kRenderDpi = 150;

// Waits up to 30 seconds for the tool to end and returns what it wrote to standard output. A
// timeout or a nonzero exit code is recorded with EXPECT, so the caller still goes on with
// whatever output there is, possibly none.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints from the window's File menu into a PDF, answering both dialogs.
struct PrintedPage {
    QString pdf;
    QPoint printableOrigin;  // of the page, in printer pixels
    // Dots per inch, filled in by the print handler. OnPage divides by it, so a page can be mapped
    // only after the handler has run.
    int resolution = 0;
    QRect picture;  // printer pixels, relative to the printable area

    // The final "-" sends the text to standard output. With -layout, columns that stand side by
    // side come out on one line, which is why the tests expect lines such as "Eingang Ausgang".
    QString Text() const { return Run("pdftotext", {"-layout", pdf, "-"}); }
    QImage Render() const
    {
        // With -singlefile, pdftoppm adds no page number to the base name, so the image is known
        // to be base + ".png". Converting to RGB32 gives the pixel checks plain colours whatever
        // format the PNG has.
        const QString base = pdf + "-page";
        Run("pdftoppm", {"-r", QString::number(kRenderDpi), "-png", "-singlefile", pdf, base});
        return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
    }
    // Where a point of the switch picture (in picture pixels) lands on the rendered page.
    QPoint OnPage(const QImage& bitmap, QPointF p) const
    {
        // Printer pixels per picture pixel, taken from the widths and used for both axes. Example:
        // a picture 400 pixels wide drawn 1200 wide gives 3. With the printable area at x = 100
        // and the picture at 200 inside it, picture x = 10 lies at 100 + 200 + 30 = 330 printer
        // pixels; at 1200 dpi that is 330 * 150 / 1200 = 41.25, so column 41 of the rendered page.
        const double scale = static_cast<double>(picture.width()) / bitmap.width();
        const QPointF device = printableOrigin + picture.topLeft() + p * scale;
        return (device * kRenderDpi / resolution).toPoint();
    }
};

PrintedPage PrintFromWindow(Window& w, const QTemporaryDir& dir, const QString& note)
{
    PrintedPage page;
    page.pdf = dir.filePath("report.pdf");
    // Runs while the print action is being handled and gets the printer about to be used. It
    // redirects the output to a PDF and notes the geometry; returning true lets the printing go
    // ahead.
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(page.pdf);
        page.resolution = printer.resolution();
        page.printableOrigin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
        // The same page once more on a scratch device of the same kind, for its geometry.
        QPrinter scratch;
        // Resolution and page layout are copied from the real printer, because the rectangle
        // measured here is later applied to the page printed there.
        scratch.setResolution(printer.resolution());
        scratch.setOutputFormat(QPrinter::PdfFormat);
        scratch.setOutputFileName(dir.filePath("scratch.pdf"));
        scratch.setPageLayout(printer.pageLayout());
        QPainter painter(&scratch);
        // Drawn with empty report data, since just the returned rectangle is wanted. This relies
        // on the picture standing in the same place whatever the texts are.
        page.picture = report::DrawReportPage(painter, scratch.width(), {});
        return true;
    });
    // Queued before the trigger below, because the trigger does not return until the modal note
    // dialog is closed. The timer fires inside that dialog's event loop, where the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [note] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("Edit1")->setText(note);
        dialog->findChild<QPushButton*>("Button1")->click();
    });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    // The handler holds references to page and dir, so it must be gone before this function
    // returns.
    ui::PrintDialog::SetTestHandler({});
    return page;
}

// Prints from the window to a file through the print dialog's "print to file".
void PrintToFile(Window& w, const QString& fileName)
{
    // Like PrintFromWindow but without measuring the page, and the note is confirmed as it stands
    // in the dialog.
    ui::PrintDialog::SetTestHandler([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        return true;
    });
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("Button1")->click(); });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    ui::PrintDialog::SetTestHandler({});
}

// Non-empty lines of pdftotext output, blanks collapsed.
QStringList Lines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split('\n')) {
        // simplified() also turns the form feed that pdftotext puts at the end of a page into a
        // blank, so that line ends up empty and is dropped. Checks on the last line depend on
        // this.
        line = line.simplified();
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

// x of the first word on the line that starts with the given word.
double WordX(const QString& pdf, const QString& word)
{
    // With -bbox, pdftotext writes one word element per word with its edges in points, not in
    // printer pixels.
    const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
    // The word has to fill the whole element, so "Terminal" does not match "Terminals". Escaping
    // matters for "2.", whose dot would otherwise match any character, as in "24". Without a match
    // the failure is recorded and the result is 0.
    const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(QRegularExpression::escape(word)));
    const auto match = re.match(html);
    EXPECT_TRUE(match.hasMatch()) << word.toStdString();
    return match.captured(1).toDouble();
}

}  // namespace

TEST(Report, SplitsStepTextsIntoLines)
{
    // "\r\n" counts as one break, a lone "\r" or "\n" as one each. A text is never without lines:
    // the empty text gives one empty line, and a break at the start or end gives an empty line
    // there.
    const std::pair<QString, QStringList> cases[] = {
        {"", {""}},           {"\r\nDiese", {"", "Diese"}}, {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\rb", {"a", "b"}}, {"a\nb", {"a", "b"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(report::SplitLines(text), lines) << text.toStdString();
}

TEST(Report, PageWithBothAdjustmentsInGerman)
{
    QTemporaryDir dir;
    Window w;
    w.Request("0", "7", "RBtnEV", "0.5", "9.5", "RBtnAV");
    w.Ok();
    ASSERT_EQ(w.Text("Label3Index"), "3.");  // both potentiometers
    const PrintedPage page = PrintFromWindow(w, dir, "  Kessel 3  ");
    // The window keeps the note with its outer blanks. The page lines below show it without them
    // because Lines collapses blanks.
    EXPECT_EQ(w.form->Note(), "  Kessel 3  ");

    const QStringList lines = Lines(page.Text());
    const QStringList expected = {
        "Orbeck Calvix CX 7 Datum: " + report::ShortDate(kTestMoment.date),
        "für Trenova TN 45",
        "Notiz: Kessel 3",
        "Eingang Ausgang",
        "Anfangswert: 0 V Anfangswert: 0.5 V",
        "Endwert: 7 V Endwert: 9.5 V",
        "Einstellungen",
        "1. Schalter einstellen",
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    // Joined with "|" so that the places where the page wraps a step text are part of the
    // comparison, as in "Klemmen|3 (+)".
    const QString steps = lines.mid(expected.size()).join('|');
    EXPECT_TRUE(steps.contains("2. Legen Sie 0 V an die Klemmen|3 (+) und 4 (-) und drehen Sie das|ZERO-Poti"))
        << steps.toStdString();
    EXPECT_TRUE(steps.contains("3. Legen Sie 7 V an die Klemmen")) << steps.toStdString();
    EXPECT_TRUE(steps.endsWith("Klemmen 7 und 8: Hilfsenergie 24 V DC / 100...230 V AC")) << steps.toStdString();

    // Step texts stand indented by the number's width and 12 printer pixels.
    EXPECT_GT(WordX(page.pdf, "Legen"), WordX(page.pdf, "2.") + 5);
    // The step number itself is not indented: it starts at exactly the same x as the heading.
    EXPECT_DOUBLE_EQ(WordX(page.pdf, "2."), WordX(page.pdf, "Einstellungen"));
}

TEST(Report, TerminalTextWithoutNumberAndEmptyNote)
{
    QTemporaryDir dir;
    Window w;
    w.Find<QAction>("MenuItemEnglisch")->trigger();
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    const PrintedPage page = PrintFromWindow(w, dir, "");
    const QStringList lines = Lines(page.Text());
    // An empty note still prints its label.
    EXPECT_TRUE(lines.contains("Note:"));
    EXPECT_TRUE(lines.contains("Adjust switches"));
    EXPECT_TRUE(lines.contains("Terminal 1 (+) and 4 (-) : Input"));
    // A step text that has no number starts at the left margin, with no room kept for one.
    EXPECT_DOUBLE_EQ(WordX(page.pdf, "Terminal"), WordX(page.pdf, "Settings"));
    EXPECT_EQ(lines.last(), "Terminals 7 and 8: Power supply 24 V DC / 100...230 V AC");

    const QImage rendered = page.Render();
    const QImage bitmap = artwork::PrintSwitchPicture();
    // The expected setting is written out here instead of being read from the window, so the
    // picture is checked against an independent value.
    const SwitchStates expected = SwitchStatesFor({15, 0, 0, false, false}, Bandwidth::Above10kHz);
    for (int p = 0; p < kSwitchCount; ++p) {
        const TSwitchSlot& slot = SwitchRects[p];
        // The slot rectangles are moved by the print offsets to get picture coordinates. Dividing
        // by 2.0 keeps half pixels until OnPage rounds at the very end.
        const auto centre = [&](const TRect& r) {
            const TRect m = r.Moved(kPrintOffsetX, kPrintOffsetY);
            return rendered.pixel(page.OnPage(bitmap, {(m.Left + m.Right) / 2.0, (m.Top + m.Bottom) / 2.0}));
        };
        // Of the two positions of a switch, the one it is set to must be nearly black and the
        // other the grey of an empty slot, 180 to 204.
        const QRgb marked = centre(expected[p] ? slot.on : slot.off);
        const QRgb free = centre(expected[p] ? slot.off : slot.on);
        EXPECT_LT(qGray(marked), 40) << SwitchName(p);
        EXPECT_NEAR(qGray(free), 192, 12) << SwitchName(p);
    }
}

TEST(Report, NoUsableSettingPrintsTheErrorAndEmptySlots)
{
    QTemporaryDir dir;
    Window w;
    // An input range of 9 to 10 V has no usable setting, so the page carries the explanation in
    // place of the steps.
    w.Request("9", "10", "RBtnEV", "0", "10", "RBtnAV");
    w.Ok();
    const PrintedPage page = PrintFromWindow(w, dir, "x");
    const QStringList lines = Lines(page.Text());
    EXPECT_FALSE(lines.contains("Einstellungen"));
    EXPECT_TRUE(lines.contains("Diese Geräteeinstellung ist leider nicht möglich:"));
    EXPECT_TRUE(lines.contains("Die zulässige Nullpunktverschiebung"));
    EXPECT_FALSE(page.Text().contains("Hilfsenergie"));

    const QImage rendered = page.Render();
    const QImage bitmap = artwork::PrintSwitchPicture();
    for (int p = 0; p < kSwitchCount; ++p) {
        const TRect m = SwitchRects[p].whole.Moved(kPrintOffsetX, kPrintOffsetY);
        // Samples one point in the upper and one in the lower half of the slot, at 5 and 15 for a
        // height of 20, so that a mark in either half would be noticed.
        for (double fy : {0.25, 0.75}) {
            const QPoint at = page.OnPage(bitmap, {(m.Left + m.Right) / 2.0, m.Top + fy * m.Height()});
            EXPECT_NEAR(qGray(rendered.pixel(at)), 192, 12) << SwitchName(p);
        }
    }
}

TEST(Report, PrintsTheMainPageLabelsOfTheTableInItsOrder)
{
    QTemporaryDir dir;
    // Goes straight to WriteReportPdf without a window, with label texts made from the labels' own
    // names, so each can be found again in the printed text.
    report::ReportData data;
    data.language = ENGLISCH;
    data.steps = NamedLabels();
    const QString pdf = dir.filePath("labels.pdf");
    const QString failure = report::WriteReportPdf(pdf, data);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Qualified with "::" because testing::Test has a member named Run, which would hide the
    // helper inside a test body.
    const QString text = Lines(::Run("pdftotext", {"-layout", pdf, "-"})).join('|');

    // Starts at -1 so that a label found at position 0 still counts as later than the one before.
    qsizetype previous = -1;
    for (const LabelRow& row : kResultLabels) {
        const QString name = ui::Q(row.name);
        QString printed;
        if (row.role == LabelRole::PowerSupply)
            printed = ui::Q(TxtPowerSupplyLine[ENGLISCH]);  // the one-line form, not the label's text
        else if (row.number != nullptr)
            printed = ui::Q(data.steps.*row.number) + ' ' + ui::Q(data.steps.*row.text);
        else
            printed = '<' + name + '>';
        const qsizetype at = text.indexOf(printed);
        // Numbers are checked together with their text, in the row that points to both, so rows
        // that are just a number are skipped.
        if (row.role == LabelRole::StepNumber) continue;
        if (!OnMainPage(row)) {
            EXPECT_EQ(at, -1) << row.name;
            continue;
        }
        // Also catches a label that was not printed: indexOf then gives -1, which is never greater
        // than previous.
        EXPECT_GT(at, previous) << row.name << " in " << text.toStdString();
        previous = at;
    }
}

// A report that cannot be written whole is never written and never silent.
TEST(Report, PrintToFileThatFailsLeavesThePreviousFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    {
        QFile previous(file);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
    }
    Window w;
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    {
        // Files may not grow beyond 4096 bytes inside this block, so writing the report breaks off
        // partway. The limit has to end with the block, as the last print of this test needs the
        // full size.
        const FileSizeLimit nearlyFull(4096);
        PrintToFile(w, file);
    }
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].caption, "Fehler");
    EXPECT_EQ(w.boxes[0].text, "Der Bericht wurde nicht gespeichert:\n" + file + "\nDie Datei ist zu groß");
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "previous");
    // Hidden files are listed too, so a temporary file left next to the report would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});

    w.Find<QAction>("MenuItemEnglisch")->trigger();
    w.Ok();
    // /dev/full can be opened, but writing to it fails for lack of space. This gives a second
    // reason for failure, now with the English texts.
    PrintToFile(w, "/dev/full");
    ASSERT_EQ(w.boxes.size(), 2u);
    EXPECT_EQ(w.boxes[1].caption, "Error");
    EXPECT_EQ(w.boxes[1].text, "The report was not saved:\n/dev/full\nNo space left on device");

    // The same target as in the first attempt, now without the limit: the earlier content is
    // replaced and the number of boxes stays at 2.
    PrintToFile(w, file);
    EXPECT_EQ(w.boxes.size(), 2u) << "a report that fits is written without a word";
    EXPECT_TRUE(::Run("pdftotext", {file, "-"}).contains("Adjust switches"));
}

// The handler confirms the printing, so the failure appears when the document is begun, after both
// dialogs have been answered.
TEST(Report, APrinterThatCannotStartIsReportedInTheCurrentLanguage)
{
    Window w;
    w.Request("4", "20", "RBtnEmA", "0", "10", "RBtnAV");
    w.Ok();
    // A PDF printer without a file cannot begin a document.
    ui::PrintDialog::SetTestHandler([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName({});
        return true;
    });
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("Button1")->click(); });
    w.Find<QAction>("MenuItemDrucken")->trigger();
    ui::PrintDialog::SetTestHandler({});
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].caption, "Fehler");
    EXPECT_EQ(w.boxes[0].text, "Der Drucker konnte nicht gestartet werden.");
}

/*
 * Paints the report's pages with a QPainter in device pixels and can pack them into a PDF built in
 * memory. The page functions set up a Page with painter, data and measures, then call block
 * helpers from top to bottom; a helper takes the y where it starts, and its result places the next
 * block, so the order of calls makes the layout. Line heights and text widths depend on the font
 * set last, so the font must match the height in use. PdfDocument runs a drawing callback and
 * gives bytes back only for a complete document, which WritePdfDocument then puts into the file.
 */
#include "report/report.h"

#include "report/report_parts.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <cerrno>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"
#include "fileio/whole_file.h"
#include "qtutil/strings.h"
#include "record/record_texts.h"
#include "texts/texte.h"

namespace cx7::report {

namespace {

// Measures in the painter's current font, so a width is valid only until the font changes.
int TextWidth(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().horizontalAdvance(text);
}

// " mA": a value's unit after a blank.
template <typename Unit>
QString UnitSuffix(Unit unit)
{
    return QLatin1Char(' ') + Q(UnitText(unit));
}

// What the block helpers share while one page is drawn. It holds references and a plain pointer,
// so painter, data and shared pictures must outlive it; the page functions build it on the stack.
struct Page {
    QPainter& painter;
    const ReportData& data;
    // Width of the printable area in device pixels.
    int W;
    // Margin at the left, right and top, a twelfth of W: a width of 2400 gives 200 and leaves 2400
    // - 2 × 200 = 2000 for text.
    int M;
    // Left edge of the right-hand column (output values, signature), at half of W.
    int C;
    const SharedPictures* shared;  // null: every picture made for this page

    QString T(const TextPair& pair) const { return Q(Tr(pair, data.language)); }
    // Changes the painter's font for whatever is drawn next and returns its line height, so a call
    // matters even where the result is dropped.
    int Font(int points) { return SetPrinterFont(painter, QStringLiteral("Arial"), true, points); }
};

// The canvas's default pen: black, one device pixel, the end point left
// out. A cosmetic pen would be a hairline of whatever width the viewer picks.
void DrawRule(QPainter& painter, int x1, int x2, int y)
{
    // Text is drawn with the painter's pen too, so the pen set here must not stay behind.
    painter.save();
    painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x1, y + 0.5), QPointF(x2, y + 0.5));  // centred on the pixel row y
    painter.restore();
}

// Header, rule and device line; returns the device line's y.
int DrawHeader(Page& p)
{
    // Kept in a variable because the logo, date and rule are still placed by the 18 pt line after
    // the font has gone to 12 pt.
    const int H18 = p.Font(18);
    TextOut(p.painter, p.M, p.M, p.T(TxtMakerShort));
    // The two blanks are measured along with the name, so the logo starts that gap after it.
    const int T = TextWidth(p.painter, p.T(TxtMakerShort) + QStringLiteral("  "));
    const QImage logo = p.shared != nullptr ? p.shared->logo : artwork::MakerLogo();
    // Scales the logo to 65 % of the line height: a line of 100 and a logo 200 high give f = 0.325
    // and a height of 65. Width and height use the same factor, and the picture is centred on the
    // line's middle.
    const double f = 0.65 * H18 / logo.height();
    const int w = static_cast<int>(std::trunc(logo.width() * f));
    const int h = static_cast<int>(std::trunc(logo.height() * f));
    PrintBitmap(p.painter, p.M + T, p.M + H18 / 2 - h / 2, w, h, logo);
    // Centred on the whole width, whatever room the name and logo take at the left.
    const QString product = p.T(TxtProductNamePrint);
    TextOut(p.painter, (p.W - TextWidth(p.painter, product)) / 2, p.M, product);

    const int H12 = p.Font(12);
    const QString date = p.T(TxtDate) + p.data.date;
    // Moved down by the difference in line height, so that the smaller date's line ends at M + H18
    // like the large one, right on the rule.
    TextOut(p.painter, p.W - p.M - TextWidth(p.painter, date), p.M + H18 - H12, date);
    DrawRule(p.painter, p.M, p.W - p.M, p.M + H18);
    const int y1 = p.M + H18 + H12 / 2;
    TextOut(p.painter, p.M, y1, p.T(TxtForDevice));
    // Three line heights below the top of the device line, which leaves two lines blank before the
    // next block.
    return y1 + 3 * H12;
}

// Note and entered values; returns the y below them.
int DrawValues(Page& p, int y2)
{
    const int H10 = p.Font(10);
    // A long note (a tag's description) ends at the right margin.
    const QString note = p.T(TxtNoteCaption) + QStringLiteral(": ") + p.data.note;
    TextOut(p.painter, p.M, y2, p.painter.fontMetrics().elidedText(note, Qt::ElideRight, p.W - 2 * p.M));
    p.Font(10);
    // The two column headings, input at M and output at C; the start and end values below keep to
    // the same two columns.
    const int y3 = y2 + 3 * H10;
    TextOut(p.painter, p.M, y3, p.T(TxtInput));
    TextOut(p.painter, p.C, y3, p.T(TxtOutput));
    const QString inUnit = UnitSuffix(p.data.inUnit);
    const QString outUnit = UnitSuffix(p.data.outUnit);
    const QString start = p.T(TxtStartValue) + QStringLiteral(": ");
    const QString end = p.T(TxtEndValue) + QStringLiteral(": ");
    const int y4 = y3 + H10 + H10 / 2;
    // The entries are printed as the texts they came as, without reading or rounding them as
    // numbers.
    TextOut(p.painter, p.M, y4, start + p.data.inMin + inUnit);
    TextOut(p.painter, p.C, y4, start + p.data.outMin + outUnit);
    const int y5 = y4 + H10;
    TextOut(p.painter, p.M, y5, end + p.data.inMax + inUnit);
    TextOut(p.painter, p.C, y5, end + p.data.outMax + outUnit);
    return y5 + 3 * H10;
}

// The switch picture is drawn for print at this ratio: 1360 × 832 pixels
// over half the printable width of A4 or Letter (at most 4.25 inches) give
// it more than 300 pixels per inch, sharp on paper as on screen.
constexpr qreal kPrintPictureRatio = 4;

// Makes the switch picture without positions; the caller paints them into it or draws them over
// it.
QImage PrintPicture()
{
    QImage picture = artwork::PrintSwitchPictureAt(kPrintPictureRatio).convertToFormat(QImage::Format_RGB32);
    // With this ratio deviceIndependentSize gives 1360 / 4 = 340 by 832 / 4 = 208, the logical
    // size from which SwitchPicturePlace and the switch rectangles are scaled.
    picture.setDevicePixelRatio(kPrintPictureRatio);
    return picture;
}

// The switch picture at half the page width, its top at y8; the picture's
// size in its own logical pixels (340 × 208), whatever its ratio.
QRect SwitchPicturePlace(const Page& p, int y8, QSize picture)
{
    // Scale from logical to device pixels that makes the picture half of W wide: W = 2380 gives
    // 2380 / 340 / 2 = 3.5, so a place of 1190 × 728.
    const double g = (static_cast<double>(p.W) / picture.width()) / 2;
    const int xr = static_cast<int>(std::trunc(picture.width() * g)) + p.M;
    const int yb = static_cast<int>(std::trunc(picture.height() * g)) + y8;
    return QRect(p.M, y8, xr - p.M, yb - y8);
}

// The document's one switch picture without positions, and each switch's
// black half as a filled rectangle on it: the same look as the painted
// picture, while a document of many pages holds the picture once.
QRect DrawSharedSwitchPicture(Page& p, int y8)
{
    // Reads through p.shared without a test, so it may be called only when shared pictures were
    // given.
    const QImage& picture = p.shared->switchPicture;
    const QSize logical = picture.deviceIndependentSize().toSize();
    const QRect place = SwitchPicturePlace(p, y8, logical);
    PrintBitmap(p.painter, place.x(), place.y(), place.width(), place.height(), picture);
    if (!p.data.switches) return place;
    // Taken from the finished place, whose sides were cut to whole pixels, so the rectangles fit
    // the picture as it was really drawn. Each direction has its own factor, as the two cuts can
    // differ.
    const double sx = static_cast<double>(place.width()) / logical.width();
    const double sy = static_cast<double>(place.height()) / logical.height();
    p.painter.save();
    // Keeps the edges of the black halves hard instead of fading them into grey.
    p.painter.setRenderHint(QPainter::Antialiasing, false);
    for (int n = 0; n < kSwitchCount; ++n) {
        const TSwitchSlot& slot = SwitchRects[static_cast<std::size_t>(n)];
        // Picks the half of the slot that matches the position and shifts it by the print offset,
        // the same one PaintSwitches gets in DrawSwitchBlock. Both ways must use the same offset
        // to look alike.
        const TRect r =
            ((*p.data.switches)[static_cast<std::size_t>(n)] ? slot.on : slot.off).Moved(kPrintOffsetX, kPrintOffsetY);
        p.painter.fillRect(QRectF(place.x() + r.Left * sx, place.y() + r.Top * sy, r.Width() * sx, r.Height() * sy),
                           QColor::fromRgb(artwork::kBlack));
    }
    p.painter.restore();
    return place;
}

// Settings heading, step 1 and the switch picture; returns the picture's place.
QRect DrawSwitchBlock(Page& p, int y6)
{
    const ResultLabels& s = p.data.steps;
    const int H12 = p.Font(12);
    int y = y6;
    // The label table is walked twice, first for headings in 12 pt, then for lines in 10 pt, so
    // headings stand on top whatever the table's order. An empty label still takes up its line
    // here, unlike in DrawSteps.
    for (const LabelRow& row : kResultLabels) {
        if (row.role != LabelRole::Heading) continue;
        TextOut(p.painter, p.M, y, Q(s.*row.text));
        y += H12 + H12 / 3;
    }
    const int H10 = p.Font(10);
    for (const LabelRow& row : kResultLabels) {
        if (row.role != LabelRole::Line) continue;
        TextOut(p.painter, p.M, y, Q(s.*row.text));
        y += H10;
    }

    const int y8 = y + H10;
    // Shared pictures get the positions as rectangles on the page; otherwise they are painted into
    // a picture made for this page alone.
    if (p.shared != nullptr) return DrawSharedSwitchPicture(p, y8);
    QImage picture = PrintPicture();
    if (p.data.switches)
        artwork::PaintSwitches(picture, *p.data.switches, artwork::kBlack, {kPrintOffsetX, kPrintOffsetY});
    const QRect place = SwitchPicturePlace(p, y8, picture.deviceIndependentSize().toSize());
    PrintBitmap(p.painter, place.x(), place.y(), place.width(), place.height(), picture);
    return place;
}

// One numbered step below yc; returns the new yc.
int DrawStep(Page& p, int yc, int H10, const std::string& index, const std::string& help)
{
    // The text starts one line below yc, which leaves a blank line between steps. With yc = 1000,
    // H10 = 40 and two lines they stand at 1040 and 1080 and the result is 1120, so the next step
    // starts at 1160.
    const int ys = yc + H10;
    int indent = 0;
    if (!index.empty()) {
        TextOut(p.painter, p.M, ys, Q(index));
        // Every line of the help text starts at this indent, so later lines align with the first
        // and not with the number.
        indent = TextWidth(p.painter, Q(index)) + 12;
    }
    const QStringList lines = SplitLines(Q(help));
    for (int n = 0; n < lines.size(); ++n) TextOut(p.painter, p.M + indent, ys + n * H10, lines[n]);
    return ys + static_cast<int>(lines.size()) * H10;
}

// Walks the labels in table order and skips empty ones without leaving a gap. yc is always the
// bottom of what has been drawn so far, starting with the picture's lower edge.
void DrawSteps(Page& p, int yb)
{
    const int H10 = p.Font(10);
    int yc = yb;
    const ResultLabels& s = p.data.steps;
    for (const LabelRow& row : kResultLabels) {
        if (row.role == LabelRole::Step && !(s.*row.text).empty()) {
            // A row without a number member passes an empty index, and DrawStep then sets the text
            // at the margin without an indent.
            yc = DrawStep(p, yc, H10, row.number ? s.*row.number : std::string(), s.*row.text);
        } else if (row.role == LabelRole::PowerSupply && !(s.*row.text).empty()) {
            // The label only decides whether this line appears; the words come from the fixed
            // text. It advances by 2 × H10, as a step of one line does.
            TextOut(p.painter, p.M, yc + H10, p.T(TxtPowerSupplyLine));
            yc += 2 * H10;
        }
    }
}

// ---- The check record's page ----

// A text in the 10 pt font from y on, wrapped at the right margin: at a
// blank where it can, inside a word where one word is wider than the line.
// The lines after the first stand indented. Returns the y below it.
int DrawWrapped(Page& p, int y, const QString& text, int lineHeight)
{
    const int width = p.W - 2 * p.M;
    const int indent = lineHeight;
    // Given the painter's font and device, so that lines break by the same measures TextOut draws
    // with. The caller must already have set the font that lineHeight belongs to.
    QTextLayout layout(text, p.painter.font(), p.painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0;; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Later lines start one indent further right and are narrower by as much, so all end at
        // the same right margin.
        line.setLineWidth(n == 0 ? width : width - indent);
        // Drops the blank at which the line was broken; it would otherwise count as part of the
        // text.
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        TextOut(p.painter, n == 0 ? p.M : p.M + indent, y, part);
        y += lineHeight;
    }
    layout.endLayout();
    return y;
}

// Writes the positions as three named groups with 1 for on and 0 for off, such as "S1 1111000000"
// for the first.
QString SwitchCodeText(const SwitchStates& s)
{
    const auto block = [&s](const char* name, int first, int count) {
        QString text = QLatin1String(name) + QLatin1Char(' ');
        for (int n = first; n < first + count; ++n) text += s[static_cast<std::size_t>(n)] ? u'1' : u'0';
        return text;
    };
    return block("S1", kS1First, kS1Count) + QStringLiteral("   ") + block("S2", kS2First, kS2Count) +
           QStringLiteral("   ") + block("S3", kS3First, kS3Count);
}

// Title, tag, note, entries, chosen ranges and switches; returns the y below.
int DrawCheckHead(Page& p, const CheckPage& check)
{
    int y = DrawHeader(p);
    const int H12 = p.Font(12);
    TextOut(p.painter, p.M, y, p.T(TxtRecordTitle));
    y += 2 * H12;
    const int H10 = p.Font(10);
    y = DrawWrapped(p, y, p.T(TxtRecordTag) + QStringLiteral(": ") + Q(check.record.trace.tag), H10);
    y = DrawValues(p, y);
    // DrawValues returns three lines below the end values; taking back one and a half sets the
    // next line closer to them.
    y -= H10 + H10 / 2;
    p.Font(10);
    // An empty input range means that no setting was chosen. The line is then left out and takes
    // no room, and the same goes for the switch code below.
    if (!check.inRange.isEmpty()) {
        TextOut(p.painter, p.M, y,
                p.T(TxtRecordRanges) + QStringLiteral(": ") + p.T(TxtInput) + QLatin1Char(' ') + check.inRange +
                    QStringLiteral(", ") + p.T(TxtOutput) + QLatin1Char(' ') + check.outRange);
        y += H10;
    }
    if (check.switches) {
        TextOut(p.painter, p.M, y, p.T(TxtRecordSwitchCode) + QStringLiteral(": ") + SwitchCodeText(*check.switches));
        y += H10;
    }
    return y + H10;
}

// A tolerance that was not accepted shows its error text instead of a value, or an empty text when
// there is none.
QString ToleranceLine(const Page& p, const CheckRecord& r)
{
    if (!r.toleranceAccepted) return Q(r.toleranceError ? r.toleranceError->text : std::string());
    return p.T(TxtRecordTolerance) + QStringLiteral(": ±") + Q(r.toleranceText) + QLatin1Char(' ') +
           p.T(TxtRecordPercentOfSpan);
}

using TableRow = std::array<QString, 7>;

// Makes every cell's text before anything is drawn, because DrawCheckTable must measure them all
// to choose font and column widths. Row 0 holds the headings, and the cells keep the same column
// order in each row.
std::vector<TableRow> CheckTableRows(const Page& p, const CheckRecord& r)
{
    std::vector<TableRow> rows;
    rows.push_back({p.T(TxtRecordPoint), p.T(TxtRecordApply), p.T(TxtRecordExpect), p.T(TxtRecordAsFound),
                    p.T(TxtRecordAsLeft), p.T(TxtRecordErrorFound), p.T(TxtRecordErrorLeft)});
    for (const CheckPoint& point : r.points) {
        const Reading& found = point.At(Column::AsFound);
        const Reading& left = point.At(Column::AsLeft);
        rows.push_back({Q(point.label), Q(point.applyText), Q(point.expectText), Q(ReadingCellText(found, r.language)),
                        Q(ReadingCellText(left, r.language)), Q(ErrorCellText(found, r)), Q(ErrorCellText(left, r))});
    }
    return rows;
}

// The table in a ruled grid across the text width, header row first; the
// font shrinks until the widest cells fit. Returns the y below it.
int DrawCheckTable(Page& p, int y, const CheckRecord& r)
{
    const std::vector<TableRow> rows = CheckTableRows(p, r);
    const int width = p.W - 2 * p.M;
    std::array<int, 7> widths{};
    int lineHeight = 0;
    int pad = 0;
    // Goes down from 10 pt a point at a time and measures every cell anew. At 6 pt it stops in any
    // case; the font of the last try stays set and is the one the cells are drawn with.
    for (int points = 10; points >= 6; --points) {
        lineHeight = p.Font(points);
        pad = lineHeight / 3;
        widths.fill(0);
        for (const TableRow& row : rows)
            for (std::size_t c = 0; c < row.size(); ++c)
                widths[c] = std::max(widths[c], TextWidth(p.painter, row[c]) + 2 * pad);
        int total = 0;
        for (const int w : widths) total += w;
        if (total <= width || points == 6) {
            // The room left is shared out evenly.
            const int extra = std::max(0, width - total) / static_cast<int>(widths.size());
            // With 2000 pixels of width and 1860 needed, each of the 7 columns gets 140 / 7 = 20
            // more. The division drops a remainder, so the grid may end up to 6 pixels before the
            // margin.
            for (int& w : widths) w += extra;
            break;
        }
    }
    const int rowHeight = lineHeight + pad;
    int x0 = p.M;
    const int tableBottom = y + static_cast<int>(rows.size()) * rowHeight;
    // One entry more than there are columns: column c lies between edges[c] and edges[c + 1], and
    // the last entry is the table's right side.
    std::vector<int> edges{x0};
    for (const int w : widths) edges.push_back(x0 += w);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = y + static_cast<int>(i) * rowHeight;
        // Each row draws the rule at its top; the bottom rule follows after the loop.
        DrawRule(p.painter, edges.front(), edges.back(), top);
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QString& text = rows[i][c];
            // Numbers stand right, the point and the headings left.
            const bool right = i > 0 && c > 0;
            const int x = right ? edges[c + 1] - pad - TextWidth(p.painter, text) : edges[c] + pad;
            TextOut(p.painter, x, top + pad / 2, text);
        }
    }
    DrawRule(p.painter, edges.front(), edges.back(), tableBottom);
    DrawRule(p.painter, edges.front(), edges.back(), y + rowHeight - 1);  // a double line under the heading
    p.painter.save();
    p.painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::FlatCap));
    // The half pixel centres the line on its pixel column, as DrawRule does for rows.
    for (const int x : edges) p.painter.drawLine(QPointF(x + 0.5, y), QPointF(x + 0.5, tableBottom));
    p.painter.restore();
    return tableBottom;
}

// Lines for the date and the signature, with their captions below.
void DrawSignatureLines(Page& p, int y)
{
    const int H10 = p.Font(10);
    // A third of the text width: with W = 2400 the date line runs from 200 to 866 and the
    // signature line from 1200 to 2200.
    const int dateEnd = p.M + (p.W - 2 * p.M) / 3;
    DrawRule(p.painter, p.M, dateEnd, y);
    DrawRule(p.painter, p.C, p.W - p.M, y);
    TextOut(p.painter, p.M, y + H10 / 3, p.T(TxtRecordDate));
    TextOut(p.painter, p.C, y + H10 / 3, p.T(TxtRecordSignature));
}

}  // namespace

// Takes the record by value and moves it into the page. Without a chosen pair both range texts
// stay empty, which DrawCheckHead reads as having no ranges to print.
CheckPage MakeCheckPage(CheckRecord record, const RequestResult& result)
{
    CheckPage page;
    page.record = std::move(record);
    if (const TCandidate* chosen = result.Chosen()) {
        page.inRange = Q(InputRanges[static_cast<std::size_t>(chosen->InIdx)].s);
        page.outRange = Q(OutputRanges[static_cast<std::size_t>(chosen->OutIdx)].s);
    }
    page.switches = result.switches;
    return page;
}

QString ShortDate(const CalendarDate& date)
{
    // QLocale() is the program's default locale. Numbers that make no real date give an empty
    // text.
    return QLocale().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat);
}

// ReportPdf asks this before it starts a second page and DrawCheckRecordPage before it draws, so
// both agree on whether that page exists.
bool HasCheckPage(const ReportData& data)
{
    return data.check && data.check->record.available && data.check->record.HasReadings();
}

void DrawCheckRecordPage(QPainter& painter, int pageWidth, const ReportData& data)
{
    DrawCheckRecordPage(painter, pageWidth, data, nullptr);
}

void DrawCheckRecordPage(QPainter& painter, int pageWidth, const ReportData& data, const SharedPictures* shared)
{
    // Everything below reads data.check without a further test and relies on this return.
    if (!HasCheckPage(data)) return;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    Page page{painter, data, pageWidth, pageWidth / 12, pageWidth / 2, shared};
    const CheckRecord& r = data.check->record;
    int y = DrawCheckHead(page, *data.check);
    const int H10 = page.Font(10);
    y = DrawWrapped(page, y, ToleranceLine(page, r), H10);
    y = DrawCheckTable(page, y + H10, r);
    // Appends a group of texts below what is there, moving the captured y on. It sets 10 pt again
    // because the table may have left a smaller font, and starts with one blank line.
    const auto lines = [&](const std::vector<std::string>& texts) {
        page.Font(10);
        y += H10;
        for (const std::string& text : texts) y = DrawWrapped(page, y, Q(text), H10);
    };
    lines(VerdictLines(r));
    // A copy, since the tag and the date are changed for this page only and the caller's record
    // must stay as it is.
    CheckRecord onPage = r;
    onPage.trace.tag.clear();                      // it stands at the top of the page
    onPage.dateText = U8(ShortDate(r.time.date));  // as the header writes it
    lines(TraceabilityLines(onPage));
    // Four lines of space above the rules leave room to write by hand.
    DrawSignatureLines(page, y + 4 * H10);
}

// The size is in points, so the returned height grows with the device's resolution: at 300 dots
// per inch 12 pt is 12 / 72 × 300 = 50 pixels of font size. Measuring for the painter's device
// keeps layout and output in step.
int SetPrinterFont(QPainter& painter, const QString& name, bool bold, int points)
{
    const bool installed = QFontDatabase::families().contains(name, Qt::CaseSensitive);
    QFont font(installed ? name : QStringLiteral("Arial"));
    font.setBold(bold);
    font.setPointSize(points);
    painter.setFont(font);
    // The height of a line of "AjiTpgO": ascent and descent of the font.
    return QFontMetrics(font, painter.device()).height();
}

void PrintBitmap(QPainter& painter, int x, int y, int width, int height, const QImage& bitmap)
{
    painter.drawImage(QRect(x, y, width, height), bitmap);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    // Runs one step past the last character so that the rest is added even when empty: "" gives
    // one empty line, and "a" with a CR LF after it gives "a" and "".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size()) {
            lines.append(text.mid(start));
        } else if (text[i] == u'\r' || text[i] == u'\n') {
            lines.append(text.mid(start, i - start));
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

// Copies the entries and the result into page data. The check record stays unset, so this data
// alone makes a report of one page.
ReportData ReportDataOf(const Request& request, const RequestResult& result, const QString& note, const QString& date)
{
    ReportData data;
    data.language = request.language;
    data.note = note;
    data.inMin = Q(request.inMin);
    data.inMax = Q(request.inMax);
    data.outMin = Q(request.outMin);
    data.outMax = Q(request.outMax);
    data.inUnit = request.inUnit;
    data.outUnit = request.outUnit;
    data.steps = result.labels;
    data.switches = result.switches;
    data.date = date;
    return data;
}

void TextOut(QPainter& painter, int x, int y, const QString& text)
{
    // drawText wants the baseline, while the layout reckons with the top of a line; adding the
    // ascent turns one into the other.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

QRect DrawReportPage(QPainter& painter, int pageWidth, const ReportData& data)
{
    // Without shared pictures the logo and the switch picture are made anew for this page.
    return DrawReportPage(painter, pageWidth, data, nullptr);
}

// For a document of many pages: made once and handed to each page by pointer, so the result must
// live until the last page is drawn.
SharedPictures MakeSharedPictures()
{
    return {artwork::MakerLogo(), PrintPicture()};
}

// Draws just the header, for a page whose body the caller draws itself, and returns the y where
// that body can start.
int DrawReportHeader(QPainter& painter, int pageWidth, const ReportData& data, const SharedPictures* shared)
{
    painter.setRenderHint(QPainter::LosslessImageRendering);
    Page page{painter, data, pageWidth, pageWidth / 12, pageWidth / 2, shared};
    return DrawHeader(page);
}

QRect DrawReportPage(QPainter& painter, int pageWidth, const ReportData& data, const SharedPictures* shared)
{
    // Pictures go into a PDF losslessly, not as JPEG with ringing at the levers.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    Page page{painter, data, pageWidth, pageWidth / 12, pageWidth / 2, shared};
    const int y2 = DrawHeader(page);
    const int y6 = DrawValues(page, y2);
    const QRect picture = DrawSwitchBlock(page, y6);
    // The steps start at the picture's lower edge, so they move with its height.
    DrawSteps(page, picture.y() + picture.height());
    return picture;
}

// Opens a PDF writer on a memory buffer, lets the callback draw and checks the result. An empty
// array stands for any failure: the painter could not start or end, the callback returned false or
// threw a standard exception, or the bytes lack the PDF's start or end mark.
QByteArray PdfDocument(const PdfPaper& paper, const std::function<bool(QPainter&, QPdfWriter&)>& draw)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        // Writer and painter live in an inner block, so both are gone before the bytes are
        // checked. The painter is declared later and so is destroyed first, while its device still
        // exists.
        QPdfWriter writer(&buffer);
        if (paper.layout)
            writer.setPageLayout(*paper.layout);
        else
            writer.setPageSize(QPageSize(QPageSize::A4));
        // Must come before the painter begins, as it sets the pixel grid in which the page width
        // and all positions are measured.
        writer.setResolution(paper.resolution);
        writer.setTitle(QStringLiteral("Calvix CX 7"));
        writer.setCreator(QStringLiteral("Calvix CX 7"));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        try {
            drawn = draw(painter, writer);
            // end() stands first so that it runs even when the callback returned false.
            drawn = painter.end() && drawn;
        } catch (const std::exception&) {
            painter.end();
            drawn = false;
        }
    }
    // The writer ends a complete document with its trailer.
    if (!drawn || !document.startsWith("%PDF-") || !document.trimmed().endsWith("%%EOF")) return {};
    return document;
}

QString WritePdfDocument(const QString& path, const QByteArray& document, int* errorNumber)
{
    // Cleared at the start, so a page that could not be drawn reports 0 along with its reason and
    // no stale value is left.
    if (errorNumber != nullptr) *errorNumber = 0;
    if (document.isEmpty()) return QStringLiteral("the page could not be drawn");
    const std::string reason =
        fileio::WriteWholeFile(QFile::encodeName(path).toStdString(),
                               {document.constData(), static_cast<std::size_t>(document.size())}, errorNumber);
    // An empty reason means the file was written, and it stays empty here.
    return QString::fromLocal8Bit(reason.c_str());
}

QByteArray ReportPdf(const ReportData& data, const PdfPaper& paper)
{
    // The width is read from the writer, which has its paper by now, so the layout follows a given
    // printer setup as well as A4.
    return PdfDocument(paper, [&data](QPainter& painter, QPdfWriter& writer) {
        DrawReportPage(painter, writer.width(), data);
        if (!HasCheckPage(data)) return true;
        // Returning false makes PdfDocument drop the first page too, so a report lacking its
        // second page is never handed out.
        if (!writer.newPage()) return false;
        DrawCheckRecordPage(painter, writer.width(), data);
        return true;
    });
}

QString WriteReportPdf(const QString& path, const ReportData& data, const PdfPaper& paper, int* errorNumber)
{
    // A failed drawing arrives as an empty document, which WritePdfDocument turns into a reason
    // before it touches the file.
    return WritePdfDocument(path, ReportPdf(data, paper), errorNumber);
}

}  // namespace cx7::report

/*
 * Turns a tag list and its results into rows of ready text, then draws them as index pages
 * followed by one page for each row that has a setting. MakeProjectReport does the calculating and
 * the wording, so the drawing works on finished strings and page data. DrawProjectReport first
 * measures the columns, wraps each status to the width it gets, and spreads the wrapped rows over
 * pages; only then is the page total known and the first page drawn. The measuring relies on the
 * font selected on the painter at that moment, so the order of the Font calls matters.
 */
#include "report/project_report.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>

#include "qtutil/strings.h"
#include "report/report_parts.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::report {

namespace {

using namespace cx7::taglist;

constexpr int kRowPoints = 8;
constexpr int kFootPoints = 9;
const QColor kProblemRow{255, 226, 226};

QString T(const TextPair& pair, TSprache language)
{
    return Q(Tr(pair, language));
}

// The values are views, not copies. A temporary such as std::to_string(n) in the call lives until
// the call's full expression ends, by when the filled text is a string of its own.
QString Filled(const TextPair& pair, TSprache language,
               std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    return Q(Fill(Tr(pair, language), values));
}

// A cell of the list on one line of the page: line breaks, TABs and other
// control characters become blanks.
QString OneLine(QString text)
{
    // The blanks put in here are then trimmed and merged by simplified(): a line break between two
    // words leaves one blank, not two.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text.simplified();
}

// Selects the font and returns its line height; widths measured afterwards belong to this font.
int Font(QPainter& painter, bool bold, int points)
{
    return SetPrinterFont(painter, QStringLiteral("Arial"), bold, points);
}

// The order is that of Cells, Headings and the shares in FitColumns, which are read by these
// numbers. The last entry is the number of columns.
enum IndexColumn { Mark, Line, Tag, Description, Input, Output, Switches, Adjust, Status, kIndexColumns };

std::array<QString, kIndexColumns> Cells(const ProjectRow& row, TSprache language)
{
    return {row.problem ? T(TxtProjectProblemMark, language) : QString(),
            row.line,
            row.tag,
            row.description,
            row.input,
            row.output,
            row.switches,
            row.adjust,
            row.status};
}

std::array<QString, kIndexColumns> Headings(TSprache language)
{
    // The mark column has no heading.
    return {QString(),
            T(TxtColLine, language),
            T(TxtColTag, language),
            T(TxtColDescription, language),
            T(TxtColInput, language),
            T(TxtColOutput, language),
            T(TxtColSwitches, language),
            T(TxtColSteps, language),
            T(TxtColStatus, language)};
}

// Where everything of an index page goes; alike on every index page.
struct IndexLayout {
    int W = 0;
    int M = 0;
    int rowHeight = 0;
    int gap = 0;
    int tableTop = 0;  // the column headings
    int footY = 0;
    // Counts lines, not rows, since a wrapped status can take several. Paginate needs it to be at
    // least 1.
    int linesPerPage = 1;
    std::array<int, kIndexColumns> x{};
    std::array<int, kIndexColumns> width{};
};

// The lines [first, first + count) of a row's status on one index page; the
// row's other cells stand beside its first line.
struct IndexPiece {
    // An index into the report's rows and into the status blocks alike, which are kept in the same
    // order.
    std::size_t row = 0;
    int first = 0;
    int count = 1;
};
using IndexPage = std::vector<IndexPiece>;

// The text in lines of at most width, broken between words, and inside a
// word only where it is wider than the column.
QStringList Wrapped(const QString& text, const QFont& font, QPaintDevice* device, int width)
{
    // The device is passed so that the widths are those of its resolution and not of the screen.
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine gives an invalid line once the text is used up. The width has to be set before
    // the line's length is read, because setting it decides where the line breaks.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // At least one line, so that a row with an empty status still takes up a line on its page.
    if (lines.isEmpty()) lines << QString();
    return lines;
}

// A row's status, whole: in its column, and for a row without a setting
// over the empty switch and adjust columns as well.
struct StatusBlock {
    int x = 0;
    QStringList lines;
};

StatusBlock LayOutStatus(const ProjectRow& row, const IndexLayout& layout, QPainter& painter)
{
    // Both cells must be empty for the status to start at the switch column; otherwise it would be
    // written over their text.
    const int first = row.switches.isEmpty() && row.adjust.isEmpty() ? Switches : Status;
    const int x = layout.x[first];
    // The right edge is that of the status column in either case. With the switches at 500 and the
    // status at 800, 200 wide, the wide form gets 1000 - 500 = 500.
    const int width = layout.x[Status] + layout.width[Status] - x;
    // Wraps with the painter's current font, so the row font must be selected before the call.
    return {x, Wrapped(row.status, painter.font(), painter.device(), width)};
}

// The rows on index pages: a row stays on one page when it fits on one, a
// longer one runs on over pages. At least one page.
std::vector<IndexPage> Paginate(const std::vector<StatusBlock>& statuses, int linesPerPage)
{
    std::vector<IndexPage> pages(1);
    int used = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        used = 0;
    };
    for (std::size_t row = 0; row < statuses.size(); ++row) {
        const auto lines = static_cast<int>(statuses[row].lines.size());
        // The test for a used page keeps a row longer than a page from leaving an empty page
        // before it. With 10 lines a page and 8 used, a row of 3 lines moves to the next page.
        if (used > 0 && used + lines > linesPerPage) newPage();
        int first = 0;
        // A row of 25 lines at 10 a page becomes pieces of 10, 10 and 5. The loop ends with at
        // least one line left for the piece below. With a page of 0 lines it would not end, which
        // is why MeasureIndex keeps the number at 1 or more.
        while (lines - first > linesPerPage - used) {
            const int count = linesPerPage - used;
            pages.back().push_back({row, first, count});
            first += count;
            newPage();
        }
        pages.back().push_back({row, first, lines - first});
        used += lines - first;
    }
    return pages;
}

// Each column as wide as its widest cell, within a share of the table; the
// description takes what is left up to its share, the status the rest.
void FitColumns(QPainter& painter, const ProjectReport& report, IndexLayout& layout)
{
    const int table = layout.W - 2 * layout.M;
    std::array<int, kIndexColumns> natural{};
    Font(painter, true, kRowPoints);
    const auto headings = Headings(report.language);
    // Headings count in bold, the cells below in the regular font, each as it will be drawn.
    for (int c = 0; c < kIndexColumns; ++c) natural[c] = painter.fontMetrics().horizontalAdvance(headings[c]);
    Font(painter, false, kRowPoints);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const ProjectRow& row : report.rows) {
        const auto cells = Cells(row, report.language);
        for (int c = 0; c < kIndexColumns; ++c) natural[c] = std::max(natural[c], metrics.horizontalAdvance(cells[c]));
    }
    // A little room, so that a cell measured to fit is never elided.
    for (int& width : natural) width += layout.gap / 4;
    // Shares of the table in column order: with a table of 1000 the tag gets at most 140 and the
    // description 240. The shares before the status add up to 1, so when those columns all reach
    // their limit nothing is left for the status until the description gives way below. The
    // status's own share is not read.
    constexpr std::array<double, kIndexColumns> kShare{0.02, 0.06, 0.14, 0.24, 0.12, 0.12, 0.2, 0.1, 1.0};
    int used = 0;
    for (int c = 0; c < kIndexColumns; ++c) {
        if (c == Status) continue;
        layout.width[c] = std::min(natural[c], static_cast<int>(kShare[c] * table));
        used += layout.width[c] + layout.gap;
    }
    layout.width[Status] = std::max(0, table - used);
    // The status word itself is never cut: the description gives way.
    int statusWord = 0;
    // Takes the statuses as consecutive numbers ending with MissingTag; one numbered after it
    // would not be measured here.
    for (int status = 0; status <= static_cast<int>(RowStatus::MissingTag); ++status)
        statusWord = std::max(
            statusWord, metrics.horizontalAdvance(Q(RowStatusText(static_cast<RowStatus>(status), report.language))));
    // Limited by the description's width, which therefore never becomes negative. With a word of
    // 90, a gap of 10, a status column of 60 and a description of 200, 40 units move: the
    // description gets 160, the status 100.
    const int missing = std::min(statusWord + layout.gap - layout.width[Status], layout.width[Description]);
    if (missing > 0) {
        layout.width[Description] -= missing;
        layout.width[Status] += missing;
    }
    // The positions come last, after widths have moved between the description and the status.
    int x = layout.M;
    for (int c = 0; c < kIndexColumns; ++c) {
        layout.x[c] = x;
        x += layout.width[c] + layout.gap;
    }
}

// The index's title lines below the page header; returns the y below them.
int DrawIndexTitle(QPainter& painter, const ProjectReport& report, const SharedPictures& shared, int W)
{
    ReportData header;
    header.language = report.language;
    header.date = report.date;
    int y = DrawReportHeader(painter, W, header, &shared);
    const int M = W / 12;
    const TSprache l = report.language;
    const int H12 = Font(painter, true, 12);
    TextOut(painter, M, y, T(TxtProjectTitle, l));
    y += H12 + H12 / 2;
    const int H10 = Font(painter, false, 10);
    TextOut(painter, M, y, Filled(TxtProjectSource, l, {{"%F", U8(report.source)}}));
    y += H10;
    // Counts the rows that have a page of their own, by the same test that DrawProjectReport uses
    // for the number of tag pages.
    const auto settable = std::count_if(report.rows.begin(), report.rows.end(),
                                        [](const ProjectRow& row) { return row.page.has_value(); });
    TextOut(painter, M, y,
            Filled(ForCount(report.rows.size(), TxtProjectCountsOne, TxtProjectCounts), l,
                   {{"%N", std::to_string(report.rows.size())}, {"%M", std::to_string(settable)}}));
    // Two lines down: one for the counts just written, one left blank.
    return y + 2 * H10;
}

// Centred on the full page width, measured in the foot's own font.
void DrawFoot(QPainter& painter, const IndexLayout& layout, const QString& text)
{
    Font(painter, false, kFootPoints);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    TextOut(painter, (layout.W - width) / 2, layout.footY, text);
}

// Uses the font already selected, both to elide and to draw, so the caller chooses bold or
// regular.
void DrawTableRow(QPainter& painter, const IndexLayout& layout, const std::array<QString, kIndexColumns>& cells, int y)
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (int c = 0; c < kIndexColumns; ++c)
        TextOut(painter, layout.x[c], y, metrics.elidedText(cells[c], Qt::ElideRight, layout.width[c]));
}

void DrawIndexPage(QPainter& painter, const IndexLayout& layout, const ProjectReport& report,
                   const SharedPictures& shared, const IndexPage& pieces, const std::vector<StatusBlock>& statuses,
                   bool last)
{
    // The returned height is not needed: the table starts at layout.tableTop, which was measured
    // with this same function.
    DrawIndexTitle(painter, report, shared, layout.W);
    Font(painter, true, kRowPoints);
    DrawTableRow(painter, layout, Headings(report.language), layout.tableTop);
    int y = layout.tableTop + layout.rowHeight;
    painter.fillRect(QRect(layout.M, y, layout.W - 2 * layout.M, std::max(1, layout.rowHeight / 16)), Qt::black);
    y += layout.rowHeight / 4;
    Font(painter, false, kRowPoints);
    for (const IndexPiece& piece : pieces) {
        const ProjectRow& row = report.rows[piece.row];
        // The colour goes down before the text, which it would otherwise cover, and spans only the
        // lines that this piece has on this page.
        if (row.problem)
            painter.fillRect(QRect(layout.M, y, layout.W - 2 * layout.M, piece.count * layout.rowHeight), kProblemRow);
        // A row continued from the page before shows only the rest of its status.
        if (piece.first == 0) {
            std::array<QString, kIndexColumns> cells = Cells(row, report.language);
            // The status is drawn below from its wrapped lines; left in the cells it would appear
            // a second time, elided.
            cells[Status].clear();
            DrawTableRow(painter, layout, cells, y);
        }
        const StatusBlock& status = statuses[piece.row];
        for (int k = 0; k < piece.count; ++k, y += layout.rowHeight)
            TextOut(painter, status.x, y, status.lines[piece.first + k]);
    }
    if (last) TextOut(painter, layout.M, y + layout.rowHeight / 2, T(TxtProjectProblemLegend, report.language));
}

IndexLayout MeasureIndex(QPainter& painter, const QPagedPaintDevice& device, const ProjectReport& report,
                         const SharedPictures& shared)
{
    IndexLayout layout;
    layout.W = device.width();
    layout.M = layout.W / 12;
    // The title is measured by drawing it on a scratch image of the device's
    // resolution, with room to spare for the device's own font metrics.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Dots per inch divided by 0.0254 m give dots per metre, so that point sizes on the scratch
    // image come out as on the device.
    scratch.setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
    scratch.setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
    {
        QPainter measure(&scratch);
        layout.tableTop = DrawIndexTitle(measure, report, shared, layout.W);
    }
    // Half a row is the spare room between title and headings.
    layout.tableTop += Font(painter, false, kRowPoints) / 2;
    const int footHeight = Font(painter, false, kFootPoints);
    layout.footY = device.height() - layout.M / 2 - footHeight;
    layout.rowHeight = Font(painter, false, kRowPoints);
    layout.gap = layout.rowHeight / 2;
    // Below the headings and their rule; above the legend and the foot.
    const int rowsTop = layout.tableTop + layout.rowHeight + layout.rowHeight / 4;
    // Two rows are kept free on each index page, although only the last one carries the legend,
    // which starts half a row below its last line.
    const int rowsBottom = layout.footY - 2 * layout.rowHeight;
    // With rows from 600, the foot at 3000 and a row height of 50, (2900 - 600) / 50 gives 46
    // lines.
    layout.linesPerPage = std::max(1, (rowsBottom - rowsTop) / layout.rowHeight);
    FitColumns(painter, report, layout);
    return layout;
}

}  // namespace

ProjectReport MakeProjectReport(const TagList& list, const std::vector<TagResult>& results, const QString& source,
                                const QString& date, TSprache language)
{
    ProjectReport report{language, source, date, {}};
    report.rows.reserve(results.size());
    // Rows and results belong together by position. When the two lists differ in length, the
    // surplus of the longer one is left out.
    for (std::size_t i = 0; i < list.rows.size() && i < results.size(); ++i) {
        const TagRow& row = list.rows[i];
        const TagResult& r = results[i];
        ProjectRow out;
        out.line = QString::number(row.line);
        out.tag = OneLine(Q(row.tag));
        out.description = OneLine(Q(list.Cell(row, taglist::Column::Description)));
        out.input = OneLine(Q(r.inputText));
        out.output = OneLine(Q(r.outputText));
        if (r.switches) out.switches = Q(SwitchGroupsText(*r.switches));
        out.adjust = Q(AdjustmentsText(r, language));
        out.status = Q(RowStatusText(r.status, language));
        // The status word comes first and the message follows after a colon, so the status cell of
        // a row can be much longer than the word measured in FitColumns.
        if (!r.message.empty()) out.status += QStringLiteral(": ") + OneLine(Q(r.message));
        // Anything but Ok marks the row, which gives it the mark, the coloured background and a
        // meaning for the legend.
        out.problem = r.status != RowStatus::Ok;
        if (r.HasSetting()) {
            // The row's result keeps no labels; its request gives them again.
            const QString note =
                out.description.isEmpty() ? out.tag : out.tag + QStringLiteral(" — ") + out.description;
            // Calculated again from the row's request; the presence of this page is what later
            // gives the row a page behind the index.
            out.page = ReportDataOf(r.request, Calculate(r.request), note, date);
            // Set after the page is assigned, since the assignment would overwrite it. The page
            // then shows the switches of the row's result, the same that the index cell is made
            // from.
            out.page->switches = r.switches;
        }
        report.rows.push_back(std::move(out));
    }
    return report;
}

bool DrawProjectReport(QPainter& painter, QPagedPaintDevice& device, const ProjectReport& report,
                       const PageProgress& progress)
{
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const SharedPictures shared = MakeSharedPictures();
    // Comes before the statuses are wrapped, because their width depends on the columns found
    // here.
    const IndexLayout layout = MeasureIndex(painter, device, report, shared);
    // Each status whole, in as many lines as its column needs.
    Font(painter, false, kRowPoints);
    std::vector<StatusBlock> statuses;
    statuses.reserve(report.rows.size());
    // One block per row and in row order; the index pieces find their status by the row's number.
    for (const ProjectRow& row : report.rows) statuses.push_back(LayOutStatus(row, layout, painter));
    const std::vector<IndexPage> index = Paginate(statuses, layout.linesPerPage);
    const std::size_t indexPages = index.size();
    const auto tagPages = static_cast<std::size_t>(std::count_if(
        report.rows.begin(), report.rows.end(), [](const ProjectRow& row) { return row.page.has_value(); }));
    // Complete before the first page is begun, as each foot names the total.
    const int pages = static_cast<int>(indexPages + tagPages);
    const TSprache l = report.language;
    int page = 0;
    auto nextPage = [&] {
        // The device's first page is already open, so newPage is called only from the second page
        // on. False means that the device gave no further page or that the progress callback asked
        // to stop.
        if (page > 0 && !device.newPage()) return false;
        ++page;
        return !progress || progress(page, pages);
    };
    for (std::size_t n = 0; n < indexPages; ++n) {
        if (!nextPage()) return false;
        // Only the last index page gets the legend for the problem mark.
        DrawIndexPage(painter, layout, report, shared, index[n], statuses, n + 1 == indexPages);
        const std::string at = std::to_string(page);
        const std::string of = std::to_string(pages);
        DrawFoot(painter, layout, Filled(TxtProjectIndexFoot, l, {{"%N", at}, {"%M", of}}));
    }
    for (const ProjectRow& row : report.rows) {
        // Rows without a setting stand in the index only and were not counted among the tag pages.
        if (!row.page) continue;
        if (!nextPage()) return false;
        DrawReportPage(painter, layout.W, *row.page, &shared);
        const std::string at = std::to_string(page);
        const std::string of = std::to_string(pages);
        DrawFoot(painter, layout, Filled(TxtProjectTagFoot, l, {{"%T", U8(row.tag)}, {"%N", at}, {"%M", of}}));
    }
    return true;
}

// Hands the drawing to PdfDocument, whose writer serves as the paged device; the drawing's result
// is passed back to it.
QByteArray ProjectReportPdf(const ProjectReport& report, const PdfPaper& paper, const PageProgress& progress)
{
    return PdfDocument(paper, [&](QPainter& painter, QPdfWriter& writer) {
        return DrawProjectReport(painter, writer, report, progress);
    });
}

QString WriteProjectReportPdf(const QString& path, const ProjectReport& report, const PdfPaper& paper, int* errorNumber,
                              const PageProgress& progress)
{
    // The PDF is finished in memory before the writing begins, and the error number is handed
    // through to the function that writes.
    return WritePdfDocument(path, ProjectReportPdf(report, paper, progress), errorNumber);
}

}  // namespace cx7::report

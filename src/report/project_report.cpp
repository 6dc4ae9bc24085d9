#include "report/project_report.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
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

QString Filled(const TextPair& pair, TSprache language,
               std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    return Q(Fill(Tr(pair, language), values));
}

// A cell of the list on one line of the page: line breaks, TABs and other
// control characters become blanks.
QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text.simplified();
}

int Font(QPainter& painter, bool bold, int points)
{
    return SetPrinterFont(painter, QStringLiteral("Arial"), bold, points);
}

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
    int rowsPerPage = 1;
    std::array<int, kIndexColumns> x{};
    std::array<int, kIndexColumns> width{};
};

// Each column as wide as its widest cell, within a share of the table; the
// description takes what is left up to its share, the status the rest.
void FitColumns(QPainter& painter, const ProjectReport& report, IndexLayout& layout)
{
    const int table = layout.W - 2 * layout.M;
    std::array<int, kIndexColumns> natural{};
    Font(painter, true, kRowPoints);
    const auto headings = Headings(report.language);
    for (int c = 0; c < kIndexColumns; ++c) natural[c] = painter.fontMetrics().horizontalAdvance(headings[c]);
    Font(painter, false, kRowPoints);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const ProjectRow& row : report.rows) {
        const auto cells = Cells(row, report.language);
        for (int c = 0; c < kIndexColumns; ++c) natural[c] = std::max(natural[c], metrics.horizontalAdvance(cells[c]));
    }
    // A little room, so that a cell measured to fit is never elided.
    for (int& width : natural) width += layout.gap / 4;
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
    for (int status = 0; status <= static_cast<int>(RowStatus::MissingTag); ++status)
        statusWord = std::max(
            statusWord, metrics.horizontalAdvance(Q(RowStatusText(static_cast<RowStatus>(status), report.language))));
    const int missing = std::min(statusWord + layout.gap - layout.width[Status], layout.width[Description]);
    if (missing > 0) {
        layout.width[Description] -= missing;
        layout.width[Status] += missing;
    }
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
    const auto settable = std::count_if(report.rows.begin(), report.rows.end(),
                                        [](const ProjectRow& row) { return row.page.has_value(); });
    TextOut(
        painter, M, y,
        Filled(TxtProjectCounts, l, {{"%N", std::to_string(report.rows.size())}, {"%M", std::to_string(settable)}}));
    return y + 2 * H10;
}

void DrawFoot(QPainter& painter, const IndexLayout& layout, const QString& text)
{
    Font(painter, false, kFootPoints);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    TextOut(painter, (layout.W - width) / 2, layout.footY, text);
}

void DrawTableRow(QPainter& painter, const IndexLayout& layout, const std::array<QString, kIndexColumns>& cells, int y)
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (int c = 0; c < kIndexColumns; ++c)
        TextOut(painter, layout.x[c], y, metrics.elidedText(cells[c], Qt::ElideRight, layout.width[c]));
}

void DrawIndexPage(QPainter& painter, const IndexLayout& layout, const ProjectReport& report,
                   const SharedPictures& shared, std::size_t first, bool last)
{
    DrawIndexTitle(painter, report, shared, layout.W);
    Font(painter, true, kRowPoints);
    DrawTableRow(painter, layout, Headings(report.language), layout.tableTop);
    int y = layout.tableTop + layout.rowHeight;
    painter.fillRect(QRect(layout.M, y, layout.W - 2 * layout.M, std::max(1, layout.rowHeight / 16)), Qt::black);
    y += layout.rowHeight / 4;
    Font(painter, false, kRowPoints);
    const std::size_t end = std::min(report.rows.size(), first + static_cast<std::size_t>(layout.rowsPerPage));
    for (std::size_t i = first; i < end; ++i, y += layout.rowHeight) {
        const ProjectRow& row = report.rows[i];
        if (row.problem) painter.fillRect(QRect(layout.M, y, layout.W - 2 * layout.M, layout.rowHeight), kProblemRow);
        DrawTableRow(painter, layout, Cells(row, report.language), y);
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
    scratch.setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
    scratch.setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
    {
        QPainter measure(&scratch);
        layout.tableTop = DrawIndexTitle(measure, report, shared, layout.W);
    }
    layout.tableTop += Font(painter, false, kRowPoints) / 2;
    const int footHeight = Font(painter, false, kFootPoints);
    layout.footY = device.height() - layout.M / 2 - footHeight;
    layout.rowHeight = Font(painter, false, kRowPoints);
    layout.gap = layout.rowHeight / 2;
    // Below the headings and their rule; above the legend and the foot.
    const int rowsTop = layout.tableTop + layout.rowHeight + layout.rowHeight / 4;
    const int rowsBottom = layout.footY - 2 * layout.rowHeight;
    layout.rowsPerPage = std::max(1, (rowsBottom - rowsTop) / layout.rowHeight);
    FitColumns(painter, report, layout);
    return layout;
}

}  // namespace

ProjectReport MakeProjectReport(const TagList& list, const std::vector<TagResult>& results, const QString& source,
                                const QString& date, TSprache language)
{
    ProjectReport report{language, source, date, {}};
    report.rows.reserve(results.size());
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
        if (!r.message.empty()) out.status += QStringLiteral(": ") + OneLine(Q(r.message));
        out.problem = r.status != RowStatus::Ok;
        if (r.HasSetting()) {
            // The row's result keeps no labels; its request gives them again.
            const QString note =
                out.description.isEmpty() ? out.tag : out.tag + QStringLiteral(" — ") + out.description;
            out.page = ReportDataOf(r.request, Calculate(r.request), note, date);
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
    const IndexLayout layout = MeasureIndex(painter, device, report, shared);
    const auto perPage = static_cast<std::size_t>(layout.rowsPerPage);
    const std::size_t indexPages = std::max<std::size_t>(1, (report.rows.size() + perPage - 1) / perPage);
    const auto tagPages = static_cast<std::size_t>(std::count_if(
        report.rows.begin(), report.rows.end(), [](const ProjectRow& row) { return row.page.has_value(); }));
    const int pages = static_cast<int>(indexPages + tagPages);
    const TSprache l = report.language;
    int page = 0;
    auto nextPage = [&] {
        if (page > 0 && !device.newPage()) return false;
        ++page;
        return !progress || progress(page, pages);
    };
    for (std::size_t n = 0; n < indexPages; ++n) {
        if (!nextPage()) return false;
        DrawIndexPage(painter, layout, report, shared, n * perPage, n + 1 == indexPages);
        const std::string at = std::to_string(page);
        const std::string of = std::to_string(pages);
        DrawFoot(painter, layout, Filled(TxtProjectIndexFoot, l, {{"%N", at}, {"%M", of}}));
    }
    for (const ProjectRow& row : report.rows) {
        if (!row.page) continue;
        if (!nextPage()) return false;
        DrawReportPage(painter, layout.W, *row.page, &shared);
        const std::string at = std::to_string(page);
        const std::string of = std::to_string(pages);
        DrawFoot(painter, layout, Filled(TxtProjectTagFoot, l, {{"%T", U8(row.tag)}, {"%N", at}, {"%M", of}}));
    }
    return true;
}

QByteArray ProjectReportPdf(const ProjectReport& report, const PdfPaper& paper, const PageProgress& progress)
{
    return PdfDocument(paper, [&](QPainter& painter, QPdfWriter& writer) {
        return DrawProjectReport(painter, writer, report, progress);
    });
}

QString WriteProjectReportPdf(const QString& path, const ProjectReport& report, const PdfPaper& paper, int* errorNumber,
                              const PageProgress& progress)
{
    return WritePdfDocument(path, ProjectReportPdf(report, paper, progress), errorNumber);
}

}  // namespace cx7::report

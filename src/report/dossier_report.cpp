/*
 * Builds a dossier as a run of pages on a paged device: cover, index, then up to two pages per
 * tag. Measure first turns the device's size and the texts' widths into a Layout, which the cover,
 * the index and the foot lines then share. Whether a tag gets a page is decided by SettingPage and
 * RecordPage alone, and both the page count and the drawing ask them, so the total in the foot
 * agrees with what is drawn. The painter's current font is shared state: Font selects it, and text
 * is measured and drawn with whatever was selected last. The PDF functions at the end wrap the
 * same drawing for a writer and a file.
 */
#include "report/dossier_report.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>

#include "project/project_texts.h"
#include "project/setting.h"
#include "qtutil/strings.h"
#include "record/record_texts.h"
#include "report/report_parts.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::report {

namespace {

using project::Dossier;
using project::DossierTag;
using taglist::Fill;

constexpr int kRowPoints = 7;
constexpr int kFootPoints = 9;
constexpr int kCoverPoints = 10;
// On the cover, at most this many lines of reference instruments and of
// sources; the rest are named by their number.
constexpr std::size_t kCoverListLines = 10;

QString T(const TextPair& pair, TSprache language)
{
    return Q(Tr(pair, language));
}

// Selects the font on the painter and returns the height that the layout uses for one line.
// Several callers need only the selection and drop the height.
int Font(QPainter& painter, bool bold, int points)
{
    return SetPrinterFont(painter, QStringLiteral("Arial"), bold, points);
}

// A text of the project on one line: control characters as blanks.
QString OneLine(const std::string& text)
{
    // Control characters become blanks first, because simplified() then trims the ends and joins
    // runs of whitespace: "A", CR, LF, "B" ends as "A B". A control character that is not
    // whitespace would otherwise stay in the text.
    QString line = Q(text);
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control) c = u' ';
    return line.simplified();
}

// The dash appears only with a description: tag "P1" with "Boiler" gives "P1 — Boiler", and
// without one just "P1".
QString NoteOf(const project::TagData& tag)
{
    return tag.description.empty() ? OneLine(tag.tag)
                                   : OneLine(tag.tag) + QStringLiteral(" — ") + OneLine(tag.description);
}

// The tag's own report page, when it can be set.
std::optional<ReportData> SettingPage(const DossierTag& entry, const Dossier& dossier, const QString& date)
{
    const project::TagData& t = entry.tag.data;
    if (!t.Settable()) return std::nullopt;
    // A copy, so that the page can take the dossier's language while the dossier itself stays as
    // it is.
    project::ProjectHeader header = dossier.header;
    header.language = dossier.language;
    const Request request = project::RequestOf(t, header);
    // The setting is calculated anew from the stored tag. If that does not end in Ok the tag has
    // no setting page, though it keeps its row in the index.
    const RequestResult result = Calculate(request);
    if (result.status != RequestStatus::Ok) return std::nullopt;
    return ReportDataOf(request, result, NoteOf(t), date);
}

// The latest check record's page, as it was shown.
std::optional<ReportData> RecordPage(const DossierTag& entry, const Dossier& dossier, const QString& date)
{
    if (!entry.latest) return std::nullopt;
    const project::StoredRecord& s = *entry.latest;
    const Request request = project::RequestOf(s, dossier.header);
    ReportData data;
    // The page keeps the language of the record, which may differ from that of the dossier around
    // it.
    data.language = s.record.language;
    data.note = NoteOf(entry.tag.data);
    data.inMin = Q(request.inMin);
    data.inMax = Q(request.inMax);
    data.outMin = Q(request.outMin);
    data.outMax = Q(request.outMax);
    data.inUnit = request.inUnit;
    data.outUnit = request.outUnit;
    data.date = date;
    CheckPage page;
    page.record = s.record;
    // The stored number is checked against the table's size before it is used as an index. A
    // negative or too large number leaves the page's range text unset, and the record is still
    // considered for a page.
    if (s.inRange >= 0 && s.inRange < static_cast<int>(InputRanges.size()))
        page.inRange = Q(InputRanges[static_cast<std::size_t>(s.inRange)].s);
    if (s.outRange >= 0 && s.outRange < static_cast<int>(OutputRanges.size()))
        page.outRange = Q(OutputRanges[static_cast<std::size_t>(s.outRange)].s);
    page.switches = project::SwitchesOf(s.switchCode);
    data.check = std::move(page);
    // Asked last, since the answer depends on the data filled in above. A record without a check
    // page counts as no page, here and in PagesOfTag.
    if (!HasCheckPage(data)) return std::nullopt;
    return data;
}

// Gives 0, 1 or 2 by building the pages and dropping them. The date can be empty because only the
// presence of a page is looked at. DrawDossier must keep using the same two functions, or the
// total in the foot would no longer match.
int PagesOfTag(const DossierTag& entry, const Dossier& dossier)
{
    return (SettingPage(entry, dossier, {}) ? 1 : 0) + (RecordPage(entry, dossier, {}) ? 1 : 0);
}

// ---- the index ----

enum IndexColumn { Tag, Description, Ranges, Switches, Status, Verdict, Date, kIndexColumns };

using IndexRow = std::array<QString, kIndexColumns>;

// The entries stand in the order of IndexColumn, as do those of Cells; widths and positions are
// looked up by these numbers, so a new column must be added at the same place in each.
IndexRow Headings(TSprache l)
{
    return {T(taglist::TxtColTag, l),
            T(taglist::TxtColDescription, l),
            T(taglist::TxtColInput, l) + " → " + T(taglist::TxtColOutput, l),
            T(taglist::TxtColSwitches, l),
            T(taglist::TxtColStatus, l),
            T(project::TxtColVerdict, l),
            T(project::TxtColDate, l)};
}

IndexRow Cells(const DossierTag& entry, TSprache l)
{
    const project::TagData& t = entry.tag.data;
    const project::TagSummary& s = entry.tag.summary;
    QString status = Q(project::StatusText(s.status, l));
    // A tag that is no longer in the list keeps its status word and gets the remark in brackets
    // behind it, which also makes the status column wider.
    if (!t.inList) status += QStringLiteral(" (") + T(project::TxtNotInList, l) + QLatin1Char(')');
    // A switch code that yields no switch states leaves the cell blank.
    const std::optional<SwitchStates> switches = project::SwitchesOf(t.switchCode);
    return {OneLine(t.tag),
            OneLine(t.description),
            OneLine(t.inputText) + QStringLiteral(" → ") + OneLine(t.outputText),
            switches ? Q(taglist::SwitchGroupsText(*switches)) : QString(),
            status,
            Q(project::VerdictWord(s.lastVerdict, l)),
            Q(s.lastDate)};
}

// Lengths in the device's units. Measure fills the whole structure once; the drawing functions
// only read it, so that each index page has the same columns and the same number of rows.
struct Layout {
    int W = 0;
    int M = 0;
    int footY = 0;
    int rowHeight = 0;
    int gap = 0;
    int tableTop = 0;
    // Never below 1, because IndexPages divides by it.
    int rowsPerPage = 1;
    std::array<int, kIndexColumns> x{};
    // A width of 0 hides the column: DrawRow passes over it.
    std::array<int, kIndexColumns> width{};
};

// Every column as wide as its widest cell (the switches and the status are
// never cut); the description takes what is left.
void FitColumns(QPainter& painter, const Dossier& dossier, Layout& layout)
{
    // Headings are measured in bold and cells in the regular font, as DrawIndexPage draws them.
    // Measuring both in one font could make a heading too wide for its column.
    std::array<int, kIndexColumns> natural{};
    Font(painter, true, kRowPoints);
    const IndexRow headings = Headings(dossier.language);
    for (int c = 0; c < kIndexColumns; ++c) natural[c] = painter.fontMetrics().horizontalAdvance(headings[c]);
    Font(painter, false, kRowPoints);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const DossierTag& entry : dossier.tags) {
        const IndexRow cells = Cells(entry, dossier.language);
        for (int c = 0; c < kIndexColumns; ++c) natural[c] = std::max(natural[c], metrics.horizontalAdvance(cells[c]));
    }
    const int table = layout.W - 2 * layout.M;
    int used = 0;
    for (int c = 0; c < kIndexColumns; ++c) {
        if (c == Description) continue;
        const bool whole = c == Switches || c == Status || c == Verdict || c == Date;
        // A quarter of the gap is added as slack, so that a text measured to fit is not elided.
        // The tag and range columns are limited to a fifth of the table: with a table of 1000
        // neither gets more than 200, and longer texts end in an ellipsis.
        layout.width[c] = whole ? natural[c] + layout.gap / 4 : std::min(natural[c] + layout.gap / 4, table / 5);
        used += layout.width[c] + layout.gap;
    }
    // The used width already holds the gaps beside the other columns. With a table of 1000, 700
    // used and a description needing 400, it gets 300; if the others use more than the table, it
    // gets 0 and is not drawn.
    layout.width[Description] = std::max(0, std::min(natural[Description] + layout.gap / 4, table - used));
    int x = layout.M;
    for (int c = 0; c < kIndexColumns; ++c) {
        layout.x[c] = x;
        // A hidden description takes no gap either, so the next column moves up to its place.
        x += layout.width[c] + (c == Description && layout.width[c] == 0 ? 0 : layout.gap);
    }
}

// Draws the page header and the bold title below it, and returns the y where the content may
// start, half a title line further down. Measure runs the same function to learn that height, so a
// change here carries over to the rows per page.
int DrawTitle(QPainter& painter, const Layout& layout, const Dossier& dossier, const QString& date,
              const SharedPictures& shared, const TextPair& title)
{
    ReportData header;
    header.language = dossier.language;
    header.date = date;
    int y = DrawReportHeader(painter, layout.W, header, &shared);
    const int H14 = Font(painter, true, 14);
    TextOut(painter, layout.M, y, T(title, dossier.language));
    return y + H14 + H14 / 2;
}

Layout Measure(QPainter& painter, const QPagedPaintDevice& device, const Dossier& dossier)
{
    Layout layout;
    layout.W = device.width();
    layout.M = layout.W / 12;
    // Each height is read right after its font is selected on the real painter. The rows and the
    // foot use different sizes, so these calls cannot be merged.
    const int footHeight = Font(painter, false, kFootPoints);
    layout.footY = device.height() - layout.M / 2 - footHeight;
    layout.rowHeight = Font(painter, false, kRowPoints);
    layout.gap = layout.rowHeight / 2;
    // The header and title as DrawTitle places them: the header's own
    // height is measured on a scratch image of the device's resolution.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 300 dpi become 11811 dots per metre. Without this the fonts on the
    // scratch image would have another size in pixels than on the device.
    scratch.setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
    scratch.setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
    {
        // Only the returned y matters; what is drawn falls on a one-pixel image. The block ends
        // the painter before the image it paints on goes away.
        QPainter measure(&scratch);
        const SharedPictures none{QImage(1, 1, QImage::Format_RGB32), QImage(1, 1, QImage::Format_RGB32)};
        layout.tableTop = DrawTitle(measure, layout, dossier, QString(), none, project::TxtDossierIndexTitle);
    }
    // One row for the headings and a quarter row for the rule, the same steps that DrawIndexPage
    // takes before its first row. Both places must change together.
    const int rowsTop = layout.tableTop + layout.rowHeight + layout.rowHeight / 4;
    // One row stays free above the foot. With the foot at 3000, rows from 500 and a row height of
    // 50, (3000 - 50 - 500) / 50 gives 49 rows.
    layout.rowsPerPage = std::max(1, (layout.footY - layout.rowHeight - rowsTop) / layout.rowHeight);
    // Comes after the width, margin and gap are set, since the columns are computed from them.
    FitColumns(painter, dossier, layout);
    return layout;
}

int IndexPages(const Layout& layout, const Dossier& dossier)
{
    const auto perPage = static_cast<std::size_t>(layout.rowsPerPage);
    // Division rounded up: 100 tags at 49 a page give (100 + 48) / 49 = 3 pages. A dossier without
    // tags still has one index page, with headings only.
    return static_cast<int>(std::max<std::size_t>(1, (dossier.tags.size() + perPage - 1) / perPage));
}

// Elides with the metrics of the font selected on the painter, so the caller selects bold for
// headings or regular for cells before the call.
void DrawRow(QPainter& painter, const Layout& layout, const IndexRow& cells, int y)
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (int c = 0; c < kIndexColumns; ++c)
        if (layout.width[c] > 0)
            TextOut(painter, layout.x[c], y, metrics.elidedText(cells[c], Qt::ElideRight, layout.width[c]));
}

void DrawIndexPage(QPainter& painter, const Layout& layout, const Dossier& dossier, const QString& date,
                   const SharedPictures& shared, std::size_t first)
{
    // The table starts where this page's own title ends; layout.tableTop serves only to work out
    // how many rows fit.
    const int top = DrawTitle(painter, layout, dossier, date, shared, project::TxtDossierIndexTitle);
    Font(painter, true, kRowPoints);
    DrawRow(painter, layout, Headings(dossier.language), top);
    int y = top + layout.rowHeight;
    painter.fillRect(QRect(layout.M, y, layout.W - 2 * layout.M, std::max(1, layout.rowHeight / 16)), Qt::black);
    y += layout.rowHeight / 4;
    Font(painter, false, kRowPoints);
    // The last page may hold fewer rows, and without tags the loop does not run at all.
    const std::size_t end = std::min(dossier.tags.size(), first + static_cast<std::size_t>(layout.rowsPerPage));
    for (std::size_t i = first; i < end; ++i, y += layout.rowHeight)
        DrawRow(painter, layout, Cells(dossier.tags[i], dossier.language), y);
}

// ---- the cover ----

class Cover {
public:
    // Finds the widest label, so that the values form one straight column. A label handed to Field
    // has to be in this list, or a longer one could run into its value. The painter and the layout
    // are held by reference and must outlive the cover.
    Cover(QPainter& painter, const Layout& layout, const Dossier& dossier)
        : painter_(painter), layout_(layout), l_(dossier.language)
    {
        Font(painter_, true, kCoverPoints);  // labels are bold
        for (const TextPair* label :
             {&project::TxtDossierPlant, &project::TxtDossierCustomer, &project::TxtDossierOrder,
              &project::TxtDossierNote, &project::TxtDossierPeriod, &project::TxtDossierTolerance,
              &project::TxtDossierTechnicians, &project::TxtDossierReferences, &project::TxtDossierStatusCounts,
              &project::TxtDossierSources})
            valueX_ =
                std::max(valueX_, painter_.fontMetrics().horizontalAdvance(T(*label, l_) + QStringLiteral(":  ")));
        // Turns the label's width into a position on the page by adding the left margin.
        valueX_ += layout_.M;
        line_ = Font(painter_, false, kCoverPoints);
    }

    // Must come before the first field, as y_ is 0 until then and the text would land on the page
    // header.
    void Start(int y) { y_ = y; }
    void Gap() { y_ += line_ / 2; }

    // A label and its value; a long value wraps within the margins, up to
    // `lines` lines.
    void Field(const TextPair& label, const QString& value, int lines = 1)
    {
        Font(painter_, true, kCoverPoints);
        // Drawing the label leaves y_ alone, so that the value starts on the same line; Value then
        // moves on.
        TextOut(painter_, layout_.M, y_, T(label, l_) + QLatin1Char(':'));
        Font(painter_, false, kCoverPoints);
        Value(value, lines);
    }

    void Value(const QString& value, int lines = 1)
    {
        const int width = layout_.W - layout_.M - valueX_;
        const QRect box(valueX_, y_, width, lines * line_);
        // The text is measured wrapped before it is drawn. If it needs more height than the given
        // lines allow, it is put on a single line with an ellipsis instead of being wrapped and
        // cut off at the bottom.
        const QRect used = painter_.boundingRect(box, Qt::TextWordWrap, value);
        if (used.height() <= box.height()) {
            painter_.drawText(box, Qt::TextWordWrap, value);
            // At least one line, so that an empty value still keeps its row beside the label.
            y_ += std::max(line_, used.height());
        } else {
            TextOut(painter_, valueX_, y_, painter_.fontMetrics().elidedText(value, Qt::ElideRight, width));
            y_ += line_;
        }
    }

    int Y() const { return y_; }

private:
    QPainter& painter_;
    const Layout& layout_;
    TSprache l_;
    int line_ = 0;
    int valueX_ = 0;
    int y_ = 0;
};

// A missing model, serial number or due date shows as "-", which keeps the sentence of the text
// pair complete.
QString ReferenceText(const project::ReferenceInstrument& r, TSprache l)
{
    return Q(Fill(Tr(project::TxtDossierReferenceLine, l), {{"%M", r.model.empty() ? "-" : r.model},
                                                            {"%S", r.serial.empty() ? "-" : r.serial},
                                                            {"%D", r.due ? DateText(*r.due, l) : "-"}}));
}

QString EventText(const project::ProjectEvent& e, TSprache l)
{
    // A source with a sheet reads "file (sheet)", one without just "file".
    const std::string source = e.sourceSheet.empty() ? e.sourceFile : e.sourceFile + " (" + e.sourceSheet + ")";
    // The first ten characters are the day of an ISO time. When they are not a valid day, the
    // stored text is shown unchanged; a shorter text does no harm to substr from position 0.
    const std::optional<CalendarDate> day = ParseIsoDate(e.utc.substr(0, 10));
    return Q(Fill(
        Tr(e.kind == project::ProjectEvent::Kind::Merge ? project::TxtDossierMerged : project::TxtDossierImported, l),
        {{"%F", source}, {"%A", day ? DateText(*day, l) : e.utc}}));
}

// A list on the cover, at most kCoverListLines lines, the last naming how many more.
template <typename T, typename Text>
void ListField(Cover& cover, const TextPair& label, const std::vector<T>& items, Text text, TSprache l)
{
    // An empty list leaves out its label too.
    if (items.empty()) return;
    for (std::size_t i = 0; i < items.size() && i < kCoverListLines; ++i) {
        // Only the first item carries the label; the others follow below it in the value column.
        if (i == 0)
            cover.Field(label, text(items[i], l));
        else
            cover.Value(text(items[i], l));
    }
    // With 13 items, ten are written and "… (+3)" follows on a line of its own.
    if (items.size() > kCoverListLines)
        cover.Value(QStringLiteral("… (+%1)").arg(static_cast<qsizetype>(items.size() - kCoverListLines)));
}

void DrawCover(QPainter& painter, const Layout& layout, const Dossier& d, const QString& date,
               const SharedPictures& shared)
{
    const TSprache l = d.language;
    Cover cover(painter, layout, d);
    cover.Start(DrawTitle(painter, layout, d, date, shared, project::TxtDossierTitle));
    const project::ProjectHeader& h = d.header;
    cover.Field(project::TxtDossierPlant, OneLine(h.plant));
    cover.Field(project::TxtDossierCustomer, OneLine(h.customer));
    cover.Field(project::TxtDossierOrder, OneLine(h.orderNumber));
    if (!h.note.empty()) cover.Field(project::TxtDossierNote, OneLine(h.note), 4);
    cover.Gap();
    const auto dateText = [l](const std::string& iso) {
        const std::optional<CalendarDate> day = ParseIsoDate(iso);
        // A day that cannot be parsed is shown as stored rather than dropped.
        return day ? DateText(*day, l) : iso;
    };
    cover.Field(project::TxtDossierPeriod,
                d.firstDate.empty() ? T(project::TxtDossierNoRecords, l)
                                    : Q(Fill(Tr(project::TxtDossierPeriodRange, l),
                                             {{"%A", dateText(d.firstDate)}, {"%B", dateText(d.lastDate)}})));
    cover.Field(project::TxtDossierTolerance,
                Q(h.defaultTolerance) + QStringLiteral(" ") + T(TxtRecordPercentOfSpan, l));
    QString technicians;
    // The comma goes in front of each name but the first: the separator is empty while the text
    // still is.
    for (const std::string& name : d.technicians) technicians += (technicians.isEmpty() ? "" : ", ") + OneLine(name);
    if (!technicians.isEmpty()) cover.Field(project::TxtDossierTechnicians, technicians, 3);
    ListField(cover, project::TxtDossierReferences, d.references, ReferenceText, l);
    cover.Gap();
    int total = 0;
    // Goes through the statuses by number, which is also the index into the counts. A status with
    // no tags is listed with 0, and the total below is the sum of the lines shown.
    for (int s = 0; s < project::kTagStatusCount; ++s) {
        const int count = d.counts[static_cast<std::size_t>(s)];
        total += count;
        const QString line = QString::number(count) + QStringLiteral("  ") +
                             Q(project::StatusText(static_cast<project::TagStatus>(s), l));
        if (s == 0)
            cover.Field(project::TxtDossierStatusCounts, line);
        else
            cover.Value(line);
    }
    cover.Value(QString::number(total) + QStringLiteral("  ") + T(project::TxtDossierTotal, l));
    cover.Gap();
    ListField(cover, project::TxtDossierSources, d.events, EventText, l);
    cover.Gap();
    // The closing paragraph is drawn past the Cover class, over the full width between the
    // margins, so its font is selected here.
    Font(painter, false, kCoverPoints);
    painter.drawText(QRect(layout.M, cover.Y() + 10, layout.W - 2 * layout.M, 4 * layout.rowHeight * 2),
                     Qt::TextWordWrap, T(project::TxtDossierContents, l));
}

void DrawFoot(QPainter& painter, const Layout& layout, const QString& text)
{
    Font(painter, false, kFootPoints);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    TextOut(painter, (layout.W - width) / 2, layout.footY, text);
}

}  // namespace

// One cover, the index, then each tag's pages: 60 tags at 49 a row page, 40 with a setting page
// and 10 with a record page give 1 + 2 + 40 + 10 = 53. It measures for itself and leaves another
// font selected on the painter.
int DossierPageCount(QPainter& painter, const QPagedPaintDevice& device, const Dossier& dossier)
{
    const Layout layout = Measure(painter, device, dossier);
    int pages = 1 + IndexPages(layout, dossier);
    for (const DossierTag& entry : dossier.tags) pages += PagesOfTag(entry, dossier);
    return pages;
}

bool DrawDossier(QPainter& painter, QPagedPaintDevice& device, const Dossier& dossier, const QString& date,
                 const PageProgress& progress)
{
    // Makes the PDF writer store pictures without lossy compression.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const SharedPictures shared = MakeSharedPictures();
    const Layout layout = Measure(painter, device, dossier);
    const int indexPages = IndexPages(layout, dossier);
    // Needed before the first page is drawn, because its foot already names the total.
    const int pages = DossierPageCount(painter, device, dossier);
    const TSprache l = dossier.language;
    int page = 0;
    const auto nextPage = [&] {
        // The device starts with an open page, so a new one is asked for only from the second on.
        // A failed newPage and a progress callback that returns false both end the drawing, with
        // the earlier pages already drawn.
        if (page > 0 && !device.newPage()) return false;
        ++page;
        return !progress || progress(page, pages);
    };
    // Reads the page number by reference, so it must be called after nextPage for the page in
    // hand.
    const auto foot = [&](const TextPair& text, const QString& tag) {
        DrawFoot(painter, layout,
                 Q(Fill(Tr(text, l), {{"%T", U8(tag)}, {"%N", std::to_string(page)}, {"%M", std::to_string(pages)}})));
    };
    if (!nextPage()) return false;
    DrawCover(painter, layout, dossier, date, shared);
    foot(project::TxtDossierFoot, {});
    for (int n = 0; n < indexPages; ++n) {
        if (!nextPage()) return false;
        DrawIndexPage(painter, layout, dossier, date, shared,
                      static_cast<std::size_t>(n) * static_cast<std::size_t>(layout.rowsPerPage));
        foot(project::TxtDossierFoot, {});
    }
    for (const DossierTag& entry : dossier.tags) {
        const QString tag = OneLine(entry.tag.data.tag);
        // A tag for which neither page can be made adds nothing here and appears in the index
        // only.
        if (const std::optional<ReportData> setting = SettingPage(entry, dossier, date)) {
            if (!nextPage()) return false;
            DrawReportPage(painter, layout.W, *setting, &shared);
            foot(project::TxtDossierTagFoot, tag);
        }
        if (const std::optional<ReportData> record = RecordPage(entry, dossier, date)) {
            if (!nextPage()) return false;
            DrawCheckRecordPage(painter, layout.W, *record, &shared);
            foot(project::TxtDossierTagFoot, tag);
        }
    }
    return true;
}

QByteArray DossierPdf(const Dossier& dossier, const QString& date, const PdfPaper& paper, const PageProgress& progress)
{
    // The result of DrawDossier goes back to PdfDocument, which is how it learns of a cancelled or
    // failed drawing.
    return PdfDocument(paper, [&](QPainter& painter, QPdfWriter& writer) {
        return DrawDossier(painter, writer, dossier, date, progress);
    });
}

QString WriteDossierPdf(const QString& path, const Dossier& dossier, const QString& date, const PdfPaper& paper,
                        int* errorNumber, const PageProgress& progress)
{
    // The document is complete in memory before the writing function is entered, so no file is
    // involved while pages are drawn.
    return WritePdfDocument(path, DossierPdf(dossier, date, paper, progress), errorNumber);
}

}  // namespace cx7::report

// The project report of a tag list: index pages with every tag and its
// status, then for each tag that can be set the same page as the one-page
// report, with the tag as its note. The pictures every page shows alike are
// held once in a PDF.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "report/report.h"
#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

class QPagedPaintDevice;
class QPainter;

namespace cx7::report {

struct ProjectRow {
    // The index's cells, as the row gives them.
    QString line;
    QString tag;
    QString description;
    QString input;
    QString output;
    QString switches;  // "1111000000 10011 110"; "" without a setting
    QString adjust;    // "ZERO SPAN", ... , "-"
    QString status;
    bool problem = false;  // any status but OK
    // The tag's own page, when it can be set.
    std::optional<ReportData> page;
};

struct ProjectReport {
    TSprache language = DEUTSCH;
    QString source;  // the list's file name, as the index names it
    QString date;    // in the user's short format
    std::vector<ProjectRow> rows;
};

// The report of an evaluated list: results[i] belongs to list.rows[i]. A row
// with a setting gets its page with the result labels of its request.
ProjectReport MakeProjectReport(const taglist::TagList& list, const std::vector<taglist::TagResult>& results,
                                const QString& source, const QString& date, TSprache language);

// Told before each page is drawn (page counts from 1); false cancels.
using PageProgress = std::function<bool(int page, int pages)>;

// Draws every page on a paged device (a printer or a PDF writer) on which
// the painter is active, its origin at the printable area's corner. False
// when cancelled.
bool DrawProjectReport(QPainter& painter, QPagedPaintDevice& device, const ProjectReport& report,
                       const PageProgress& progress = {});

// The whole report as the bytes of a PDF document; empty when it could not
// be drawn completely or was cancelled.
QByteArray ProjectReportPdf(const ProjectReport& report, const PdfPaper& paper = {}, const PageProgress& progress = {});

// Writes the report as a PDF file, whole or not at all (as WriteReportPdf).
QString WriteProjectReportPdf(const QString& path, const ProjectReport& report, const PdfPaper& paper = {},
                              int* errorNumber = nullptr, const PageProgress& progress = {});

}  // namespace cx7::report

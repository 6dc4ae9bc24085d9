// Pieces of the one-page report that the project report draws as well: the
// header, the page itself with pictures shared across a document, and the
// in-memory PDF document both are written through.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

#include "report/report.h"

class QPainter;
class QPdfWriter;

namespace cx7::report {

// The pictures every page of a document shows alike. Drawn as the same
// images (same cache key), a PDF holds each of them once, however many
// pages show it; the switch positions are then drawn over the picture.
struct SharedPictures {
    QImage logo;
    QImage switchPicture;  // without switch positions
};
SharedPictures MakeSharedPictures();

// Text positions are the top-left corner of the text.
void TextOut(QPainter& painter, int x, int y, const QString& text);

// The maker, product and date line, the rule and the device line; returns
// the y below them, where the page's own content starts.
int DrawReportHeader(QPainter& painter, int pageWidth, const ReportData& data, const SharedPictures* shared);

// DrawReportPage with the document's shared pictures (null: its own).
QRect DrawReportPage(QPainter& painter, int pageWidth, const ReportData& data, const SharedPictures* shared);
// DrawCheckRecordPage likewise.
void DrawCheckRecordPage(QPainter& painter, int pageWidth, const ReportData& data, const SharedPictures* shared);

// A PDF document drawn by draw (false: not complete) in memory; empty when
// it could not be drawn completely.
QByteArray PdfDocument(const PdfPaper& paper, const std::function<bool(QPainter&, QPdfWriter&)>& draw);

// Writes a document made by PdfDocument whole or not at all; "" or the reason.
QString WritePdfDocument(const QString& path, const QByteArray& document, int* errorNumber);

}  // namespace cx7::report

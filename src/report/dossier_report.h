// The customer's dossier of a commissioning project: a cover page (plant,
// customer, order, period, technicians, reference instruments with their due
// dates, tags per status, where the tags came from), index pages with every
// tag's status and latest verdict, then for each tag its report page (the
// one-page report's drawing) and its latest check record as it was shown.
// "Page X of Y" on every page; the pictures every page shows are held once.
#pragma once

#include <QByteArray>
#include <QString>

#include "project/dossier.h"
#include "report/project_report.h"
#include "report/report.h"

class QPagedPaintDevice;
class QPainter;

namespace cx7::report {

// How many pages the dossier has on a device of this size.
int DossierPageCount(QPainter& painter, const QPagedPaintDevice& device, const project::Dossier& dossier);

// Draws every page on a paged device on which the painter is active; date
// is the day the dossier is made, in the user's short format. False when
// cancelled.
bool DrawDossier(QPainter& painter, QPagedPaintDevice& device, const project::Dossier& dossier, const QString& date,
                 const PageProgress& progress = {});

QByteArray DossierPdf(const project::Dossier& dossier, const QString& date, const PdfPaper& paper = {},
                      const PageProgress& progress = {});

// Writes the dossier as a PDF file, whole or not at all (as WriteReportPdf).
QString WriteDossierPdf(const QString& path, const project::Dossier& dossier, const QString& date,
                        const PdfPaper& paper = {}, int* errorNumber = nullptr, const PageProgress& progress = {});

}  // namespace cx7::report

#pragma once

#include "reports/report_document.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// Paints prepared pages onto any device: a page view, a printer, a PDF file or an image. The
// page's millimetres are mapped through the device's resolution, so the same items give the
// same look everywhere.
namespace ReportRenderer {

QPageLayout pageLayout(const ReportDocument &doc);

// The font a text item is painted in.
QFont itemFont(const ReportItem &item);

// Paints one page with the painter's origin at the paper's top-left corner.
void paintPage(QPainter &painter, const ReportPage &page);

// A page as an image at `dpi` dots per inch, white paper.
QImage renderPage(const ReportDocument &doc, int pageIndex, int dpi);

// Every page into a PDF file, complete or not at all: on failure (false) an older file of
// that name keeps its content, and `cause` gets the reason in Turkish.
bool writePdf(const ReportDocument &doc, const QString &path, QString *cause = nullptr);

// Pages `from` to `to` (1-based, 0 for all) on a set-up paged device such as a printer whose
// document name and full-page mode the caller has set.
bool paintPages(const ReportDocument &doc, QPagedPaintDevice &printer, int from = 0, int to = 0);

} // namespace ReportRenderer

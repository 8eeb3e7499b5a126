#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

// A banded list layout described as data: paper, margins, fonts and the boxes of the page
// header, detail and summary bands, all in millimetres from the left edge of the printable
// area (x) and the top of the band (y). The builder turns a layout and rows into pages; the
// renderer paints them. Nothing here paints.
struct ReportColumn
{
    QString caption;
    QString field;
    double left = 0;              // mm from the printable area's left edge
    double width = 0;             // mm
    double captionPt = 9;         // bold caption size
    bool amount = false;          // right-aligned money
    bool growsBeyondBox = false;  // printed in full even past its rectangle
};

struct ReportTextBox
{
    double left = 0;
    double width = 0;
};

struct ReportLayout
{
    QString name;                 // firma_tumrapor, ...
    QString reportTitle;          // preview caption and print job name
    QString designTitle;          // the title printed until a custom report replaces it
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    double basePt = 9;
    QString fontFamily = QStringLiteral("Arial");

    double headerHeight = 18;
    double columnHeaderTop = 11.1;
    double columnHeaderHeight = 6.1;
    double detailHeight = 6.1;
    double detailBoxHeight = 5.3;
    double summaryHeight = 6.1;

    QList<ReportColumn> columns;

    // Summary band
    QString totalCaption;         // "T O P L A M" / "TOPLAM"
    ReportTextBox totalCaptionBox;
    ReportTextBox totalBox;
    bool totalInRectangle = false; // a rectangle of the amount column around the total
    bool summaryTopLine = false;
    ReportTextBox countBox;
    bool countRightAligned = true;

    double pageWidth() const;     // paper, mm
    double pageHeight() const;
    double printableWidth() const;
    const ReportColumn *amountColumn() const;
};

namespace ReportLayouts {
// Each register prints on a first and a second layout ("1. Rapor", "2.Rapor").
enum class Id { CompanyFirst, CompanySecond, CustomerFirst, CustomerSecond };

// The four layouts, alive for the whole run. Only their titles change at run time.
const ReportLayout &layout(Id id);
const ReportLayout *byName(const QString &name);

// The title printed by a layout: its design title until setTitle replaced it.
QString title(Id id);
void setTitle(Id id, const QString &text);
// Back to the design titles (a new run; used by tests).
void resetTitles();
} // namespace ReportLayouts

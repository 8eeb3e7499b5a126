#pragma once

#include "domain/money.h"
#include "reports/report_layout.h"

#include <QDate>
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class Dataset;

// One painted element of a prepared page, in millimetres from the paper's top-left corner.
struct ReportItem
{
    enum class Kind { Text, Rect, Line };
    Kind kind = Kind::Text;
    QRectF rect;                  // a line runs from topLeft to topRight
    QString text;
    double pointSize = 9;
    bool bold = false;
    int alignment = 0;            // Qt::Alignment flags
    bool clip = true;             // text cut at the box's edges
    QString fontFamily;

    bool operator==(const ReportItem &) const = default;
};

struct ReportPage
{
    QList<ReportItem> items;
    QStringList texts() const;    // the texts of the page, in painting order
    bool operator==(const ReportPage &) const = default;
};

// A prepared report: what the preview shows, prints, saves and writes to PDF.
struct ReportDocument
{
    QString reportTitle;          // preview caption, print job name
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<ReportPage> pages;

    QStringList texts() const;    // every page's texts, page after page
    bool operator==(const ReportDocument &) const = default;

    // Our own file format for saved previews.
    static QString fileSuffix();  // "vrp"
    bool save(QIODevice *device) const;
    // Throws AppError on a file that is not a saved report.
    static ReportDocument load(QIODevice *device);
};

// One row of the report: the texts of the layout's columns and the amount.
struct ReportRow
{
    QStringList texts;
    // Empty when the stored amount has no kuruş value within 64 bits: no total can include it.
    std::optional<Money> amount = Money();
    QString currency;
};

// The rows a layout prints, read out of its dataset at one moment.
struct ReportData
{
    QList<ReportRow> rows;
    static ReportData fromDataset(const ReportLayout &layout, Dataset &dataset);
    // Points a report dataset at `sql` afresh: closed, its old text dropped, the new one set.
    // Opening is left to the caller, which may set a filter first.
    static void requery(Dataset &report, const QStringList &sql);
};

// The totals of a report by currency. One grand total when every row has the same currency or
// none; otherwise one total per currency, since adding lira to euro gives a number that means
// nothing.
struct ReportTotals
{
    struct Line
    {
        QString currency;
        Money total;
        bool tooLarge = false;    // the sum left 64 bits: `total` means nothing
    };
    QList<Line> lines;            // one line without a code, or one per currency
    int count = 0;

    static ReportTotals of(const QList<ReportRow> &rows);
    // "1.234,50" or "100,00 TL", "100,00 €", ...; a line too large to add up reads as
    // MoneyText::totalTooLarge(), never as a wrapped number.
    QStringList texts() const;
    bool tooLarge() const;        // any line
    // Why a report with such a total is not prepared.
    static QString tooLargeMessage();
};

// Lays rows out into pages. Can run in steps so a window can show progress and stop it.
class ReportBuilder
{
public:
    ReportBuilder(const ReportLayout &layout, QString title, ReportData data, QDate reportDate);

    // Lays out up to `rows` further rows; true when everything, the summary included, is done.
    bool step(int rows);
    bool finished() const { return m_finished; }
    int rowsDone() const { return m_next; }
    int rowCount() const { return int(m_data.rows.size()); }
    int percent() const;
    const ReportDocument &document() const { return m_doc; }

    // All at once.
    static ReportDocument build(const ReportLayout &layout, const QString &title,
                                const ReportData &data, const QDate &reportDate);

private:
    void startPage();
    void addSummary();
    double bottom() const;

    const ReportLayout &m_layout;
    QString m_title;
    ReportData m_data;
    QDate m_date;
    ReportDocument m_doc;
    double m_y = 0;               // next band's top, mm from the paper's top
    int m_next = 0;
    bool m_finished = false;
};

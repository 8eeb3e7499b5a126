/*
 * Holds the prepared report model and what produces it. Pages are lists of millimetre-positioned
 * text, rectangle and line items that save and load stream to a versioned binary file.
 * ReportTotals groups row amounts by trimmed currency code. ReportBuilder places a header, the
 * detail rows and one summary band onto pages, either in repeated step calls or all at once
 * through build. m_y, m_next and m_finished carry the builder's position between step calls.
 */
#include "reports/report_document.h"

#include "config/app_error.h"
#include "config/product.h"

#include <QDataStream>
#include <QLocale>

#include <algorithm>

// ---- pages ------------------------------------------------------------------------------------

QStringList ReportPage::texts() const
{
    // Rectangle and line items are skipped; only text items count.
    QStringList out;
    for (const ReportItem &item : items)
        if (item.kind == ReportItem::Kind::Text)
            out << item.text;
    return out;
}

QStringList ReportDocument::texts() const
{
    QStringList out;
    for (const ReportPage &page : pages)
        out << page.texts();
    return out;
}

namespace {
constexpr quint32 FileMagic = 0x56525054;   // "VRPT"
constexpr quint32 FileVersion = 1;

// The field order must match operator>> exactly, and load accepts only FileVersion, so changing
// the field list under the same version would misread existing files.
QDataStream &operator<<(QDataStream &s, const ReportItem &i)
{
    return s << qint32(i.kind) << i.rect << i.text << i.pointSize << i.bold << qint32(i.alignment)
             << i.clip << i.fontFamily;
}

QDataStream &operator>>(QDataStream &s, ReportItem &i)
{
    // kind and alignment travel as qint32 and are cast back after reading.
    qint32 kind = 0, alignment = 0;
    s >> kind >> i.rect >> i.text >> i.pointSize >> i.bold >> alignment >> i.clip >> i.fontFamily;
    i.kind = static_cast<ReportItem::Kind>(kind);
    i.alignment = alignment;
    return s;
}
} // namespace

QString ReportDocument::fileSuffix()
{
    return QStringLiteral("vrp");
}

bool ReportDocument::save(QIODevice *device) const
{
    QDataStream s(device);
    // A fixed stream version keeps the encoding of QRectF, QString and double the same whichever
    // Qt reads it; load sets the same value.
    s.setVersion(QDataStream::Qt_6_0);
    // Layout: magic, version, title, orientation, page count, then for each page its item count
    // followed by its items.
    s << FileMagic << FileVersion << reportTitle << qint32(orientation) << qint32(pages.size());
    for (const ReportPage &page : pages) {
        s << qint32(page.items.size());
        for (const ReportItem &item : page.items)
            s << item;
    }
    // A device write failure shows up in the stream status, so false means the file may be
    // incomplete.
    return s.status() == QDataStream::Ok;
}

ReportDocument ReportDocument::load(QIODevice *device)
{
    QDataStream s(device);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    // The header is checked before anything else is read; a wrong magic or version, or a short
    // file, throws at once.
    if (s.status() != QDataStream::Ok || magic != FileMagic || version != FileVersion)
        throw AppError(QStringLiteral("Dosya kaydedilmiş bir rapor değil."));
    ReportDocument doc;
    qint32 orientation = 0, pageCount = 0;
    s >> doc.reportTitle >> orientation >> pageCount;
    // Any stored orientation value other than Landscape is read as Portrait.
    doc.orientation = orientation == qint32(QPageLayout::Landscape) ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait;
    // Both loops stop at the first stream error, and the check below then sees the bad status or
    // the short page list and throws, so a truncated file never yields a partial document.
    for (qint32 p = 0; p < pageCount && s.status() == QDataStream::Ok; ++p) {
        qint32 itemCount = 0;
        s >> itemCount;
        ReportPage page;
        for (qint32 i = 0; i < itemCount && s.status() == QDataStream::Ok; ++i) {
            ReportItem item;
            s >> item;
            page.items << item;
        }
        doc.pages << page;
    }
    if (s.status() != QDataStream::Ok || doc.pages.size() != pageCount)
        throw AppError(QStringLiteral("Kaydedilmiş rapor dosyası bozuk."));
    return doc;
}

// ---- totals -----------------------------------------------------------------------------------

namespace {
// Orders the per-currency total lines: TL first, then €, then $, then any other code, and rows
// without a code last.
int currencyRank(const QString &code)
{
    if (code == QLatin1String("TL"))
        return 0;
    if (code == QStringLiteral("€"))
        return 1;
    if (code == QLatin1String("$"))
        return 2;
    return code.isEmpty() ? 4 : 3;
}
} // namespace

// Example: rows TL 100, € 50, TL 20 give order [TL, €] and two lines, TL 120 and € 50; if all
// three were TL, one line of 170 with no code would result.
ReportTotals ReportTotals::of(const QList<ReportRow> &rows)
{
    ReportTotals t;
    t.count = int(rows.size());
    struct Sum
    {
        MoneyTotal total;
        bool unrepresentable = false;   // a row's own amount is beyond 64 bits
    };
    QMap<QString, Sum> byCurrency;
    QStringList order;
    for (const ReportRow &row : rows) {
        // Trimming makes "TL " and "TL" one group.
        const QString code = row.currency.trimmed();
        // order keeps each code once, in first-seen order, before sorting.
        if (!byCurrency.contains(code))
            order << code;
        Sum &sum = byCurrency[code];
        // A row whose amount could not be held is not skipped: it marks its whole currency line as
        // too large.
        if (row.amount)
            sum.total.add(*row.amount);
        else
            sum.unrepresentable = true;
    }
    const auto lineOf = [](const QString &code, const Sum &sum) {
        return Line{code, sum.total.value(), sum.total.overflowed() || sum.unrepresentable};
    };
    // Zero rows still give one default line (no code, default Money, not too large), so texts()
    // always returns at least one entry and the summary always has a total row.
    if (byCurrency.size() <= 1) {
        // With a single currency the code is dropped, so the total prints without it.
        t.lines << (byCurrency.isEmpty() ? Line{} : lineOf(QString(), byCurrency.first()));
        return t;
    }
    std::stable_sort(order.begin(), order.end(), [](const QString &a, const QString &b) {
        const int ra = currencyRank(a), rb = currencyRank(b);
        // Codes of equal rank, such as two unknown codes, fall back to plain string order.
        return ra != rb ? ra < rb : a < b;
    });
    for (const QString &code : order)
        t.lines << lineOf(code, byCurrency.value(code));
    return t;
}

QStringList ReportTotals::texts() const
{
    QStringList out;
    for (const Line &line : lines) {
        // A too-large line shows the fixed message instead of its meaningless sum.
        const QString amount = line.tooLarge ? MoneyText::totalTooLarge() : line.total.format();
        out << (line.currency.isEmpty() ? amount : amount + QLatin1Char(' ') + line.currency);
    }
    return out;
}

bool ReportTotals::tooLarge() const
{
    // True when at least one currency line overflowed or held an unrepresentable row.
    return std::any_of(lines.cbegin(), lines.cend(), [](const Line &line) { return line.tooLarge; });
}

QString ReportTotals::tooLargeMessage()
{
    // The leading line break puts the message on its own line when it is joined after other text.
    return QStringLiteral("\r\n") + MoneyText::totalTooLarge() + QStringLiteral(" Rapor hazırlanmadı.");
}

// ---- builder ----------------------------------------------------------------------------------

namespace {
// Used only for detail cells, horizontally; header and summary texts sit flush in their boxes.
constexpr double TextPadding = 0.6;   // mm between a rectangle's edge and its text

// clip defaults to true; only the report date and page number opt out.
ReportItem text(const QRectF &rect, const QString &s, double pt, bool bold, int alignment,
                const QString &family, bool clip = true)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Text;
    i.rect = rect;
    i.text = s;
    i.pointSize = pt;
    i.bold = bold;
    i.alignment = alignment;
    i.clip = clip;
    i.fontFamily = family;
    return i;
}

ReportItem rect(const QRectF &r)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Rect;
    i.rect = r;
    return i;
}

// A line is stored as a zero-height rectangle from x1 to x2 at height y.
ReportItem line(double x1, double x2, double y)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Line;
    i.rect = QRectF(x1, y, x2 - x1, 0);
    return i;
}
} // namespace

// m_layout is held by reference, so the layout must outlive the builder. The constructor opens the
// first page so that step always has a current page and a valid m_y.
ReportBuilder::ReportBuilder(const ReportLayout &layout, QString title, ReportData data, QDate reportDate)
    : m_layout(layout), m_title(std::move(title)), m_data(std::move(data)), m_date(reportDate)
{
    m_doc.reportTitle = layout.reportTitle;
    m_doc.orientation = layout.orientation;
    startPage();
}

// Lowest y, in mm, that a band may reach on the page.
double ReportBuilder::bottom() const
{
    return m_layout.pageHeight() - m_layout.marginBottom;
}

// Example: 250 of 1000 rows done gives 25. The product is formed in 64 bits so large row counts do
// not overflow, and 100 comes only once the summary is also placed.
int ReportBuilder::percent() const
{
    if (m_finished)
        return 100;
    if (m_data.rows.isEmpty())
        return 0;
    return int(qint64(m_next) * 100 / m_data.rows.size());
}

// Each page gets the date at the left, the title centred in a 120 mm box over the printable width,
// the page number at the right, and a box with a caption for each column header.
void ReportBuilder::startPage()
{
    const ReportLayout &l = m_layout;
    m_doc.pages.append(ReportPage());
    ReportPage &page = m_doc.pages.last();
    const double x0 = l.marginLeft;
    const double y0 = l.marginTop;
    const double w = l.printableWidth();
    const QString &f = l.fontFamily;

    page.items << text(QRectF(x0, y0, 45, 4.5), QStringLiteral("Rapor Tarihi :") + m_date.toString(Product::DateFormat),
                       8, false, Qt::AlignLeft | Qt::AlignVCenter, f, false);
    page.items << text(QRectF(x0 + w / 2 - 60, y0, 120, 6), m_title, 11, true,
                       Qt::AlignHCenter | Qt::AlignVCenter, f);
    page.items << text(QRectF(x0 + w - 40, y0, 40, 4.5),
                       QStringLiteral("Sayfa No:") + QString::number(m_doc.pages.size()), 9, false,
                       Qt::AlignRight | Qt::AlignVCenter, f, false);

    const double top = y0 + l.columnHeaderTop;
    for (const ReportColumn &c : l.columns) {
        const QRectF box(x0 + c.left, top, c.width, l.columnHeaderHeight);
        page.items << rect(box);
        page.items << text(box, c.caption, c.captionPt, true, Qt::AlignHCenter | Qt::AlignVCenter, f);
    }
    // Detail rows start at headerHeight below the top margin, independent of where the column
    // headers end.
    m_y = y0 + l.headerHeight;
}

bool ReportBuilder::step(int rows)
{
    if (m_finished)
        return true;
    const ReportLayout &l = m_layout;
    const double x0 = l.marginLeft;
    // At least one row is placed per call even when rows is zero or negative, and never past the
    // end. Example: m_next 900, 1200 rows, step(1000) gives end 1200.
    const int end = int(std::min<qsizetype>(m_data.rows.size(), qsizetype(m_next) + std::max(rows, 1)));
    for (; m_next < end; ++m_next) {
        // A page break happens only before a row that would cross the bottom. The small tolerance
        // keeps a row that exactly fits from being pushed to the next page by rounding.
        if (m_y + l.detailHeight > bottom() + 1e-9)
            startPage();
        ReportPage &page = m_doc.pages.last();
        const ReportRow &row = m_data.rows.at(m_next);
        // The cell box is centred vertically within its band.
        const double top = m_y + (l.detailHeight - l.detailBoxHeight) / 2;
        for (int c = 0; c < l.columns.size(); ++c) {
            const ReportColumn &col = l.columns.at(c);
            const QRectF box(x0 + col.left, top, col.width, l.detailBoxHeight);
            page.items << rect(box);
            const QRectF inner = box.adjusted(TextPadding, 0, -TextPadding, 0);
            // A row with fewer texts than columns shows empty cells for the rest.
            const QString s = c < row.texts.size() ? row.texts.at(c) : QString();
            page.items << text(inner, s, l.basePt, false,
                               (col.amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                               l.fontFamily, !col.growsBeyondBox);
        }
        m_y += l.detailHeight;
    }
    // With no rows, the first step places the summary straight away.
    if (m_next >= m_data.rows.size()) {
        addSummary();
        m_finished = true;
    }
    return m_finished;
}

void ReportBuilder::addSummary()
{
    const ReportLayout &l = m_layout;
    const ReportTotals totals = ReportTotals::of(m_data.rows);
    const QStringList amounts = totals.texts();
    // The whole summary, one summaryHeight per total line, moves to a new page if it does not fit;
    // it is never split across pages.
    const double height = l.summaryHeight * amounts.size();
    if (m_y + height > bottom() + 1e-9)
        startPage();
    ReportPage &page = m_doc.pages.last();
    const double x0 = l.marginLeft;
    const QString &f = l.fontFamily;
    const double y = m_y;

    if (l.summaryTopLine)
        page.items << line(x0, x0 + l.printableWidth(), y);
    const double textTop = y + (l.summaryHeight - l.detailBoxHeight) / 2;
    // The caption and the record count sit on the first total line; further currency lines stack
    // below it.
    page.items << text(QRectF(x0 + l.totalCaptionBox.left, textTop, l.totalCaptionBox.width, l.detailBoxHeight),
                       l.totalCaption, 9, true, Qt::AlignLeft | Qt::AlignVCenter, f);
    const ReportColumn *amount = l.amountColumn();
    for (int i = 0; i < amounts.size(); ++i) {
        const double t = textTop + i * l.summaryHeight;
        // The frame is drawn only when the layout asks for it and has an amount column.
        if (l.totalInRectangle && amount)
            page.items << rect(QRectF(x0 + amount->left, t, amount->width, l.detailBoxHeight));
        page.items << text(QRectF(x0 + l.totalBox.left, t, l.totalBox.width, l.detailBoxHeight),
                           amounts.at(i), l.basePt, false, Qt::AlignRight | Qt::AlignVCenter, f);
    }
    page.items << text(QRectF(x0 + l.countBox.left, textTop, l.countBox.width, l.detailBoxHeight),
                       QStringLiteral("Listelenen Kayıt Sayısı :") + QString::number(totals.count), 8, false,
                       (l.countRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, f);
    m_y += height;
}

ReportDocument ReportBuilder::build(const ReportLayout &layout, const QString &title,
                                    const ReportData &data, const QDate &reportDate)
{
    ReportBuilder b(layout, title, data, reportDate);
    // Runs 1000-row steps until the summary is placed.
    while (!b.step(1000)) {
    }
    return b.document();
}

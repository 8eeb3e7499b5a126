/*
 * Draws the table as a landscape A4 PDF through the target file's device, in two passes. The first
 * pass measures column widths from the header and up to the first 500 rows, and scales them to
 * fill the page width. It then lays out every row's wrapped height to decide where each page
 * breaks, so the page count is known before anything is drawn. The second pass draws each page in
 * turn: the title on the first page only, the header row repeated on every page, that page's rows,
 * and a right-aligned page-number footer. PdfTable holds the shared widths and padding, so
 * measuring and drawing wrap text the same way.
 */
#include "export/export_writer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Export {

namespace {

// Column widths: the widest header or value (from the first rows), scaled to the page.
QVector<qreal> columnWidths(const TableSource &t, const QList<Column> &cols, const ExportOptions &o,
                            const QFontMetricsF &fm, const QFontMetricsF &fmBold, qreal pageWidth,
                            qreal pad)
{
    const int rows = t.rowCount();
    QVector<qreal> w(cols.size(), 0);
    for (int c = 0; c < cols.size(); ++c) {
        w[c] = fmBold.horizontalAdvance(headerText(cols.at(c)));
        // Only the first 500 rows are measured, so a long value further down wraps inside its cell
        // rather than widening the column.
        for (int r = 0; r < qMin(rows, 500); ++r)
            for (const QString &l : Values::displayText(t.value(r, c), cols.at(c), o).split(QLatin1Char('\n')))
                w[c] = qMax(w[c], fm.horizontalAdvance(l));
        // A column is capped at a third of the page before padding, so one long text cannot crowd
        // out the others. For example, on a 3000-dot page a 1400-dot value counts as 1000 plus
        // twice the padding.
        w[c] = qMin(w[c], pageWidth / 3) + 2 * pad;
    }
    qreal sum = 0;
    for (qreal v : w)
        sum += v;
    // The widths are scaled to sum exactly to the page width, which stretches narrow tables and
    // shrinks wide ones. For example, 600 and 900 on a 3000-dot page become 1200 and 1800. With no
    // columns the sum is zero and nothing is divided.
    if (sum > 0)
        for (qreal &v : w)
            v *= pageWidth / sum;
    return w;
}

// The table as laid out on the page: the text of its cells, their heights and their drawing.
struct PdfTable
{
    const TableSource &source;
    const ExportOptions &options;
    const QList<Column> &cols;
    QVector<qreal> w;
    qreal pad;

    // Numeric columns align right and the others left; all wrap at words and start at the top. The
    // same flags serve measuring and drawing, so a measured height matches what is drawn.
    int cellFlags(int c) const
    {
        return int(Qt::TextWordWrap | Qt::AlignTop
                   | (Values::isNumeric(cols.at(c).type) ? Qt::AlignRight : Qt::AlignLeft));
    }

    qreal rowHeight(const QStringList &cells, const QFontMetricsF &m) const
    {
        // Starting from one line's height keeps a row of empty cells from collapsing to nothing
        // but padding.
        qreal h = m.height();
        // Each cell is measured in a box as wide as its column less the padding and practically
        // unbounded in height, so the bounding rectangle gives its wrapped height.
        for (int c = 0; c < cells.size(); ++c)
            h = qMax(h, m.boundingRect(QRectF(0, 0, w[c] - 2 * pad, 1e6), cellFlags(c), cells.at(c)).height());
        return h + 2 * pad;
    }

    QStringList rowCells(int r) const
    {
        QStringList cells;
        for (int c = 0; c < cols.size(); ++c) {
            QString s = Values::displayText(source.value(r, c), cols.at(c), options);
            // Windows line ends become a single newline, so each break counts as one line both
            // when measured and when drawn.
            s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            cells << s;
        }
        return cells;
    }

    void drawRow(QPainter &p, const QStringList &cells, qreal top, qreal h, bool head,
                 const QFont &font, const QFont &bold) const
    {
        qreal x = 0;
        p.setFont(head ? bold : font);
        for (int c = 0; c < cells.size(); ++c) {
            const QRectF box(x, top, w[c], h);
            if (head)
                p.fillRect(box, QColor(217, 214, 198));
            p.drawRect(box);
            // The text is inset by the padding on every side, the same inner width rowHeight
            // measured with.
            p.drawText(box.adjusted(pad, pad, -pad, -pad), cellFlags(c), cells.at(c));
            x += w[c];
        }
    }
};

// The height of every row and the first row of every page, so that the footer can say "of N".
struct PageBreaks
{
    QVector<qreal> heights;
    // pageStart begins with row 0, so there is always a first page, even with no rows, and the
    // page count is simply its size.
    QVector<int> pageStart{0};
};

PageBreaks breakIntoPages(const PdfTable &table, int rows, const QFontMetricsF &fm, qreal pageHeight,
                          qreal footerH, qreal headerH, qreal titleH)
{
    PageBreaks breaks;
    breaks.heights.resize(rows);
    qreal y = titleH + headerH;
    for (int r = 0; r < rows; ++r) {
        // A row is capped at the space left below a repeated header, so a row taller than a page
        // is clipped rather than pushing onto page after page.
        breaks.heights[r] = qMin(table.rowHeight(table.rowCells(r), fm), pageHeight - footerH - headerH);
        // A row that would reach into the footer starts a new page, unless it is already its
        // page's first row, which keeps the loop moving. For example, with page 2000, footer 50,
        // header 100 and no title, three 600-dot rows reach 1900; the fourth would end at 2500 >
        // 1950, so it opens page two at y = 100.
        if (y + breaks.heights[r] > pageHeight - footerH && r > breaks.pageStart.last()) {
            breaks.pageStart << r;
            // Later pages start below the header only, since the title is drawn on the first page
            // alone.
            y = headerH;
        }
        y += breaks.heights[r];
    }
    return breaks;
}

} // namespace

void PdfWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                      const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();

    // Through the file's device: QPdfWriter ignores a refused write of its own file.
    QPdfWriter pdf(file.device());
    // At 300 dots per inch every size below (font metrics, page rectangle, padding) is in device
    // dots.
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Vorlen"));
    pdf.setTitle(o.title);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 12), QPageLayout::Millimeter));
    QPainter p;
    // A painter that cannot start on the device is reported as a write error for the target path.
    if (!p.begin(&pdf))
        throw FileWriteError(file.targetPath(), 0, QStringLiteral("PDF belgesi başlatılamadı."));

    // DejaVu Sans carries every Turkish letter and the lira sign.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    QFont bold = font;
    bold.setBold(true);
    QFont titleFont = font;
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    p.setFont(font);
    // The metrics are bound to the PDF device, so measured widths and heights are in the same dots
    // as the page.
    const QFontMetricsF fm(font, &pdf);
    const QFontMetricsF fmBold(bold, &pdf);
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    // Padding and footer height follow the body font: a quarter of a line, and one and a half
    // lines.
    const qreal pad = fm.height() * 0.25;
    const qreal footerH = fm.height() * 1.5;

    const PdfTable table{t, o, cols, columnWidths(t, cols, o, fm, fmBold, page.width(), pad), pad};
    QStringList header;
    for (const Column &c : cols)
        header << headerText(c);
    // Without a header row the header takes no height, both in page breaking and in drawing.
    const qreal headerH = o.headerRow ? table.rowHeight(header, fmBold) : 0;
    // The title band is 1.6 title-font lines tall and is reserved on the first page only.
    const qreal titleH = o.title.isEmpty() ? 0 : QFontMetricsF(titleFont, &pdf).height() * 1.6;

    const PageBreaks breaks = breakIntoPages(table, rows, fm, page.height(), footerH, headerH, titleH);
    // The page count has to be known up front, because every footer shows it.
    const int pages = int(breaks.pageStart.size());

    ProgressTicker tick(progress, rows);
    p.setPen(QPen(Qt::black, 0.5));
    for (int pg = 0; pg < pages; ++pg) {
        // The first page already exists; each later one is added before anything is drawn on it.
        if (pg)
            pdf.newPage();
        // A failure the file has recorded stops the export with that error, checked once per page
        // rather than drawing on.
        if (file.hasFailed())
            throw file.failure();
        qreal top = 0;
        if (pg == 0 && titleH > 0) {
            p.setFont(titleFont);
            p.drawText(QRectF(0, 0, page.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter, o.title);
            top = titleH;
        }
        if (o.headerRow) {
            table.drawRow(p, header, top, headerH, true, font, bold);
            top += headerH;
        }
        // A page's rows run up to the next page's first row; the last page runs to the end.
        const int end = pg + 1 < pages ? breaks.pageStart[pg + 1] : rows;
        for (int r = breaks.pageStart[pg]; r < end; ++r) {
            table.drawRow(p, table.rowCells(r), top, breaks.heights[r], false, font, bold);
            top += breaks.heights[r];
            tick.row(r + 1);
        }
        p.setFont(font);
        // The footer shows this page's number and the total taken from the breaks computed
        // beforehand.
        p.drawText(QRectF(0, page.height() - footerH, page.width(), footerH),
                   Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Sayfa %1 / %2").arg(pg + 1).arg(pages));
    }
    // Ending the painter finishes the document. A failure recorded by the file takes precedence
    // over the generic message.
    if (!p.end() || file.hasFailed())
        throw file.hasFailed() ? file.failure()
                               : FileWriteError(file.targetPath(), 0, QStringLiteral("PDF belgesi tamamlanamadı."));
}

} // namespace Export

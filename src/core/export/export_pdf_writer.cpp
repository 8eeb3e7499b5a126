#include "export/export_writer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Export {

void PdfWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                      const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();

    // Through the file's device: QPdfWriter ignores a refused write of its own file.
    QPdfWriter pdf(file.device());
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Vorlen"));
    pdf.setTitle(o.title);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 12), QPageLayout::Millimeter));
    QPainter p;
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
    const QFontMetricsF fm(font, &pdf);
    const QFontMetricsF fmBold(bold, &pdf);
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    const qreal pad = fm.height() * 0.25;
    const qreal footerH = fm.height() * 1.5;

    // Column widths: the widest header or value (from the first rows), scaled to the page.
    QVector<qreal> w(cols.size(), 0);
    for (int c = 0; c < cols.size(); ++c) {
        w[c] = fmBold.horizontalAdvance(cols.at(c).label.isEmpty() ? cols.at(c).name : cols.at(c).label);
        for (int r = 0; r < qMin(rows, 500); ++r)
            for (const QString &l : Values::displayText(t.value(r, c), cols.at(c), o).split(QLatin1Char('\n')))
                w[c] = qMax(w[c], fm.horizontalAdvance(l));
        w[c] = qMin(w[c], page.width() / 3) + 2 * pad;
    }
    qreal sum = 0;
    for (qreal v : w)
        sum += v;
    if (sum > 0)
        for (qreal &v : w)
            v *= page.width() / sum;

    const auto cellFlags = [&](int c) {
        return int(Qt::TextWordWrap | Qt::AlignTop
                   | (Values::isNumeric(cols.at(c).type) ? Qt::AlignRight : Qt::AlignLeft));
    };
    const auto rowHeight = [&](const QStringList &cells, const QFontMetricsF &m) {
        qreal h = m.height();
        for (int c = 0; c < cells.size(); ++c)
            h = qMax(h, m.boundingRect(QRectF(0, 0, w[c] - 2 * pad, 1e6), cellFlags(c), cells.at(c)).height());
        return h + 2 * pad;
    };
    const auto rowCells = [&](int r) {
        QStringList cells;
        for (int c = 0; c < cols.size(); ++c) {
            QString s = Values::displayText(t.value(r, c), cols.at(c), o);
            s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            cells << s;
        }
        return cells;
    };
    QStringList header;
    for (const Column &c : cols)
        header << (c.label.isEmpty() ? c.name : c.label);
    const qreal headerH = o.headerRow ? rowHeight(header, fmBold) : 0;
    const qreal titleH = o.title.isEmpty() ? 0 : QFontMetricsF(titleFont, &pdf).height() * 1.6;

    // First pass: the page of every row, so that the footer can say "of N".
    QVector<qreal> heights(rows);
    QVector<int> pageStart{0};
    qreal y = titleH + headerH;
    for (int r = 0; r < rows; ++r) {
        heights[r] = qMin(rowHeight(rowCells(r), fm), page.height() - footerH - headerH);
        if (y + heights[r] > page.height() - footerH && r > pageStart.last()) {
            pageStart << r;
            y = headerH;
        }
        y += heights[r];
    }
    const int pages = int(pageStart.size());

    const auto drawRow = [&](const QStringList &cells, qreal top, qreal h, bool head) {
        qreal x = 0;
        p.setFont(head ? bold : font);
        for (int c = 0; c < cells.size(); ++c) {
            const QRectF box(x, top, w[c], h);
            if (head)
                p.fillRect(box, QColor(217, 214, 198));
            p.drawRect(box);
            p.drawText(box.adjusted(pad, pad, -pad, -pad), cellFlags(c), cells.at(c));
            x += w[c];
        }
    };
    ProgressTicker tick(progress, rows);
    p.setPen(QPen(Qt::black, 0.5));
    for (int pg = 0; pg < pages; ++pg) {
        if (pg)
            pdf.newPage();
        if (file.hasFailed())
            throw file.failure();
        qreal top = 0;
        if (pg == 0 && titleH > 0) {
            p.setFont(titleFont);
            p.drawText(QRectF(0, 0, page.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter, o.title);
            top = titleH;
        }
        if (o.headerRow) {
            drawRow(header, top, headerH, true);
            top += headerH;
        }
        const int end = pg + 1 < pages ? pageStart[pg + 1] : rows;
        for (int r = pageStart[pg]; r < end; ++r) {
            drawRow(rowCells(r), top, heights[r], false);
            top += heights[r];
            tick.row(r + 1);
        }
        p.setFont(font);
        p.drawText(QRectF(0, page.height() - footerH, page.width(), footerH),
                   Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Sayfa %1 / %2").arg(pg + 1).arg(pages));
    }
    if (!p.end() || file.hasFailed())
        throw file.hasFailed() ? file.failure()
                               : FileWriteError(file.targetPath(), 0, QStringLiteral("PDF belgesi tamamlanamadı."));
}

} // namespace Export

#include "reports/report_renderer.h"

#include "config/atomic_file.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ReportRenderer {

QPageLayout pageLayout(const ReportDocument &doc)
{
    return QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QFont itemFont(const ReportItem &item)
{
    QFont font(item.fontFamily.isEmpty() ? QStringLiteral("Arial") : item.fontFamily);
    // Liberation Sans has Arial's metrics; DejaVu supplies the lira sign it lacks.
    font.setFamilies({font.family(), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(item.pointSize);
    font.setBold(item.bold);
    return font;
}

void paintPage(QPainter &painter, const ReportPage &page)
{
    const QPaintDevice *device = painter.device();
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    auto map = [&](const QRectF &r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };

    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.2 * sx));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const ReportItem &item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case ReportItem::Kind::Rect:
            painter.drawRect(r);
            break;
        case ReportItem::Kind::Line:
            painter.drawLine(r.topLeft(), r.topRight());
            break;
        case ReportItem::Kind::Text:
            painter.setFont(itemFont(item));
            if (item.clip) {
                painter.save();
                painter.setClipRect(r, Qt::IntersectClip);
                painter.drawText(r, item.alignment | Qt::TextSingleLine, item.text);
                painter.restore();
            } else {
                painter.drawText(r, item.alignment | Qt::TextSingleLine | Qt::TextDontClip, item.text);
            }
            break;
        }
    }
    painter.restore();
}

QImage renderPage(const ReportDocument &doc, int pageIndex, int dpi)
{
    const QSizeF mm = pageLayout(doc).fullRect(QPageLayout::Millimeter).size();
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    if (pageIndex >= 0 && pageIndex < doc.pages.size()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPage(painter, doc.pages.at(pageIndex));
    }
    return image;
}

bool writePdf(const ReportDocument &doc, const QString &path, QString *cause)
{
    try {
        AtomicFile file(path);
        {
            // Through the file's device: QPdfWriter ignores a refused write of its own file.
            QPdfWriter writer(file.device());
            writer.setResolution(600);
            writer.setTitle(doc.reportTitle);
            writer.setCreator(QStringLiteral("Vorlen"));
            writer.setPageLayout(pageLayout(doc));
            QPainter painter;
            if (!painter.begin(&writer))
                throw FileWriteError(path, 0, QStringLiteral("PDF belgesi başlatılamadı."));
            for (int i = 0; i < doc.pages.size() && !file.hasFailed(); ++i) {
                if (i > 0)
                    writer.newPage();
                paintPage(painter, doc.pages.at(i));
            }
            if (!painter.end() && !file.hasFailed())
                throw FileWriteError(path, 0, QStringLiteral("PDF belgesi tamamlanamadı."));
        }
        file.commit();
        return true;
    } catch (const FileWriteError &e) {
        if (cause)
            *cause = e.cause();
        return false;
    }
}

bool paintPages(const ReportDocument &doc, QPagedPaintDevice &printer, int from, int to)
{
    printer.setPageOrientation(doc.orientation);
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? std::min<int>(to, doc.pages.size()) : int(doc.pages.size());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = first; p <= last; ++p) {
        if (p > first)
            printer.newPage();
        paintPage(painter, doc.pages.at(p - 1));
    }
    return painter.end();
}

} // namespace ReportRenderer

#include "reports/report_renderer.h"

#include "config/atomic_file.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <vector>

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

namespace {

// Texts that lay out the same as drawText gives them with single-line alignment: no spaces at
// either end (alignment counts them differently) and no line or tab characters. Anything else
// goes through drawText itself.
bool isPlain(const QString &text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// What one painting run needs again and again: a report paints a handful of fonts over thousands
// of cells, so each font is built once. Each text is laid out once, placed in its box as drawText
// would place it, and cut at the box's edges only when it is wider than the box: the many texts
// that fit are drawn unclipped, which is cheaper to paint and much smaller in a PDF.
class PagePainter
{
public:
    explicit PagePainter(const QPaintDevice *device) : m_device(device) {}

    void paint(QPainter &painter, const ReportPage &page);

private:
    struct Font
    {
        QString family;
        double pointSize;
        bool bold;
        QFont font;               // as the painter uses it on the device
        QFontMetricsF metrics;
    };

    Font &fontOf(const ReportItem &item);
    void drawText(QPainter &painter, const Font &font, const ReportItem &item, const QRectF &box);

    const QPaintDevice *m_device;
    std::vector<std::unique_ptr<Font>> m_fonts;
    QTextOption m_option;
};

PagePainter::Font &PagePainter::fontOf(const ReportItem &item)
{
    for (const auto &f : m_fonts)
        if (f->pointSize == item.pointSize && f->bold == item.bold && f->family == item.fontFamily)
            return *f;
    const QFont font(itemFont(item), m_device);
    m_fonts.push_back(std::unique_ptr<Font>(
        new Font{item.fontFamily, item.pointSize, item.bold, font, QFontMetricsF(font, m_device)}));
    return *m_fonts.back();
}

void PagePainter::drawText(QPainter &painter, const Font &font, const ReportItem &item, const QRectF &box)
{
    const int flags = item.alignment | Qt::TextSingleLine;
    if (!isPlain(item.text)) {
        const bool fits = font.metrics.height() <= box.height()
                          && font.metrics.horizontalAdvance(item.text) <= box.width();
        if (item.clip && !fits) {
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            painter.drawText(box, flags, item.text);
            painter.restore();
        } else {
            painter.drawText(box, flags | Qt::TextDontClip, item.text);
        }
        return;
    }

    QTextLayout layout(item.text, font.font);
    layout.setTextOption(m_option);
    // Keeps the glyphs of the layout for drawing it; otherwise drawing shapes the text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();

    qreal x = box.x();
    if (item.alignment & Qt::AlignRight)
        x += box.width() - width;
    else if (item.alignment & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    qreal y = box.y();
    if (item.alignment & Qt::AlignBottom)
        y += box.height() - height;
    else if (item.alignment & Qt::AlignVCenter)
        y += (box.height() - height) / 2;

    const bool clip = item.clip && (width > box.width() || height > box.height());
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(x, y));
    if (clip)
        painter.restore();
}

void PagePainter::paint(QPainter &painter, const ReportPage &page)
{
    m_option.setFlags(QTextOption::IncludeTrailingSpaces);
    const double sx = m_device->logicalDpiX() / 25.4;
    const double sy = m_device->logicalDpiY() / 25.4;
    auto map = [&](const QRectF &r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };

    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.2 * sx));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const Font *current = nullptr;
    for (const ReportItem &item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case ReportItem::Kind::Rect:
            painter.drawRect(r);
            break;
        case ReportItem::Kind::Line:
            painter.drawLine(r.topLeft(), r.topRight());
            break;
        case ReportItem::Kind::Text: {
            const Font &font = fontOf(item);
            if (&font != current) {
                painter.setFont(font.font);
                current = &font;
            }
            drawText(painter, font, item, r);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace

void paintPage(QPainter &painter, const ReportPage &page)
{
    PagePainter(painter.device()).paint(painter, page);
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
        PagePainter(&image).paint(painter, doc.pages.at(pageIndex));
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
            PagePainter pages(&writer);
            for (int i = 0; i < doc.pages.size() && !file.hasFailed(); ++i) {
                if (i > 0)
                    writer.newPage();
                pages.paint(painter, doc.pages.at(i));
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
    PagePainter pages(&printer);
    for (int p = first; p <= last; ++p) {
        if (p > first)
            printer.newPage();
        pages.paint(painter, doc.pages.at(p - 1));
    }
    return painter.end();
}

} // namespace ReportRenderer

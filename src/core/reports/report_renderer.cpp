#include "reports/report_renderer.h"

#include "config/atomic_file.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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

// The font already made for the item's family, size and weight, or null. Laying out and painting
// each keep their own fonts (one for a probe image, one for the device), found the same way.
template <class Font>
Font *fontFor(const std::vector<std::unique_ptr<Font>> &fonts, const ReportItem &item)
{
    for (const auto &f : fonts)
        if (f->pointSize == item.pointSize && f->bold == item.bold && f->family == item.fontFamily)
            return f.get();
    return nullptr;
}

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

// A page's millimetres on a device of dpiX × dpiY dots per inch.
struct DeviceScale
{
    double sx;
    double sy;
    DeviceScale(int dpiX, int dpiY) : sx(dpiX / 25.4), sy(dpiY / 25.4) {}
    QRectF map(const QRectF &r) const { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); }
};

// The measures of a single line of text that drawText places it by.
struct LineMetrics
{
    qreal advance = 0;            // aligned by
    qreal naturalWidth = 0;       // judged by for fitting: counts the last glyph's overhang
    qreal height = 0;             // ascent and descent, no leading

    explicit LineMetrics(const QTextLine &line)
        : advance(line.horizontalAdvance()), naturalWidth(line.naturalTextWidth()),
          height(line.ascent() + line.descent())
    {
    }
    LineMetrics() = default;

    // Where drawText puts the line in its box.
    QPointF origin(const QRectF &box, int alignment) const
    {
        qreal x = box.x();
        if (alignment & Qt::AlignRight)
            x += box.width() - advance;
        else if (alignment & Qt::AlignHCenter)
            x += (box.width() - advance) / 2;
        qreal y = box.y();
        if (alignment & Qt::AlignBottom)
            y += box.height() - height;
        else if (alignment & Qt::AlignVCenter)
            y += (box.height() - height) / 2;
        return QPointF(x, y);
    }

    // Wider or taller than its box, so that drawText would cut it.
    bool overflows(const QRectF &box) const { return naturalWidth > box.width() || height > box.height(); }
};

// A plain text laid out as the single line drawText makes of it, its glyphs kept for drawing.
void layOutLine(QTextLayout &layout, const QTextOption &option)
{
    layout.setTextOption(option);
    // Keeps the glyphs shaped for the line; drawing or reading them otherwise shapes it again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

// How many shaped texts a font keeps before it starts over.
constexpr qsizetype ShapedTextsKept = 20000;

// One text of a page laid out in its font and placed in its box as drawText places a single
// line: what painting it needs, found without a painter.
struct PlacedText
{
    bool laidOut = false;         // false: left to the painting thread
    bool clip = false;            // wider or taller than its box, and cut at the box's edges
    QPointF origin;
    QList<quint32> glyphs;        // of the font's first family
    QList<QPointF> positions;     // from the origin
};

// One entry per item of the page, in its order; only text items are ever laid out.
using PlacedPage = std::vector<PlacedText>;

// Lays out the texts of pages for a device resolution. Fonts belong to the thread that made
// them, so every thread that lays out has a layouter of its own; what it hands out is plain
// glyph numbers and positions, which any thread can paint.
class TextLayouter
{
public:
    TextLayouter(int dpiX, int dpiY) : m_scale(dpiX, dpiY), m_probe(1, 1, QImage::Format_RGB32)
    {
        m_probe.setDotsPerMeterX(qRound(dpiX / 0.0254));
        m_probe.setDotsPerMeterY(qRound(dpiY / 0.0254));
        m_option.setFlags(QTextOption::IncludeTrailingSpaces);
    }

    PlacedPage place(const ReportPage &page);

private:
    // A text laid out in one font: its glyphs when they all come from the font's first family
    // and run left to right.
    struct Shaped
    {
        bool usable = false;
        LineMetrics metrics;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    struct Font
    {
        QString family;
        double pointSize;
        bool bold;
        QFont font;               // at the device's resolution
        QRawFont first;           // its first family, the one nearly every glyph comes from
        // Statuses, currencies, names and dates recur down the pages: each is shaped once.
        QHash<QString, Shaped> shaped;
    };

    Font &fontOf(const ReportItem &item);
    const Shaped &shape(Font &font, const QString &text);
    void place(const ReportItem &item, PlacedText &out);

    DeviceScale m_scale;
    QImage m_probe;               // stands for the device when fonts are resolved
    QTextOption m_option;
    std::vector<std::unique_ptr<Font>> m_fonts;
};

TextLayouter::Font &TextLayouter::fontOf(const ReportItem &item)
{
    if (Font *known = fontFor(m_fonts, item))
        return *known;
    const QFont font(itemFont(item), &m_probe);
    m_fonts.push_back(std::unique_ptr<Font>(
        new Font{item.fontFamily, item.pointSize, item.bold, font, QRawFont::fromFont(font), {}}));
    return *m_fonts.back();
}

PlacedPage TextLayouter::place(const ReportPage &page)
{
    PlacedPage placed(size_t(page.items.size()));
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const ReportItem &item = page.items.at(i);
        if (item.kind == ReportItem::Kind::Text && isPlain(item.text))
            place(item, placed[size_t(i)]);
    }
    return placed;
}

const TextLayouter::Shaped &TextLayouter::shape(Font &font, const QString &text)
{
    const auto found = font.shaped.constFind(text);
    if (found != font.shaped.constEnd())
        return *found;
    // Texts met once (amounts, cheque numbers) would only grow the table.
    if (font.shaped.size() >= ShapedTextsKept)
        font.shaped.clear();

    Shaped shaped;
    QTextLayout layout(text, font.font);
    layOutLine(layout, m_option);
    const QTextLine line = layout.lineAt(0);
    const QList<QGlyphRun> runs = line.glyphRuns();
    // A glyph from a fallback family (the lira sign), or text set right to left, is left to the
    // painting thread.
    if (runs.size() == 1 && runs.first().flags() == QGlyphRun::GlyphRunFlags()
        && runs.first().rawFont().familyName() == font.first.familyName()
        && runs.first().rawFont().styleName() == font.first.styleName()) {
        shaped.usable = true;
        shaped.metrics = LineMetrics(line);
        shaped.glyphs = runs.first().glyphIndexes();
        shaped.positions = runs.first().positions();
    }
    return *font.shaped.insert(text, shaped);
}

void TextLayouter::place(const ReportItem &item, PlacedText &out)
{
    const Shaped &shaped = shape(fontOf(item), item.text);
    if (!shaped.usable)
        return;
    const QRectF box = m_scale.map(item.rect);
    out.laidOut = true;
    out.clip = item.clip && shaped.metrics.overflows(box);
    out.origin = shaped.metrics.origin(box, item.alignment);
    out.glyphs = shaped.glyphs;
    out.positions = shaped.positions;
}

// Paints pages: rectangles and lines as they are, and each text as drawText would paint it in its
// box, but laid out only once, and cut at the box's edges only when it does not fit (texts that
// fit are drawn unclipped, which is cheaper to paint and much smaller in a PDF). A text placed
// ahead by a TextLayouter is painted from its glyphs. Each font is built once for the whole run.
//
// Glyphs painted from numbers give the same PDF as drawText but may differ from it by a shade
// of antialiasing on images, so page images are painted without placing ahead.
class PagePainter
{
public:
    explicit PagePainter(const QPaintDevice *device)
        : m_device(device), m_scale(device->logicalDpiX(), device->logicalDpiY())
    {
        m_option.setFlags(QTextOption::IncludeTrailingSpaces);
    }

    // `placed` is empty or has an entry for every item of the page.
    void paint(QPainter &painter, const ReportPage &page, const PlacedPage &placed = {});

private:
    struct Font
    {
        QString family;
        double pointSize;
        bool bold;
        QFont font;               // as the painter uses it on the device
        QFontMetricsF metrics;
        QRawFont first;
    };

    Font &fontOf(const ReportItem &item);
    void drawText(QPainter &painter, const Font &font, const ReportItem &item, const QRectF &box);

    const QPaintDevice *m_device;
    DeviceScale m_scale;
    QTextOption m_option;
    std::vector<std::unique_ptr<Font>> m_fonts;
};

PagePainter::Font &PagePainter::fontOf(const ReportItem &item)
{
    if (Font *known = fontFor(m_fonts, item))
        return *known;
    const QFont font(itemFont(item), m_device);
    m_fonts.push_back(std::unique_ptr<Font>(new Font{item.fontFamily, item.pointSize, item.bold, font,
                                                     QFontMetricsF(font, m_device), QRawFont::fromFont(font)}));
    return *m_fonts.back();
}

void PagePainter::drawText(QPainter &painter, const Font &font, const ReportItem &item, const QRectF &box)
{
    if (!isPlain(item.text)) {
        const int flags = item.alignment | Qt::TextSingleLine;
        const bool fits =
            font.metrics.height() <= box.height() && font.metrics.horizontalAdvance(item.text) <= box.width();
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

    // What drawText does for one line, laid out once: its width tells whether it must be cut.
    QTextLayout layout(item.text, font.font);
    layOutLine(layout, m_option);
    const QTextLine line = layout.lineAt(0);
    const LineMetrics metrics(line);
    const bool clip = item.clip && metrics.overflows(box);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, metrics.origin(box, item.alignment));
    if (clip)
        painter.restore();
}

void PagePainter::paint(QPainter &painter, const ReportPage &page, const PlacedPage &placed)
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.2 * m_scale.sx));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const Font *current = nullptr;
    QGlyphRun run;
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const ReportItem &item = page.items.at(i);
        const QRectF r = m_scale.map(item.rect);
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
            if (placed.empty() || !placed[size_t(i)].laidOut) {
                drawText(painter, font, item, r);
                break;
            }
            const PlacedText &text = placed[size_t(i)];
            if (text.clip) {
                painter.save();
                painter.setClipRect(r, Qt::IntersectClip);
            }
            run.setRawFont(font.first);
            run.setGlyphIndexes(text.glyphs);
            run.setPositions(text.positions);
            painter.drawGlyphRun(text.origin, run);
            if (text.clip)
                painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

// Lays the pages out in a second thread, a few pages ahead of the painting, so that laying out
// and painting share the two halves of the work.
class LayoutAhead
{
public:
    // Pages `first` to `last` (0-based) of `pages`.
    LayoutAhead(const QList<ReportPage> &pages, int first, int last, int dpiX, int dpiY)
        : m_pages(pages), m_first(first), m_last(last), m_dpiX(dpiX), m_dpiY(dpiY), m_thread([this] { run(); })
    {
    }

    ~LayoutAhead()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // The next page's placed texts, pages taken in order.
    PlacedPage next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        PlacedPage page = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return page;
    }

private:
    static constexpr size_t PagesAhead = 8;

    void run()
    {
        TextLayouter layouter(m_dpiX, m_dpiY);
        for (int p = m_first; p <= m_last; ++p) {
            PlacedPage placed = layouter.place(m_pages.at(p));
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopped || m_ready.size() < PagesAhead; });
            if (m_stopped)
                return;
            m_ready.push_back(std::move(placed));
            lock.unlock();
            m_changed.notify_all();
        }
    }

    const QList<ReportPage> m_pages;   // shares the document's pages; only read
    const int m_first;
    const int m_last;
    const int m_dpiX;
    const int m_dpiY;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<PlacedPage> m_ready;
    bool m_stopped = false;
    std::thread m_thread;         // last: starts once everything above is ready
};

// Pages `first` to `last` (0-based) one after another on a painter that is already on its paged
// device, laid out ahead in a second thread when there are several; `nextPage` starts each page
// after the first and says whether to go on.
void paintAll(QPainter &painter, const QList<ReportPage> &pages, int first, int last,
              const std::function<bool()> &nextPage)
{
    const QPaintDevice *device = painter.device();
    PagePainter pagePainter(device);
    if (first == last) {
        pagePainter.paint(painter, pages.at(first));
        return;
    }
    if (first > last)
        return;
    LayoutAhead ahead(pages, first, last, device->logicalDpiX(), device->logicalDpiY());
    for (int p = first; p <= last; ++p) {
        if (p > first && !nextPage())
            return;
        pagePainter.paint(painter, pages.at(p), ahead.next());
    }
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
            paintAll(painter, doc.pages, 0, int(doc.pages.size()) - 1, [&] {
                writer.newPage();
                return !file.hasFailed();
            });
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
    paintAll(painter, doc.pages, first - 1, last - 1, [&] {
        printer.newPage();
        return true;
    });
    return painter.end();
}

} // namespace ReportRenderer

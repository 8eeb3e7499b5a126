/*
 * Tests a report renderer by painting the same report items two ways and comparing pixels: once
 * through ReportRenderer::renderPage or writePdf, and once through plain QPainter::drawText into
 * an image or a QPdfWriter. Helpers build text and rectangle items in millimetres and convert
 * millimetre boxes to device units by logical DPI. They also count the columns that hold dark
 * pixels, which shows where ink landed. The PDF checks turn pages into images and pull out text
 * and font tables through the poppler command-line tools, skipping when those tools are missing.
 * They also inflate the file's deflated streams to look for clipping operators.
 */
#include "full_disk.h"
#include "reports/report_document.h"
#include "reports/report_renderer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QtTest>

// The renderer paints each text as drawText would, cutting it at its box only when it does not
// fit, and lays the pages of a PDF out in a second thread; these tests hold it to that.
namespace {

// Rectangles are in millimetres. The family is fixed so that both painting paths get the same font
// from ReportRenderer::itemFont; the other defaults are 9 pt, regular weight, left and vertically
// centred, and clipped.
ReportItem textItem(const QRectF &mm, const QString &text, double pt = 9, bool bold = false,
                    int alignment = Qt::AlignLeft | Qt::AlignVCenter, bool clip = true)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Text;
    i.rect = mm;
    i.text = text;
    i.pointSize = pt;
    i.bold = bold;
    i.alignment = alignment;
    i.clip = clip;
    i.fontFamily = QStringLiteral("Arial");
    return i;
}

ReportItem rectItem(const QRectF &mm)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Rect;
    i.rect = mm;
    return i;
}

// The renderer takes the page size from the document through pageLayout, so every helper that
// sizes a page needs the document, not just its pages.
ReportDocument documentOf(const QList<ReportPage> &pages)
{
    ReportDocument doc;
    doc.reportTitle = QStringLiteral("DENEME");
    doc.pages = pages;
    return doc;
}

// Sizes the image from the full page in millimetres: a 210 mm width at 96 dpi gives qRound(210 /
// 25.4 * 96) = 794 px.
QImage whitePage(const ReportDocument &doc, int dpi)
{
    const QSizeF mm = ReportRenderer::pageLayout(doc).fullRect(QPageLayout::Millimeter).size();
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // Dots per metre make the image's logicalDpi equal dpi; toDevice and the font sizes both read
    // it, so without this the reference would not be scaled like the rendered page.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

QRectF toDevice(const QRectF &mm, const QPaintDevice &device)
{
    // At 150 dpi, 1 mm is 5.906 device units, so a box at x = 30 mm starts at 177.2.
    const double sx = device.logicalDpiX() / 25.4, sy = device.logicalDpiY() / 25.4;
    return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
}

// The text items of a page painted the plain way: each through drawText, never clipped.
void paintWithDrawText(QPainter &painter, const ReportPage &page)
{
    for (const ReportItem &item : page.items) {
        if (item.kind != ReportItem::Kind::Text)
            continue;
        painter.setFont(ReportRenderer::itemFont(item));
        // TextDontClip lets a text that is too wide run past its box, which is the reference the
        // renderer must match for texts that fit.
        painter.drawText(toDevice(item.rect, *painter.device()),
                         item.alignment | Qt::TextSingleLine | Qt::TextDontClip, item.text);
    }
}

bool isInk(QRgb pixel)
{
    // Only pixels darker than 160 out of 255 count, so a faint antialiased fringe is not mistaken
    // for ink.
    return qGray(pixel) < 160;
}

// Columns from x0 to x1 of `image` (rows y0 to y1) that hold any ink.
int inkColumns(const QImage &image, int x0, int x1, int y0, int y1)
{
    int columns = 0;
    // Bounds are clamped to the image, so callers may pass ranges such as left - 1 or right + 1
    // that run off an edge; an empty range yields 0. The break counts each column once.
    for (int x = std::max(0, x0); x <= std::min(x1, image.width() - 1); ++x) {
        for (int y = std::max(0, y0); y <= std::min(y1, image.height() - 1); ++y) {
            if (isInk(image.pixel(x, y))) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

int inkColumns(const QImage &image)
{
    return inkColumns(image, 0, image.width() - 1, 0, image.height() - 1);
}

bool havePoppler()
{
    // All three tools are needed; each test that uses them skips or cuts short when any one is
    // missing.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Waits up to a minute and returns whatever reached stdout; the exit status is not checked, so
    // a failed run shows up only as empty or wrong output.
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// One page of a PDF file as an image, through poppler.
QImage pdfPage(const QString &pdf, int page, int dpi)
{
    // With -singlefile, pdftoppm writes exactly prefix.png. Every call for the same PDF reuses
    // that file, so each page image must be loaded before the next call overwrites it.
    const QString prefix = pdf + QStringLiteral("-page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    // A failed run leaves no file and gives a null image. Converting to RGB32 lets two pages be
    // compared with ==.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The content streams of a PDF file, uncompressed, in file order.
QList<QByteArray> pdfStreams(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QList<QByteArray> out;
    qsizetype from = 0;
    while (true) {
        // A hit counts as a stream start only when a CRLF or LF follows it; any other hit is
        // stepped past. After each stream, from moves beyond its nine-letter endstream keyword, so
        // that keyword is never taken for a start.
        const qsizetype at = data.indexOf("stream", from);
        if (at < 0)
            break;
        qsizetype begin = at + 6;
        if (data.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (data.mid(begin, 1) == "\n")
            begin += 1;
        else {
            from = begin;
            continue;
        }
        const qsizetype end = data.indexOf("endstream", begin);
        if (end < 0)
            break;
        // The text between the last " obj" before the keyword and the keyword holds the stream's
        // dictionary. Only Flate-encoded streams are inflated and kept; the rest are dropped.
        const qsizetype object = data.lastIndexOf(" obj", at);
        if (data.mid(object, at - object).contains("/FlateDecode")) {
            // qUncompress wants zlib data behind a four-byte size; zero lets it find the size.
            out << qUncompress(QByteArray(4, '\0') + data.mid(begin, end - begin));
        }
        from = end + 9;
    }
    return out;
}

// The streams that paint text, one per page.
QList<QByteArray> pageStreams(const QString &pdf)
{
    // A stream counts as a page's content when it holds the BT text-object operator at a line end,
    // so a page without text would not be listed.
    QList<QByteArray> pages;
    for (const QByteArray &s : pdfStreams(pdf))
        if (s.contains("BT\n"))
            pages << s;
    return pages;
}

bool hasClipping(const QByteArray &content)
{
    // The W and W* operators set a clipping path by the nonzero and even-odd rules, and n ends
    // that path without painting it.
    return content.contains("W n") || content.contains("W* n");
}

} // namespace

class TestReportRenderer : public QObject
{
    Q_OBJECT

private slots:
    void textPlacedAsDrawTextPlacesIt_data();
    void textPlacedAsDrawTextPlacesIt();
    void wideTextIsCutAtItsBox_data();
    void wideTextIsCutAtItsBox();
    void pdfPagesPlacedAsDrawTextPlacesThem();
    void pdfClipsOnlyWideTexts();
    void pdfHoldsEveryTextInEmbeddedFonts();
    void pdfOnFullDiskFailsAndKeepsOldFile();
};

void TestReportRenderer::textPlacedAsDrawTextPlacesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("dpi");

    // Each alignment pairs a horizontal choice with vertical centring, as the layouts' items do.
    const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter,
              centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // A bold capital at a low resolution overhangs its advance: centring by the wrong width
    // moves it by half a pixel.
    QTest::newRow("title centred, 72 dpi") << "X" << 11.0 << true << centre << 72;
    QTest::newRow("title centred, 96 dpi") << "FİRMA ÇEK RAPORU" << 11.0 << true << centre << 96;
    QTest::newRow("amount right, 72 dpi") << "1,234,567.89" << 9.0 << false << right << 72;
    QTest::newRow("amount right, 150 dpi") << "38.299,11" << 9.0 << false << right << 150;
    QTest::newRow("name left, 96 dpi") << "Şimşek Kırtasiye A.Ş." << 8.0 << false << left << 96;
    QTest::newRow("caption centred, 150 dpi") << "ÇEKİ CİRO EDEN" << 8.0 << true << centre << 150;
    // Spaces at the ends change the width used for right alignment. The lira sign row covers a
    // glyph that may come from a fallback family.
    QTest::newRow("spaces at the ends") << "  TL " << 9.0 << false << right << 96;
    QTest::newRow("lira sign") << "100,00 ₺" << 9.0 << false << right << 96;
}

void TestReportRenderer::textPlacedAsDrawTextPlacesIt()
{
    QFETCH(QString, text);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(int, dpi);

    ReportPage page;
    // Fractional millimetre edges land between pixels at every resolution (20.3 mm at 72 dpi is
    // 57.54 px), so any rounding difference between the two paths shows.
    page.items << textItem(QRectF(20.3, 30.7, 90.1, 6.1), text, pointSize, bold, alignment);
    const ReportDocument doc = documentOf({page});

    QImage expected = whitePage(doc, dpi);
    {
        // The painter is scoped so that it ends before the images are compared. The comparison is
        // pixel-exact, so the reference must be painted with the hints renderPage is expected to
        // use.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintWithDrawText(painter, page);
    }
    const QImage painted = ReportRenderer::renderPage(doc, 0, dpi);
    // Guards against two blank images matching trivially.
    QVERIFY(inkColumns(painted) > 0);
    QCOMPARE(painted, expected);
}

void TestReportRenderer::wideTextIsCutAtItsBox_data()
{
    QTest::addColumn<bool>("clip");
    QTest::addColumn<int>("alignment");
    QTest::newRow("cut, left") << true << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("cut, right") << true << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("grows beyond its box") << false << int(Qt::AlignLeft | Qt::AlignVCenter);
}

void TestReportRenderer::wideTextIsCutAtItsBox()
{
    QFETCH(bool, clip);
    QFETCH(int, alignment);
    // The box is 20 mm, or 118 px at 150 dpi; thirty W's at 9 pt are far wider.
    const QRectF box(30, 40, 20, 5.3);
    ReportPage page;
    page.items << textItem(box, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 9, false, alignment, clip);
    const ReportDocument doc = documentOf({page});

    const int dpi = 150;
    const QImage image = ReportRenderer::renderPage(doc, 0, dpi);
    const QRectF r = toDevice(box, image);
    const int top = qFloor(r.top()), bottom = qCeil(r.bottom());
    const int left = qFloor(r.left()), right = qCeil(r.right());
    // Edge columns are left out because antialiasing may only partly cover them. More than 80 % of
    // the box width, about 94 columns, must hold ink.
    const int inside = inkColumns(image, left + 1, right - 1, top, bottom);
    QVERIFY2(inside > r.width() * 0.8, qPrintable(QString::number(inside)));
    // Only the box's rows are searched. A right-aligned text overflows leftwards, so both sides
    // are checked when clipping; an unclipped left-aligned text must run more than a box width to
    // the right.
    const int beyondLeft = inkColumns(image, 0, left - 1, top, bottom);
    const int beyondRight = inkColumns(image, right + 1, image.width() - 1, top, bottom);
    if (clip) {
        QCOMPARE(beyondLeft, 0);
        QCOMPARE(beyondRight, 0);
    } else {
        QVERIFY(beyondRight > r.width());
    }
}

void TestReportRenderer::pdfPagesPlacedAsDrawTextPlacesThem()
{
    if (!havePoppler())
        QSKIP("poppler-utils is not installed");
    // Several pages, so that they are laid out ahead of the painting; texts in every alignment,
    // size and weight the layouts use, fitting their boxes.
    QList<ReportPage> pages;
    // Four pages, each with a centred bold title and 30 rows of a framed date, a right-aligned
    // amount, a status and an unclipped name.
    for (int p = 0; p < 4; ++p) {
        ReportPage page;
        page.items << textItem(QRectF(70, 10, 120, 6), QStringLiteral("FİRMA ÇEK RAPORU"), 11, true,
                               Qt::AlignHCenter | Qt::AlignVCenter);
        for (int row = 0; row < 30; ++row) {
            // Rows are 6.1 mm apart, so the last row starts at 30 + 29 * 6.1 = 206.9 mm.
            const double y = 30 + row * 6.1;
            page.items << rectItem(QRectF(10.5, y, 20.6, 5.3));
            page.items << textItem(QRectF(11.1, y, 19.4, 5.3), QStringLiteral("%1.03.2024").arg(10 + row % 18));
            page.items << textItem(QRectF(32.3, y, 36.1, 5.3),
                                   QStringLiteral("%L1").arg(1234.5 * (row + 1) * (p + 1), 0, 'f', 2), 9, false,
                                   Qt::AlignRight | Qt::AlignVCenter);
            page.items << textItem(QRectF(76.5, y, 23.4, 5.3), row % 2 ? QStringLiteral("ÖDENDİ") : QStringLiteral("İADE ALINDI"));
            page.items << textItem(QRectF(139, y, 59, 5.3), QStringLiteral("Çağrı Öztürk İnşaat Ltd. Şti. %1").arg(row),
                                   8, false, Qt::AlignLeft | Qt::AlignVCenter, false);
        }
        pages << page;
    }
    const ReportDocument doc = documentOf(pages);
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("rapor.pdf"));
    QVERIFY(ReportRenderer::writePdf(doc, written));

    // The same pages drawn with drawText alone.
    const QString plain = dir.filePath(QStringLiteral("duz.pdf"));
    {
        QPdfWriter writer(plain);
        // The reference is written at 600 dpi on the same page layout. The pen is 0.2 mm, which is
        // 0.2 * 600 / 25.4 = 4.72 device units and never below 1.
        writer.setResolution(600);
        writer.setPageLayout(ReportRenderer::pageLayout(doc));
        QPainter painter(&writer);
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, 0.2 * 600 / 25.4));
        for (int p = 0; p < pages.size(); ++p) {
            // QPdfWriter starts with one page, so a new page is opened before each page after the
            // first.
            if (p > 0)
                writer.newPage();
            painter.setPen(pen);
            for (const ReportItem &item : pages[p].items)
                if (item.kind == ReportItem::Kind::Rect)
                    painter.drawRect(toDevice(item.rect, writer));
            paintWithDrawText(painter, pages[p]);
        }
    }
    // Poppler numbers pages from 1. Each page is turned into an image at 100 dpi and compared
    // exactly with the reference page.
    for (int p = 1; p <= pages.size(); ++p) {
        const QImage a = pdfPage(written, p, 100);
        const QImage b = pdfPage(plain, p, 100);
        QVERIFY(!a.isNull());
        QVERIFY(inkColumns(a) > 0);
        QVERIFY2(a == b, qPrintable(QStringLiteral("page %1").arg(p)));
    }
}

void TestReportRenderer::pdfClipsOnlyWideTexts()
{
    // Page 1 holds one text wider than its box among texts that fit; page 2 only texts that fit.
    ReportPage wide;
    wide.items << textItem(QRectF(10, 10, 30, 5.3), QStringLiteral("ÖDENMEDİ"));
    // An 8 mm box cannot hold this text. Page 2 holds the same text in a 60 mm box, plus an
    // overflowing text with clip off, so no clipping is expected there.
    wide.items << textItem(QRectF(10, 20, 8, 5.3), QStringLiteral("İADE ALINDI İADE ALINDI"));
    ReportPage fitting;
    fitting.items << textItem(QRectF(10, 10, 30, 5.3), QStringLiteral("ÖDENMEDİ"));
    fitting.items << textItem(QRectF(10, 20, 60, 5.3), QStringLiteral("İADE ALINDI İADE ALINDI"), 9, false,
                              Qt::AlignRight | Qt::AlignVCenter);
    fitting.items << textItem(QRectF(10, 30, 8, 5.3), QStringLiteral("UZUN AMA KESİLMEZ"), 9, false,
                              Qt::AlignLeft | Qt::AlignVCenter, false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    QVERIFY(ReportRenderer::writePdf(documentOf({wide, fitting}), pdf));
    // Exactly one text-painting stream per page, with a clipping operator only on the first.
    const QList<QByteArray> pages = pageStreams(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(hasClipping(pages[0]));
    QVERIFY(!hasClipping(pages[1]));

    // The stream check above needs no external tools; the check on paper runs only when poppler is
    // present.
    if (!havePoppler())
        return;
    // The wide text ends at its box on paper too.
    const int dpi = 100;
    const QImage image = pdfPage(pdf, 1, dpi);
    const double px = dpi / 25.4;
    // At 100 dpi a millimetre is 3.937 px, so the box's rows run from floor(78.7) = 78 to
    // ceil(99.6) = 100. Columns from ceil(70.9) + 1 = 72 onwards must be blank, and columns 40 to
    // 70 must hold ink.
    const int top = qFloor(20 * px), bottom = qCeil(25.3 * px);
    QCOMPARE(inkColumns(image, qCeil(18 * px) + 1, image.width() - 1, top, bottom), 0);
    QVERIFY(inkColumns(image, qCeil(10 * px), qFloor(18 * px), top, bottom) > 0);
}

void TestReportRenderer::pdfHoldsEveryTextInEmbeddedFonts()
{
    if (!havePoppler())
        QSKIP("poppler-utils is not installed");
    // Texts of every kind the painting treats apart: plain ones, one with a glyph from the
    // fallback family, ones with spaces at the ends.
    const QStringList texts = {QStringLiteral("Şimşek Kırtasiye A.Ş."), QStringLiteral("1.250,00 ₺"),
                               QStringLiteral("  ÖNDE BOŞLUK"), QStringLiteral("SONDA BOŞLUK  "),
                               QStringLiteral("ığüşöç İĞÜŞÖÇ")};
    QList<ReportPage> pages;
    for (int p = 0; p < 3; ++p) {
        ReportPage page;
        for (int i = 0; i < texts.size(); ++i)
            page.items << textItem(QRectF(20, 20 + i * 8, 120, 6),
                                   texts[i] + QStringLiteral(" /%1").arg(p + 1));
        pages << page;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    QVERIFY(ReportRenderer::writePdf(documentOf(pages), pdf));

    for (int p = 1; p <= pages.size(); ++p) {
        // The "-" argument makes pdftotext write to stdout. Each text is looked for trimmed,
        // followed by a single space and the suffix.
        const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                                    QString::number(p), pdf, QStringLiteral("-")}));
        for (const QString &t : texts)
            QVERIFY2(text.contains(t.trimmed() + QStringLiteral(" /%1").arg(p)), qPrintable(text));
    }
    // mid(2) drops pdffonts' two header lines, the column titles and the dashed rule beneath them.
    const QStringList fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf}))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &line : fonts) {
        // name, type words, encoding, then emb sub uni
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        QCOMPARE(columns[columns.size() - 5], QStringLiteral("yes"));   // embedded
        QCOMPARE(columns[columns.size() - 3], QStringLiteral("yes"));   // has a Unicode map
    }
}

void TestReportRenderer::pdfOnFullDiskFailsAndKeepsOldFile()
{
    // prepare can fail where the limit cannot be set up; the test then skips with the reason it
    // gives.
    FullDisk disk(FullDisk::Kind::FileSizeLimit);
    QString whyNot;
    if (!disk.prepare(&whyNot))
        QSKIP(qPrintable(whyNot));
    const QString pdf = disk.filePath(QStringLiteral("rapor.pdf"));
    {
        // A small file is written before the disk fills. After the failed write it must still hold
        // these bytes, so writePdf must not truncate the target in place.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("eski");
    }
    // Far more pages than fit: painting stops part-way while pages are still being laid out.
    QList<ReportPage> pages;
    // 60 pages of 40 rows each are meant to go past the limit while later pages are still being
    // laid out in the second thread.
    for (int p = 0; p < 60; ++p) {
        ReportPage page;
        for (int row = 0; row < 40; ++row)
            page.items << textItem(QRectF(10, 10 + row * 6.1, 100, 5.3),
                                   QStringLiteral("Satır %1 / Sayfa %2 ÖDENMEDİ").arg(row).arg(p));
        pages << page;
    }
    disk.makeFull();
    QString cause;
    const bool written = ReportRenderer::writePdf(documentOf(pages), pdf, &cause);
    // Released before any check, because a failing QVERIFY returns from the slot at once.
    disk.release();
    QVERIFY(!written);
    // The reported cause must be the one FullDisk expects for its kind of limit.
    QCOMPARE(cause, disk.expectedCause());
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("eski"));
}

QTEST_MAIN(TestReportRenderer)
#include "tst_report_renderer.moc"

/*
 * Tests, with Qt Test, the four cheque report layouts and the builder that turns report rows into
 * paged documents. It covers fixed geometry and column placement, money formatting, page breaks
 * with a header on every page, totals per currency and their overflow, clipping of long texts,
 * titles that can be changed, stepped building, saving and loading, and PDF output read back
 * through pdftotext. Helpers in the anonymous namespace build rows whose texts line up with a
 * layout's columns and search built pages for texts. Each test fetches a layout by id, builds a
 * document with the fixed report date and inspects the items on its pages. cleanup resets the
 * titles after every test, so a title set in one test cannot change the next.
 */
#include "config/app_error.h"
#include "reports/report_document.h"
#include "reports/report_layout.h"
#include "reports/report_renderer.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QtTest>

using LayoutId = ReportLayouts::Id;
// Registers the layout enum with the meta-type system so QTest::addColumn<LayoutId> and QFETCH can
// store it in data rows.
Q_DECLARE_METATYPE(ReportLayouts::Id)

namespace {
// A fixed report date, so the header text "Rapor Tarihi :13.12.2026" can be compared exactly.
const QDate Today(2026, 12, 13);

// Gives one text per layout column, in column order, so texts[i] belongs to columns[i]. Amount
// columns get the formatted amount and the PARATURU column gets the currency. Every other column
// takes texts[field] or falls back to the first three letters of the field name: VADE_TARIHI gives
// "VAD", which summaryMovesToNewPageWhenFull uses to spot detail rows.
ReportRow row(const ReportLayout &layout, qint64 cents, const QString &currency,
              const QMap<QString, QString> &texts = {})
{
    ReportRow r;
    r.amount = Money::fromCents(cents);
    r.currency = currency;
    for (const ReportColumn &c : layout.columns) {
        if (c.amount)
            r.texts << Money::fromCents(cents).format();
        else if (c.field == QLatin1String("PARATURU"))
            r.texts << currency;
        else
            r.texts << texts.value(c.field, c.field.left(3));
    }
    return r;
}

// n identical rows; the default 10000 cents prints as 100,00, so the total for n rows is n × 10000
// cents.
ReportData rows(const ReportLayout &layout, int n, qint64 cents = 10000, const QString &currency = "TL")
{
    ReportData d;
    for (int i = 0; i < n; ++i)
        d.rows << row(layout, cents, currency);
    return d;
}

// The last item with the text: summary texts come after detail rows that may read the same.
const ReportItem *findText(const ReportPage &page, const QString &text)
{
    // Walks the items backwards, so the first match found is the last one on the page; returns
    // nullptr when nothing matches, which callers check before dereferencing.
    for (auto it = page.items.crbegin(); it != page.items.crend(); ++it)
        if (it->kind == ReportItem::Kind::Text && it->text == text)
            return &*it;
    return nullptr;
}

// Counts prefix matches instead of exact texts, for lines such as the record count whose number
// differs from test to test.
int countStartingWith(const QStringList &texts, const QString &prefix)
{
    int n = 0;
    for (const QString &t : texts)
        n += t.startsWith(prefix) ? 1 : 0;
    return n;
}

// Looks pdftotext up on PATH; the PDF test skips itself when this is false.
bool havePdfToText()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// Runs pdftotext with -layout and writes to stdout ("-"). A page above 0 limits the output to that
// single page through -f and -l, while 0 extracts the whole file. After waiting up to 30 seconds
// it returns whatever stdout held; the PDF test expects a page past the end to give text that
// trims to empty.
QString pdfText(const QString &path, int page = 0)
{
    QProcess p;
    QStringList args{"-layout"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    p.start("pdftotext", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// QTest runs the private slots in declaration order, and each xxx_data slot supplies the rows for
// the slot of the same name.
class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void geometry_data();
    void geometry();
    void columns_data();
    void columns();
    void moneyFormat_data();
    void moneyFormat();
    void headerOnEveryPage_data();
    void headerOnEveryPage();
    void summaryMovesToNewPageWhenFull();
    void emptyReportHasOnePage();
    void singleCurrencyTotal();
    void mixedCurrencyTotals_data();
    void mixedCurrencyTotals();
    void totalsDoNotDrift();
    void totalTooLargeIsRefused_data();
    void totalTooLargeIsRefused();
    void longTextRule();
    void customTitleStays();
    void steppedBuildEqualsWholeBuild();
    void saveAndLoad();
    void loadRejectsOtherFiles();
    void pdfHasPagesAndTexts();
};

void TestReportLayout::initTestCase()
{
    // The expected texts use Turkish separators, such as 1.234,56 and 13.12.2026, so the default
    // locale is made Turkish before any test runs.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestReportLayout::cleanup()
{
    // customTitleStays changes titles with setTitle; resetting here keeps ReportLayouts::title at
    // its defaults for every later test.
    ReportLayouts::resetTitles();
}

void TestReportLayout::geometry_data()
{
    QTest::addColumn<LayoutId>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("printable");
    QTest::addColumn<double>("basePt");
    QTest::addColumn<double>("header");
    QTest::addColumn<QString>("reportTitle");
    QTest::addColumn<QString>("designTitle");
    // Orientation travels as an int and is compared as int(l.orientation). Printable width is the
    // page width minus both margins: 210 - 2×10 = 190 in portrait, 297 - 2×10 = 277 in landscape,
    // and 297 - 2×8 = 281 for the customer layouts.
    QTest::newRow("firma_tumrapor") << LayoutId::CompanyFirst << "firma_tumrapor" << int(QPageLayout::Portrait)
                                    << 10.0 << 190.0 << 9.0 << 18.0 << "FİRMA ÇEKLERİ" << "FİRMA ÇEK RAPORU";
    QTest::newRow("firma_tumrapor2") << LayoutId::CompanySecond << "firma_tumrapor2" << int(QPageLayout::Landscape)
                                     << 10.0 << 277.0 << 9.0 << 18.0 << "FİRMA ÇEKLERİ" << "FİRMA ÇEK RAPORU";
    QTest::newRow("musteri_tumrapor") << LayoutId::CustomerFirst << "musteri_tumrapor" << int(QPageLayout::Landscape)
                                      << 8.0 << 281.0 << 8.0 << 17.7 << "ALINAN ÇEKLER" << "MÜŞTERİ ÇEK RAPORU";
    QTest::newRow("musteri_tumrapor2") << LayoutId::CustomerSecond << "musteri_tumrapor2" << int(QPageLayout::Landscape)
                                       << 8.0 << 281.0 << 8.0 << 17.7 << "ALINAN ÇEKLER" << "MÜŞTERİ ÇEK RAPORU";
}

void TestReportLayout::geometry()
{
    QFETCH(LayoutId, id);
    QFETCH(QString, name);
    QFETCH(int, orientation);
    QFETCH(double, left);
    QFETCH(double, printable);
    QFETCH(double, basePt);
    QFETCH(double, header);
    QFETCH(QString, reportTitle);
    QFETCH(QString, designTitle);
    // layout() hands out a reference, and byName must return that same object, so the two are
    // compared by address.
    const ReportLayout &l = ReportLayouts::layout(id);
    QCOMPARE(l.name, name);
    QCOMPARE(ReportLayouts::byName(name), &l);
    QCOMPARE(int(l.orientation), orientation);
    QCOMPARE(l.marginLeft, left);
    QCOMPARE(l.marginRight, left);
    QCOMPARE(l.marginTop, 10.0);
    QCOMPARE(l.marginBottom, 10.0);
    QCOMPARE(l.printableWidth(), printable);
    QCOMPARE(l.basePt, basePt);
    QCOMPARE(l.headerHeight, header);
    QCOMPARE(l.reportTitle, reportTitle);
    // title(id) is the changeable design title and reportTitle is the layout's own fixed title;
    // after cleanup, title(id) gives the default shown in the data.
    QCOMPARE(ReportLayouts::title(id), designTitle);
    // Every column fits inside the printable width.
    for (const ReportColumn &c : l.columns)
        QVERIFY2(c.left + c.width <= printable + 1e-9, qPrintable(c.caption));
}

void TestReportLayout::columns_data()
{
    QTest::addColumn<LayoutId>("id");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<QList<double>>("widths");
    // Lefts are measured from the left margin. In this row PT starts at 59.5 and is 5.8 wide, so
    // it ends at 65.3, just before ÇEK DURUMU at 65.9; the last column ends at 128.3 + 60.3 =
    // 188.6, inside the printable width of 190.
    QTest::newRow("firma_tumrapor")
        << LayoutId::CompanyFirst
        << QStringList{"VADE TARİHİ", "ÇEK TUTARI", "PT", "ÇEK DURUMU", "ÇEK NUMARASI", "ÇEKİ ALAN"}
        << QStringList{"VADE_TARIHI", "CEK_TUTARI", "PARATURU", "CEK_DURUMU", "CEK_NUMARASI", "CEKI_ALAN"}
        << QList<double>{0.5, 21.7, 59.5, 65.9, 90.8, 128.3} << QList<double>{20.6, 37.3, 5.8, 24.6, 37.0, 60.3};
    QTest::newRow("firma_tumrapor2")
        << LayoutId::CompanySecond
        << QStringList{"VADE TARİHİ", "ÇEK TUTARI", "PT", "ÇEK NUMARASI", "BANKA ADI", "BANKA HESAP NUM.", "ÇEKİ ALAN", "ÇEK DURUMU"}
        << QStringList{"VADE_TARIHI", "CEK_TUTARI", "PARATURU", "CEK_NUMARASI", "BANKA_ADI", "HESAP_NUMARASI", "CEKI_ALAN", "CEK_DURUMU"}
        << QList<double>{0.5, 21.7, 59.5, 65.9, 103.5, 154.5, 192.9, 251.6}
        << QList<double>{20.6, 37.3, 5.8, 37.0, 50.5, 37.8, 58.2, 24.6};
    QTest::newRow("musteri_tumrapor")
        << LayoutId::CustomerFirst
        << QStringList{"VADE TA.", "ÇEKİN TUTARI", "PT", "ÇEKİN DURUMU", "BANKA ADI", "ÇEKİ VEREN", "TAHSİLE VERD. BANKA", "ÇEKİ CİRO EDEN", "ÇEKİ CİRO ETTİĞİMİZ KİŞİ"}
        << QStringList{"VADE_TARIHI", "CEK_TUTARI", "PARATURU", "CEK_DURUM", "BANKASI", "KESIDECI", "TAHSIL_BANKA", "CIRO_EDEN", "KIME_CIRO"}
        << QList<double>{0.5, 17.7, 47.6, 53.4, 79.9, 114.0, 159.3, 193.4, 238.7}
        << QList<double>{16.7, 29.6, 5.6, 26.2, 33.9, 45.0, 33.9, 45.0, 42.1};
    // The last column ends at 245.8 + 34.7 = 280.5, inside the customer printable width of 281.
    QTest::newRow("musteri_tumrapor2")
        << LayoutId::CustomerSecond
        << QStringList{"HESAP SAHİBİ", "BANKA ADI", "BANKA ŞUBESİ", "HESAP NUMARASI", "ÇEK NUMARASI", "VADE TA.", "ÇEKİN TUTARI", "PT", "ÇEK TAKİP NUMARASI"}
        << QStringList{"HESAPSAHIBI", "BANKASI", "SUBESI", "HESAPNO", "CEK_NUMARASI", "VADE_TARIHI", "CEK_TUTARI", "PARATURU", "CEK_TAKIP_NO"}
        << QList<double>{0.5, 42.1, 76.2, 117.2, 154.8, 192.4, 209.6, 239.4, 245.8}
        << QList<double>{41.3, 33.9, 40.5, 37.0, 37.0, 16.7, 29.6, 5.6, 34.7};
}

void TestReportLayout::columns()
{
    QFETCH(LayoutId, id);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, fields);
    QFETCH(QList<double>, lefts);
    QFETCH(QList<double>, widths);
    const ReportLayout &l = ReportLayouts::layout(id);
    // The counts must match before the loop below indexes columns[i] with the caption index.
    QCOMPARE(l.columns.size(), captions.size());

    // Read the captions back from a rendered page: rectangles where the layout puts them.
    const ReportDocument doc = ReportBuilder::build(l, "T", rows(l, 1), Today);
    // With a single row, the first page holds the header captions being checked.
    const ReportPage &page = doc.pages.first();
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(l.columns[i].caption, captions[i]);
        QCOMPARE(l.columns[i].field, fields[i]);
        // Row texts are short field prefixes, amounts and currencies, so the match found here is
        // the header caption and not a row cell.
        const ReportItem *caption = findText(page, captions[i]);
        QVERIFY2(caption, qPrintable(captions[i]));
        QVERIFY(caption->bold);
        QCOMPARE(caption->rect.left(), l.marginLeft + lefts[i]);
        QCOMPARE(caption->rect.width(), widths[i]);
        // Captions sit in a band 11.1 mm below the top margin and 6.1 mm tall, the same 6.1 the
        // page-count comment uses per row.
        QCOMPARE(caption->rect.top(), l.marginTop + 11.1);
        QCOMPARE(caption->rect.height(), 6.1);
        // The PT caption is 9 pt in every layout; the other captions follow the base size, which
        // is 8 for the customer layouts and 9 for the company ones.
        const double pt = captions[i] == "PT" ? 9.0 : (l.basePt == 8 ? 8.0 : 9.0);
        QCOMPARE(caption->pointSize, pt);

        // The caption fits its rectangle in the font it is painted in (one pixel per point).
        const QFont font = ReportRenderer::itemFont(*caption);
        // QFontInfo reports the family actually matched, which can differ from the one requested
        // when that font is not installed.
        const QString family = QFontInfo(font).family();
        if (family != "Arial" && family != "Liberation Sans")
            continue;   // a font of other widths: nothing to learn from measuring
        // A 72 dpi probe: 72 / 0.0254 ≈ 2834.6 dots per meter, rounded to 2835, so one pixel
        // equals one point.
        QImage probe(1, 1, QImage::Format_RGB32);
        probe.setDotsPerMeterX(qRound(72 / 0.0254));
        probe.setDotsPerMeterY(qRound(72 / 0.0254));
        // Turns the advance in points into millimetres; for example, an advance of 72 points gives
        // 25.4 mm.
        const double mm = QFontMetricsF(font, &probe).horizontalAdvance(caption->text) * 25.4 / 72;
        QVERIFY2(mm <= caption->rect.width(),
                 qPrintable(QString("%1: %2 mm in %3 mm").arg(captions[i]).arg(mm).arg(caption->rect.width())));
    }
}

void TestReportLayout::moneyFormat_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // Groups of three are split by dots and decimals by a comma, and cents always take two digits,
    // so 5 cents prints as 0,05.
    QTest::newRow("zero") << qint64(0) << "0,00";
    QTest::newRow("five kuruş") << qint64(5) << "0,05";
    QTest::newRow("hundred") << qint64(10000) << "100,00";
    QTest::newRow("thousand") << qint64(100000) << "1.000,00";
    QTest::newRow("millions") << qint64(123456789) << "1.234.567,89";
    QTest::newRow("negative") << qint64(-150) << "-1,50";
    QTest::newRow("negative thousands") << qint64(-123456) << "-1.234,56";
    // Both ends of qint64 must format without overflow, including the minimum, whose magnitude has
    // no positive qint64 counterpart.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "92.233.720.368.547.758,07";
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08";
}

void TestReportLayout::moneyFormat()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(Money::fromCents(cents).format(), text);
}

void TestReportLayout::headerOnEveryPage_data()
{
    QTest::addColumn<LayoutId>("id");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("pages");
    // Portrait: (297 - 20 - 18) / 6.1 = 42 rows a page; landscape: (210 - 20 - 18) / 6.1 = 28.
    QTest::newRow("portrait, one page") << LayoutId::CompanyFirst << 41 << 1;
    QTest::newRow("portrait, three pages") << LayoutId::CompanyFirst << 100 << 3;
    // 60 landscape rows give 28 + 28 + 4, so three pages.
    QTest::newRow("landscape company") << LayoutId::CompanySecond << 60 << 3;
    // Customer layouts have a 17.7 header: (210 - 20 - 17.7) / 6.1 ≈ 28.2, so 28 rows a page, and
    // 57 rows give 28 + 28 + 1.
    QTest::newRow("landscape customer") << LayoutId::CustomerFirst << 57 << 3;
    // Exactly 28 rows fill the first page, which leaves the summary a second page of its own.
    QTest::newRow("landscape customer 2") << LayoutId::CustomerSecond << 28 << 2;
}

void TestReportLayout::headerOnEveryPage()
{
    QFETCH(LayoutId, id);
    QFETCH(int, rowCount);
    QFETCH(int, pages);
    const ReportLayout &l = ReportLayouts::layout(id);
    // Built with the current design title, which the loop expects to find as designTitle on every
    // page.
    const ReportDocument doc = ReportBuilder::build(l, ReportLayouts::title(id), rows(l, rowCount), Today);
    QCOMPARE(doc.pages.size(), pages);
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = doc.pages[p].texts();
        QVERIFY(texts.contains(l.designTitle));
        // The report date in the header is Today written as day.month.year.
        QVERIFY(texts.contains("Rapor Tarihi :13.12.2026"));
        QVERIFY(texts.contains(QString("Sayfa No:%1").arg(p + 1)));
        for (const ReportColumn &c : l.columns)
            QVERIFY(texts.contains(c.caption));
        // The summary is printed once, after the last row.
        const bool last = p == doc.pages.size() - 1;
        QCOMPARE(texts.contains(l.totalCaption), last);
        QCOMPARE(countStartingWith(texts, "Listelenen Kayıt Sayısı :"), last ? 1 : 0);
        // Every item stays on the paper, above the bottom margin.
        for (const ReportItem &i : doc.pages[p].items)
            QVERIFY(i.rect.bottom() <= l.pageHeight() - l.marginBottom + 1e-9);
    }
    const QStringList all = doc.texts();
    // The record count and the total cover all rows. For example, 100 rows × 10000 cents =
    // 1.000.000 cents, printed as 10.000,00; the qint64 cast comes before the multiplication.
    QVERIFY(all.contains(QString("Listelenen Kayıt Sayısı :%1").arg(rowCount)));
    QVERIFY(all.contains(Money::fromCents(qint64(rowCount) * 10000).format()));
}

void TestReportLayout::summaryMovesToNewPageWhenFull()
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    // 42 rows fill the first portrait page exactly, so the summary has no room left there and
    // moves to page 2.
    const ReportDocument doc = ReportBuilder::build(l, "X", rows(l, 42), Today);
    QCOMPARE(doc.pages.size(), 2);
    QVERIFY(!doc.pages[0].texts().contains("T O P L A M"));
    const QStringList second = doc.pages[1].texts();
    QVERIFY(second.contains("Sayfa No:2"));
    QVERIFY(second.contains("T O P L A M"));
    QVERIFY(second.contains("Listelenen Kayıt Sayısı :42"));
    QVERIFY(!second.contains("VAD"));   // no detail row on the summary's page
}

void TestReportLayout::emptyReportHasOnePage()
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CustomerFirst);
    // Even with no rows the builder gives one page, carrying a zero total and a count of 0.
    const ReportDocument doc = ReportBuilder::build(l, "X", ReportData(), Today);
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(doc.texts().contains("0,00"));
    QVERIFY(doc.texts().contains("Listelenen Kayıt Sayısı :0"));
}

void TestReportLayout::singleCurrencyTotal()
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    ReportData d;
    // 123456 + 100 + 99 = 123655 cents, which prints as 1.236,55.
    d.rows << row(l, 123456, "TL") << row(l, 100, "TL") << row(l, 99, "TL");
    const ReportDocument doc = ReportBuilder::build(l, "X", d, Today);
    const ReportPage &page = doc.pages.last();
    const ReportItem *total = findText(page, "1.236,55");
    QVERIFY(total);
    // The total sits in its box and the rectangle of the amount column is drawn around it.
    QCOMPARE(total->rect.left(), l.marginLeft + 22.8);
    QCOMPARE(total->rect.width(), 35.2);
    QVERIFY(total->alignment & Qt::AlignRight);
    // Looks for a Rect matching the amount column's left and width at the total's top, and for a
    // Line as wide as the printable width of 190.
    bool rectAround = false, topLine = false;
    for (const ReportItem &i : page.items) {
        if (i.kind == ReportItem::Kind::Rect && qFuzzyCompare(i.rect.left(), l.marginLeft + 21.7)
            && qFuzzyCompare(i.rect.width(), 37.3) && qFuzzyCompare(i.rect.top(), total->rect.top()))
            rectAround = true;
        if (i.kind == ReportItem::Kind::Line && qFuzzyCompare(i.rect.width(), 190.0))
            topLine = true;
    }
    QVERIFY(rectAround);
    QVERIFY(topLine);
    const ReportItem *count = findText(page, "Listelenen Kayıt Sayısı :3");
    QVERIFY(count);
    // The record count is drawn at 141.8 from the margin and at 8 pt, even though this layout's
    // base size is 9.
    QCOMPARE(count->rect.left(), l.marginLeft + 141.8);
    QCOMPARE(count->pointSize, 8.0);

    // Rows without a currency count as one currency with rows of their own kind.
    ReportData none;
    none.rows << row(l, 100, "") << row(l, 200, "");
    // 100 + 200 = 300 cents gives "3,00"; as with the TL rows in totalsDoNotDrift, a single
    // currency total carries no currency suffix.
    QCOMPARE(ReportTotals::of(none.rows).texts(), QStringList{"3,00"});
}

void TestReportLayout::mixedCurrencyTotals_data()
{
    QTest::addColumn<QStringList>("currencies");
    QTest::addColumn<QList<qint64>>("cents");
    QTest::addColumn<QStringList>("totals");
    // When currencies are mixed, every total is followed by its currency.
    QTest::newRow("one of each") << QStringList{"TL", "€", "$"} << QList<qint64>{10000, 10000, 10000}
                                 << QStringList{"100,00 TL", "100,00 €", "100,00 $"};
    // The $ rows add up to 150 + 250 = 400 cents, "4,00 $". The expected order is TL, €, $, even
    // though a $ row comes first.
    QTest::newRow("order by currency, not by row") << QStringList{"$", "TL", "$", "€"}
                                                   << QList<qint64>{150, 100000, 250, 1}
                                                   << QStringList{"1.000,00 TL", "0,01 €", "4,00 $"};
    // The total for rows without a currency is printed with no suffix and is listed after TL.
    QTest::newRow("TL and none") << QStringList{"TL", ""} << QList<qint64>{500, 700}
                                 << QStringList{"5,00 TL", "7,00"};
}

void TestReportLayout::mixedCurrencyTotals()
{
    QFETCH(QStringList, currencies);
    QFETCH(QList<qint64>, cents);
    QFETCH(QStringList, totals);
    // Runs the same checks on one portrait company layout and one landscape customer layout, each
    // with its own totalBox.
    for (LayoutId id : {LayoutId::CompanyFirst, LayoutId::CustomerSecond}) {
        const ReportLayout &l = ReportLayouts::layout(id);
        ReportData d;
        for (int i = 0; i < currencies.size(); ++i)
            d.rows << row(l, cents[i], currencies[i]);
        const ReportDocument doc = ReportBuilder::build(l, "X", d, Today);
        const ReportPage &page = doc.pages.last();
        // Starting at -1 lets the first total pass; each following total must start strictly lower
        // on the page.
        double previousTop = -1;
        for (const QString &t : totals) {
            const ReportItem *item = findText(page, t);
            QVERIFY2(item, qPrintable(t));
            // Same box and format as the single total, one line below the other.
            QCOMPARE(item->rect.left(), l.marginLeft + l.totalBox.left);
            QCOMPARE(item->rect.width(), l.totalBox.width);
            QCOMPARE(item->pointSize, l.basePt);
            QVERIFY(item->rect.top() > previousTop);
            previousTop = item->rect.top();
        }
        // The record count counts rows, whatever their currency.
        QVERIFY(page.texts().contains(QString("Listelenen Kayıt Sayısı :%1").arg(currencies.size())));
        qint64 sum = 0;
        for (qint64 c : cents)
            sum += c;
        // In "one of each" the three rows add up to 30000 cents; "300,00" must not appear anywhere
        // on the page.
        QVERIFY2(!page.texts().contains(Money::fromCents(sum).format()), "no sum across currencies");
    }
}

void TestReportLayout::totalsDoNotDrift()
{
    // fromAmount returns a value read through ->, and the test calls it without checking it. It
    // rounds to the nearest cent, with halves moving away from zero: 1234.565 gives 123457 and
    // -0.005 gives -1.
    QCOMPARE(Money::fromAmount(0.1)->cents(), qint64(10));
    QCOMPARE(Money::fromAmount(1234.565)->cents(), qint64(123457));
    QCOMPARE(Money::fromAmount(-0.005)->cents(), qint64(-1));
    QList<ReportRow> many;
    // Adding 0.1 as a double 100000 times does not land exactly on 10000. In cents the sum is
    // exact: 100000 × 10 = 1.000.000 cents, which is 10.000,00.
    for (int i = 0; i < 100000; ++i) {
        ReportRow r;
        r.amount = Money::fromAmount(0.1);
        r.currency = "TL";
        many << r;
    }
    const ReportTotals t = ReportTotals::of(many);
    QCOMPARE(t.count, 100000);
    QCOMPARE(t.texts(), QStringList{"10.000,00"});
}

void TestReportLayout::totalTooLargeIsRefused_data()
{
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QStringList>("currencies");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("tooLarge");
    // The refusal text printed in place of a sum that does not fit.
    const QString refused = MoneyText::totalTooLarge();
    // 9.0e16 × 100 = 9.0e18 cents, still below the qint64 maximum of about 9.22e18, so it stays
    // exact.
    QTest::newRow("one near the limit is exact")
        << QList<double>{9.0e16} << QStringList{"TL"} << QStringList{"90.000.000.000.000.000,00"} << false;
    // Two such rows need 1.8e19 cents, which is past the qint64 maximum, so the sum is refused.
    QTest::newRow("two near the limit") << QList<double>{9.0e16, 9.0e16} << QStringList{"TL", "TL"}
                                        << QStringList{refused} << true;
    QTest::newRow("two negative near the limit") << QList<double>{-9.0e16, -9.0e16} << QStringList{"", ""}
                                                 << QStringList{refused} << true;
    // Only the TL total overflows; it takes the mixed-currency " TL" suffix, while the € total
    // still prints normally.
    QTest::newRow("only the currency that overflows")
        << QList<double>{9.0e16, 5.0, 9.0e16} << QStringList{"TL", "€", "TL"}
        << QStringList{refused + " TL", "5,00 €"} << true;
    // 1.0e17 × 100 = 1.0e19 cents is already beyond qint64 for a single row, so this row's amount
    // is checked for emptiness below.
    QTest::newRow("an amount beyond kuruş in 64 bits")
        << QList<double>{1.0, 1.0e17} << QStringList{"TL", "TL"} << QStringList{refused} << true;
}

void TestReportLayout::totalTooLargeIsRefused()
{
    QFETCH(QList<double>, amounts);
    QFETCH(QStringList, currencies);
    QFETCH(QStringList, texts);
    QFETCH(bool, tooLarge);
    QList<ReportRow> rows;
    for (int i = 0; i < amounts.size(); ++i) {
        ReportRow r;
        r.amount = Money::fromAmount(amounts[i]);
        r.currency = currencies[i];
        rows << r;
    }
    const ReportTotals totals = ReportTotals::of(rows);
    QCOMPARE(totals.texts(), texts);
    QCOMPARE(totals.tooLarge(), tooLarge);

    // The printed summary never shows a wrapped, negative sum.
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    ReportData data;
    for (int i = 0; i < amounts.size(); ++i)
        data.rows << row(l, rows[i].amount ? rows[i].amount->cents() : 0, currencies[i]);
    for (int i = 0; i < amounts.size(); ++i)
        data.rows[i].amount = rows[i].amount;
    // Every expected total text, including the refusal, must appear in the printed document.
    const QStringList printed = ReportBuilder::build(l, "T", data, Today).texts();
    for (const QString &text : texts)
        QVERIFY2(printed.contains(text), qPrintable(text));
}

void TestReportLayout::longTextRule()
{
    // 44 characters ending in "-SON", longer than any column in these layouts.
    const QString longText = "1234567890123456789012345678901234567890-SON";
    for (LayoutId id : {LayoutId::CompanyFirst, LayoutId::CompanySecond, LayoutId::CustomerFirst,
                        LayoutId::CustomerSecond}) {
        const ReportLayout &l = ReportLayouts::layout(id);
        ReportData d;
        QMap<QString, QString> texts;
        for (const ReportColumn &c : l.columns)
            texts[c.field] = longText;
        d.rows << row(l, 100, "TL", texts);
        const ReportDocument doc = ReportBuilder::build(l, "X", d, Today);
        const bool isCompany = id == LayoutId::CompanyFirst || id == LayoutId::CompanySecond;
        for (const ReportItem &i : doc.pages[0].items) {
            if (i.text != longText)
                continue;
            // Find the column by position.
            const ReportColumn *column = nullptr;
            // Picks the column whose span strictly contains the item's left edge; if several
            // match, the last one wins.
            for (const ReportColumn &c : l.columns)
                if (i.rect.left() > l.marginLeft + c.left && i.rect.left() < l.marginLeft + c.left + c.width)
                    column = &c;
            QVERIFY(column);
            // Only company layouts let these four fields run past their rectangle. CompanyFirst
            // has no BANKA_ADI or HESAP_NUMARASI columns, so only two of them apply there.
            const bool grows = isCompany && QStringList{"CEK_NUMARASI", "CEKI_ALAN", "BANKA_ADI", "HESAP_NUMARASI"}
                                            .contains(column->field);
            QCOMPARE(i.clip, !grows);
        }
    }
}

void TestReportLayout::customTitleStays()
{
    // setTitle changes only the given id; CustomerFirst keeps its default, as the next checks
    // show.
    ReportLayouts::setTitle(LayoutId::CompanyFirst, "OCAK LİSTESİ");
    ReportLayouts::setTitle(LayoutId::CompanySecond, "OCAK LİSTESİ");
    QCOMPARE(ReportLayouts::title(LayoutId::CompanyFirst), QString("OCAK LİSTESİ"));
    QCOMPARE(ReportLayouts::title(LayoutId::CustomerFirst), QString("MÜŞTERİ ÇEK RAPORU"));
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    const ReportDocument doc = ReportBuilder::build(l, ReportLayouts::title(LayoutId::CompanyFirst), rows(l, 1), Today);
    QVERIFY(doc.texts().contains("OCAK LİSTESİ"));
    QVERIFY(!doc.texts().contains("FİRMA ÇEK RAPORU"));
    // An emptied title is kept as empty, not taken for "never set".
    ReportLayouts::setTitle(LayoutId::CompanyFirst, "");
    // cleanup restores the default titles after this test.
    QCOMPARE(ReportLayouts::title(LayoutId::CompanyFirst), QString(""));
}

void TestReportLayout::steppedBuildEqualsWholeBuild()
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CustomerFirst);
    // 95 rows of 123,45 €, enough for several steps.
    const ReportData d = rows(l, 95, 12345, "€");
    ReportBuilder b(l, "X", d, Today);
    // Nothing is built yet, so the percentage is 0. After 10 of 95 rows (10.5 %) percent() reports
    // 10. step() returns false while rows remain.
    QCOMPARE(b.percent(), 0);
    QVERIFY(!b.step(10));
    QCOMPARE(b.rowsDone(), 10);
    QCOMPARE(b.percent(), 10);
    // Steps 7 rows at a time until step() returns true; the remaining 85 rows take 13 calls (12 ×
    // 7 = 84, then 1).
    while (!b.step(7)) {
    }
    QCOMPARE(b.percent(), 100);
    // The stepped result must equal a build done in one call, compared with ReportDocument's
    // operator==.
    QCOMPARE(b.document(), ReportBuilder::build(l, "X", d, Today));
}

void TestReportLayout::saveAndLoad()
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanySecond);
    const ReportDocument doc = ReportBuilder::build(l, "KAYIT", rows(l, 70), Today);
    QBuffer buffer;
    // ReadWrite lets the same buffer take the save and then serve the load; seek(0) rewinds it
    // first, otherwise reading would start at the end.
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(doc.save(&buffer));
    buffer.seek(0);
    const ReportDocument back = ReportDocument::load(&buffer);
    QCOMPARE(back, doc);
    // Orientation and the layout's report title both survive the save and load.
    QCOMPARE(back.orientation, QPageLayout::Landscape);
    QCOMPARE(back.reportTitle, QString("FİRMA ÇEKLERİ"));
}

void TestReportLayout::loadRejectsOtherFiles()
{
    // Bytes that begin like a PDF header but are not a saved report; load must throw AppError
    // instead of returning a document.
    QByteArray junk("%PDF-1.4 not a saved report");
    QBuffer buffer(&junk);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY_THROWS_EXCEPTION(AppError, ReportDocument::load(&buffer));

    // A saved report cut short is refused too.
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    QBuffer full;
    full.open(QIODevice::ReadWrite);
    // 50 rows make a save that spans more than one page, so cutting it in half leaves it
    // incomplete.
    ReportBuilder::build(l, "X", rows(l, 50), Today).save(&full);
    QByteArray cut = full.data().left(full.data().size() / 2);
    QBuffer half(&cut);
    half.open(QIODevice::ReadOnly);
    QVERIFY_THROWS_EXCEPTION(AppError, ReportDocument::load(&half));
}

void TestReportLayout::pdfHasPagesAndTexts()
{
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The temporary folder and the PDF inside it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.pdf");
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    // 50 portrait rows give 42 on the first page and 8 plus the summary on the second. Row 0 gets
    // a long cheque number and row 1 is switched to €.
    ReportData d = rows(l, 50, 10000, "TL");
    QMap<QString, QString> wide{{"CEK_NUMARASI", "NO-1234567890-1234567890-1234567890-UZUN"}};
    d.rows[0] = row(l, 10000, "TL", wide);
    d.rows[1] = row(l, 10000, "€");
    const ReportDocument doc = ReportBuilder::build(l, ReportLayouts::title(LayoutId::CompanyFirst), d, Today);
    QCOMPARE(doc.pages.size(), 2);
    QVERIFY(ReportRenderer::writePdf(doc, path));

    const QString first = pdfText(path, 1);
    QVERIFY2(first.contains("FİRMA ÇEK RAPORU"), qPrintable(first));
    QVERIFY(first.contains("Rapor Tarihi :13.12.2026"));
    QVERIFY(first.contains("Sayfa No:1"));
    QVERIFY(first.contains("ÇEK NUMARASI"));
    // The company cheque number is printed in full past its rectangle.
    QVERIFY(first.contains("NO-1234567890-1234567890-1234567890-UZUN"));
    const QString second = pdfText(path, 2);
    QVERIFY(second.contains("Sayfa No:2"));
    QVERIFY(second.contains("Listelenen Kayıt Sayısı :50"));
    // 49 TL rows × 100,00 = 4.900,00 TL, listed apart from the single 100,00 € row.
    QVERIFY(second.contains("4.900,00 TL"));
    QVERIFY(second.contains("100,00 €"));
    // The document has two pages, so asking for page 3 must give no text.
    QVERIFY(pdfText(path, 3).trimmed().isEmpty());

    // Writing to a folder that does not exist fails instead of pretending.
    QVERIFY(!ReportRenderer::writePdf(doc, dir.filePath("yok/rapor.pdf")));
}

// QTEST_MAIN provides main() for this test class, and the moc include builds the Q_OBJECT code for
// a class declared inside this .cpp.
QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"

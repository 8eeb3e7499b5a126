#include "reports/report_layout.h"

#include <array>

double ReportLayout::pageWidth() const
{
    return orientation == QPageLayout::Portrait ? 210.0 : 297.0;
}

double ReportLayout::pageHeight() const
{
    return orientation == QPageLayout::Portrait ? 297.0 : 210.0;
}

double ReportLayout::printableWidth() const
{
    return pageWidth() - marginLeft - marginRight;
}

const ReportColumn *ReportLayout::amountColumn() const
{
    for (const ReportColumn &c : columns)
        if (c.amount)
            return &c;
    return nullptr;
}

namespace {

ReportColumn col(const char *caption, const char *field, double left, double width,
                 double captionPt, bool grows = false)
{
    ReportColumn c;
    c.caption = QString::fromUtf8(caption);
    c.field = QString::fromLatin1(field);
    c.left = left;
    c.width = width;
    c.captionPt = captionPt;
    c.amount = c.field == QLatin1String("CEK_TUTARI");
    c.growsBeyondBox = grows;
    return c;
}

ReportLayout firmaBase(const char *name, const char *label)
{
    ReportLayout l;
    l.name = QString::fromLatin1(name);
    l.reportTitle = QStringLiteral("FİRMA ÇEKLERİ");
    l.titleLabel = QString::fromLatin1(label);
    l.designTitle = QStringLiteral("FİRMA ÇEK RAPORU");
    l.basePt = 9;
    l.headerHeight = 18;
    l.totalCaption = QStringLiteral("T O P L A M");
    l.totalCaptionBox = {2.6, 17.2};
    l.totalBox = {22.8, 35.2};
    l.totalInRectangle = true;
    l.summaryTopLine = true;
    l.countRightAligned = true;
    return l;
}

ReportLayout musteriBase(const char *name, const char *label)
{
    ReportLayout l;
    l.name = QString::fromLatin1(name);
    l.reportTitle = QStringLiteral("ALINAN ÇEKLER");
    l.titleLabel = QString::fromLatin1(label);
    l.designTitle = QStringLiteral("MÜŞTERİ ÇEK RAPORU");
    l.orientation = QPageLayout::Landscape;
    l.marginLeft = l.marginRight = 8;
    l.basePt = 8;
    l.headerHeight = 17.7;
    l.totalCaption = QStringLiteral("TOPLAM");
    l.totalInRectangle = false;
    l.summaryTopLine = false;
    return l;
}

std::array<ReportLayout, 4> makeLayouts()
{
    ReportLayout f1 = firmaBase("firma_tumrapor", "QRLabel1");
    f1.columns = {
        col("VADE TARİHİ", "VADE_TARIHI", 0.5, 20.6, 9),
        col("ÇEK TUTARI", "CEK_TUTARI", 21.7, 37.3, 9),
        col("PT", "PARATURU", 59.5, 5.8, 9),
        col("ÇEK DURUMU", "CEK_DURUMU", 65.9, 24.6, 9),
        col("ÇEK NUMARASI", "CEK_NUMARASI", 90.8, 37.0, 9, true),
        col("ÇEKİ ALAN", "CEKI_ALAN", 128.3, 60.3, 9, true),
    };
    f1.countBox = {141.8, 47.4};

    ReportLayout f2 = firmaBase("firma_tumrapor2", "QRLabel20");
    f2.orientation = QPageLayout::Landscape;
    f2.columns = {
        col("VADE TARİHİ", "VADE_TARIHI", 0.5, 20.6, 9),
        col("ÇEK TUTARI", "CEK_TUTARI", 21.7, 37.3, 9),
        col("PT", "PARATURU", 59.5, 5.8, 9),
        col("ÇEK NUMARASI", "CEK_NUMARASI", 65.9, 37.0, 9, true),
        col("BANKA ADI", "BANKA_ADI", 103.5, 50.5, 9, true),
        col("BANKA HESAP NUM.", "HESAP_NUMARASI", 154.5, 37.8, 9, true),
        col("ÇEKİ ALAN", "CEKI_ALAN", 192.9, 58.2, 9, true),
        col("ÇEK DURUMU", "CEK_DURUMU", 251.6, 24.6, 9),
    };
    f2.countBox = {228.6, 47.4};

    ReportLayout m1 = musteriBase("musteri_tumrapor", "QRLabel8");
    m1.columns = {
        col("VADE TA.", "VADE_TARIHI", 0.5, 16.7, 8),
        col("ÇEKİN TUTARI", "CEK_TUTARI", 17.7, 29.6, 8),
        col("PT", "PARATURU", 47.6, 5.6, 9),
        col("ÇEKİN DURUMU", "CEK_DURUM", 53.4, 26.2, 8),
        col("BANKA ADI", "BANKASI", 79.9, 33.9, 8),
        col("ÇEKİ VEREN", "KESIDECI", 114.0, 45.0, 8),
        col("TAHSİLE VERD. BANKA", "TAHSIL_BANKA", 159.3, 33.9, 8),
        col("ÇEKİ CİRO EDEN", "CIRO_EDEN", 193.4, 45.0, 8),
        col("ÇEKİ CİRO ETTİĞİMİZ KİŞİ", "KIME_CIRO", 238.7, 42.1, 8),
    };
    m1.totalCaptionBox = {1.3, 13.2};
    m1.totalBox = {16.7, 32.0};
    m1.countBox = {232.8, 47.4};
    m1.countRightAligned = true;

    ReportLayout m2 = musteriBase("musteri_tumrapor2", "QRLabel30");
    m2.columns = {
        col("HESAP SAHİBİ", "HESAPSAHIBI", 0.5, 41.3, 8),
        col("BANKA ADI", "BANKASI", 42.1, 33.9, 8),
        col("BANKA ŞUBESİ", "SUBESI", 76.2, 40.5, 8),
        col("HESAP NUMARASI", "HESAPNO", 117.2, 37.0, 8),
        col("ÇEK NUMARASI", "CEK_NUMARASI", 154.8, 37.0, 8),
        col("VADE TA.", "VADE_TARIHI", 192.4, 16.7, 8),
        col("ÇEKİN TUTARI", "CEK_TUTARI", 209.6, 29.6, 8),
        col("PT", "PARATURU", 239.4, 5.6, 9),
        col("ÇEK TAKİP NUMARASI", "CEK_TAKIP_NO", 245.8, 34.7, 8),
    };
    m2.totalCaptionBox = {174.9, 13.2};
    m2.totalBox = {190.5, 48.7};
    m2.countBox = {2.1, 47.4};
    m2.countRightAligned = false;

    return {f1, f2, m1, m2};
}

const std::array<ReportLayout, 4> &layouts()
{
    static const std::array<ReportLayout, 4> all = makeLayouts();
    return all;
}

std::array<QString, 4> &titles()
{
    static std::array<QString, 4> t;
    return t;
}

} // namespace

namespace ReportLayouts {

const ReportLayout &layout(Id id)
{
    return layouts()[static_cast<size_t>(id)];
}

const ReportLayout *byName(const QString &name)
{
    for (const ReportLayout &l : layouts())
        if (l.name == name)
            return &l;
    return nullptr;
}

QString title(Id id)
{
    const QString &t = titles()[static_cast<size_t>(id)];
    return t.isNull() ? layout(id).designTitle : t;
}

void setTitle(Id id, const QString &text)
{
    // An empty title is a title too; only a null string means "never replaced".
    titles()[static_cast<size_t>(id)] = text.isNull() ? QStringLiteral("") : text;
}

void resetTitles()
{
    for (QString &t : titles())
        t = QString();
}

} // namespace ReportLayouts

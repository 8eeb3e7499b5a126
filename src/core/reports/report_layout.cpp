/*
 * Defines the four fixed report layouts, their page geometry, and per-layout titles that can be
 * replaced at run time. makeLayouts builds the layouts once from a company base and a customer
 * base, adding per-layout columns positioned in mm from the left margin. layouts() keeps them in a
 * function-local static, so the references and pointers handed out by layout and byName stay valid
 * for the whole program. Titles are held in a parallel array, where a null entry means the
 * layout's design title is used.
 */
#include "reports/report_layout.h"

#include "domain/columns.h"

#include <array>

// Width and height swap with orientation.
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

// Returns the first column bound to the amount field, or nullptr, in which case the summary draws
// no amount frame.
const ReportColumn *ReportLayout::amountColumn() const
{
    for (const ReportColumn &c : columns)
        if (c.amount)
            return &c;
    return nullptr;
}

namespace {

// The amount flag comes from the field rather than a parameter, so any column bound to
// Column::Amount is right-aligned and can carry the total's frame.
ReportColumn col(const char *caption, const QString &field, double left, double width,
                 double captionPt, bool grows = false)
{
    ReportColumn c;
    c.caption = QString::fromUtf8(caption);
    c.field = field;
    c.left = left;
    c.width = width;
    c.captionPt = captionPt;
    c.amount = c.field == Column::Amount;
    c.growsBeyondBox = grows;
    return c;
}

// Shared settings for the company layouts; columns and countBox are set per layout.
ReportLayout companyBase(const char *name)
{
    ReportLayout l;
    l.name = QString::fromLatin1(name);
    l.reportTitle = QStringLiteral("FİRMA ÇEKLERİ");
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

// Shared landscape settings for the customer layouts, with 8 mm side margins and no summary frame
// or top line.
ReportLayout customerBase(const char *name)
{
    ReportLayout l;
    l.name = QString::fromLatin1(name);
    l.reportTitle = QStringLiteral("ALINAN ÇEKLER");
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

// layout(id) picks from this array by position, so the order here fixes which layout each Id
// names.
std::array<ReportLayout, 4> makeLayouts()
{
    ReportLayout companyFirst = companyBase("firma_tumrapor");
    companyFirst.columns = {
        col("VADE TARİHİ", Column::DueDate, 0.5, 20.6, 9),
        col("ÇEK TUTARI", Column::Amount, 21.7, 37.3, 9),
        col("PT", Column::Currency, 59.5, 5.8, 9),
        col("ÇEK DURUMU", Column::CompanyStatus, 65.9, 24.6, 9),
        col("ÇEK NUMARASI", Column::ChequeNumber, 90.8, 37.0, 9, true),
        col("ÇEKİ ALAN", Column::CompanyRecipient, 128.3, 60.3, 9, true),
    };
    // The count box ends at 141.8 + 47.4 = 189.2 mm.
    companyFirst.countBox = {141.8, 47.4};

    ReportLayout companySecond = companyBase("firma_tumrapor2");
    companySecond.orientation = QPageLayout::Landscape;
    companySecond.columns = {
        col("VADE TARİHİ", Column::DueDate, 0.5, 20.6, 9),
        col("ÇEK TUTARI", Column::Amount, 21.7, 37.3, 9),
        col("PT", Column::Currency, 59.5, 5.8, 9),
        col("ÇEK NUMARASI", Column::ChequeNumber, 65.9, 37.0, 9, true),
        col("BANKA ADI", Column::CompanyBank, 103.5, 50.5, 9, true),
        col("BANKA HESAP NUM.", Column::CompanyAccountNumber, 154.5, 37.8, 9, true),
        col("ÇEKİ ALAN", Column::CompanyRecipient, 192.9, 58.2, 9, true),
        col("ÇEK DURUMU", Column::CompanyStatus, 251.6, 24.6, 9),
    };
    // Landscape, so this count box ends at 228.6 + 47.4 = 276.0 mm.
    companySecond.countBox = {228.6, 47.4};

    ReportLayout customerFirst = customerBase("musteri_tumrapor");
    customerFirst.columns = {
        col("VADE TA.", Column::DueDate, 0.5, 16.7, 8),
        col("ÇEKİN TUTARI", Column::Amount, 17.7, 29.6, 8),
        col("PT", Column::Currency, 47.6, 5.6, 9),
        col("ÇEKİN DURUMU", Column::CustomerStatus, 53.4, 26.2, 8),
        col("BANKA ADI", Column::CustomerBank, 79.9, 33.9, 8),
        col("ÇEKİ VEREN", Column::CustomerDrawer, 114.0, 45.0, 8),
        col("TAHSİLE VERD. BANKA", Column::CustomerCollectionBank, 159.3, 33.9, 8),
        col("ÇEKİ CİRO EDEN", Column::CustomerEndorser, 193.4, 45.0, 8),
        col("ÇEKİ CİRO ETTİĞİMİZ KİŞİ", Column::CustomerEndorsedTo, 238.7, 42.1, 8),
    };
    customerFirst.totalCaptionBox = {1.3, 13.2};
    customerFirst.totalBox = {16.7, 32.0};
    customerFirst.countBox = {232.8, 47.4};
    // Set here because customerBase leaves it at its default.
    customerFirst.countRightAligned = true;

    ReportLayout customerSecond = customerBase("musteri_tumrapor2");
    customerSecond.columns = {
        col("HESAP SAHİBİ", Column::CustomerAccountHolder, 0.5, 41.3, 8),
        col("BANKA ADI", Column::CustomerBank, 42.1, 33.9, 8),
        col("BANKA ŞUBESİ", Column::CustomerBranch, 76.2, 40.5, 8),
        col("HESAP NUMARASI", Column::CustomerAccountNumber, 117.2, 37.0, 8),
        col("ÇEK NUMARASI", Column::ChequeNumber, 154.8, 37.0, 8),
        col("VADE TA.", Column::DueDate, 192.4, 16.7, 8),
        col("ÇEKİN TUTARI", Column::Amount, 209.6, 29.6, 8),
        col("PT", Column::Currency, 239.4, 5.6, 9),
        col("ÇEK TAKİP NUMARASI", Column::CustomerTrackingNumber, 245.8, 34.7, 8),
    };
    customerSecond.totalCaptionBox = {174.9, 13.2};
    customerSecond.totalBox = {190.5, 48.7};
    customerSecond.countBox = {2.1, 47.4};
    // The count moves to the left edge, while the total moves under the amount column near the
    // right.
    customerSecond.countRightAligned = false;

    return {companyFirst, companySecond, customerFirst, customerSecond};
}

const std::array<ReportLayout, 4> &layouts()
{
    // Built on first use; C++ initialises a function-local static only once.
    static const std::array<ReportLayout, 4> all = makeLayouts();
    return all;
}

std::array<QString, 4> &titles()
{
    // Entries start as null strings, meaning not replaced.
    static std::array<QString, 4> t;
    return t;
}

} // namespace

namespace ReportLayouts {

const ReportLayout &layout(Id id)
{
    return layouts()[static_cast<size_t>(id)];
}

// Linear search by name; an unknown name gives nullptr.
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
    // Only a null entry falls back, so a title set to an empty string shows as empty.
    return t.isNull() ? layout(id).designTitle : t;
}

void setTitle(Id id, const QString &text)
{
    // An empty title is a title too; only a null string means "never replaced".
    titles()[static_cast<size_t>(id)] = text.isNull() ? QStringLiteral("") : text;
}

void resetTitles()
{
    // Back to null, so title() again returns each design title.
    for (QString &t : titles())
        t = QString();
}

} // namespace ReportLayouts

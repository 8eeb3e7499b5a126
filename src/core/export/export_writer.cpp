/*
 * Turns cell values into text for the writers, formats numbers, converts between text and bytes,
 * and picks a writer for each export format. displayText gives what a reader sees: the options'
 * date format and separators, and Money amounts as Money prints them. dataText gives fixed machine
 * forms: ISO dates, '.' decimals and no grouping. StreamWriter::write lets a subclass stream into
 * the temporary file's device and then raises any write the device refused, and createWriter maps
 * each Format to a new writer.
 */
#include "export/export_writer.h"

#include "config/product.h"
#include "domain/money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

namespace Export {

// The fixed message is the text the user sees when an export is cancelled through ProgressTicker.
ExportCancelled::ExportCancelled()
    : ExportError(QStringLiteral("Aktarım durduruldu; dosya yazılmadı."))
{
}

namespace Values {

// Money, Number, Integer and Serial count as numeric. The zip writers use this to right-align
// cells, and the spreadsheet writers use it to store real numbers instead of text.
bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Money:
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Serial:
        return true;
    default:
        return false;
    }
}

// A QDateTime keeps only its date. Text is tried first as ISO and then as Product::DateFormat.
// Anything else gives an invalid QDate, and callers then fall back to the value's plain text.
QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString s = value.toString();
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, Product::DateFormat);
    return d;
}

QString formatNumber(double value, int decimals, const QString &decimalSeparator,
                     const QString &thousandsSeparator)
{
    // Works on the absolute value so the sign can be added once, after grouping; for example,
    // -1234567.5 with 2 decimals gives "1234567.50" here. QString::number always writes '.' as the
    // decimal point, so the split below can look for it.
    QString digits = QString::number(value < 0 ? -value : value, 'f', decimals);
    QString intPart = digits, frac;
    // With zero decimals there is no '.', so frac stays empty and no decimal separator is written.
    if (const int dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    if (!thousandsSeparator.isEmpty()) {
        // Inserting from the right end leftwards keeps the earlier positions valid: "1234567"
        // takes a separator at 4 and then at 1, giving "1.234.567" with ".".
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, thousandsSeparator);
    }
    QString r;
    // "-0,00" would read as a negative amount; a value that rounds to zero has no sign.
    bool zero = true;
    // The test is on the rounded digits, not on value: -0.004 with 2 decimals rounds to "0.00",
    // which has no non-zero digit, so no minus sign is written.
    for (QChar c : digits)
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    if (value < 0 && !zero)
        r += QLatin1Char('-');
    r += intPart;
    if (!frac.isEmpty())
        r += decimalSeparator + frac;
    return r;
}

namespace {
// With two decimals an amount is written as Money writes it, so the file shows the kuruş the
// grid and the reports show; other decimal counts, and amounts beyond Money, as plain numbers.
QString moneyText(double amount, const ExportOptions &options)
{
    const std::optional<Money> money = options.decimals == 2 ? Money::fromAmount(amount) : std::nullopt;
    if (!money)
        return formatNumber(amount, options.decimals, options.decimalSeparator, options.thousandsSeparator);
    return money->format(options.decimalSeparator, options.thousandsSeparator);
}
} // namespace

QString displayText(const QVariant &value, const Column &column, const ExportOptions &options)
{
    // A null or invalid value gives an empty string whatever the column type.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (column.type) {
    case FieldType::Date: {
        const QDate d = toDate(value);
        // An empty options.dateFormat falls back to Product::DateFormat. A value that does not
        // parse as a date is written as its raw text rather than left blank.
        return d.isValid() ? d.toString(options.dateFormat.isEmpty() ? Product::DateFormat
                                                                     : options.dateFormat)
                           : value.toString();
    }
    case FieldType::Money:
        return moneyText(value.toDouble(), options);
    case FieldType::Number: {
        // Up to 15 significant digits with trailing zeros dropped: 2.50 becomes "2,5" with a ","
        // separator. Exponent forms such as "1.5e+20" keep their '.'.
        QString s = QString::number(value.toDouble(), 'g', 15);
        if (!s.contains(QLatin1Char('e')))
            s.replace(QLatin1Char('.'), options.decimalSeparator);
        return s;
    }
    case FieldType::Integer:
    case FieldType::Serial:
        return QString::number(value.toLongLong());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case FieldType::Text:
    case FieldType::Memo:
        // Text and Memo, like any type not listed, use the value's own toString below.
        break;
    }
    return value.toString();
}

QString dataText(const QVariant &value, const Column &column)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (column.type) {
    case FieldType::Date: {
        const QDate d = toDate(value);
        return d.isValid() ? d.toString(Qt::ISODate) : value.toString();
    }
    case FieldType::Money:
        // Money is always written with two decimals and '.': 1234.5 becomes "1234.50", whatever
        // the options say.
        return QString::number(value.toDouble(), 'f', 2);
    case FieldType::Number:
        return QString::number(value.toDouble(), 'g', 15);
    case FieldType::Integer:
    case FieldType::Serial:
        return QString::number(value.toLongLong());
    case FieldType::Boolean:
        // Booleans become "1" or "0", not the words used by displayText.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return value.toString();
}

QByteArray encode(const QString &text, Encoding encoding)
{
    // Every Encoding other than Utf8 goes through the windows-1254 codec, and decode mirrors this
    // choice.
    if (encoding == Encoding::Utf8)
        return text.toUtf8();
    QStringEncoder enc("windows-1254");
    return enc.encode(text);
}

QString decode(const QByteArray &bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    QStringDecoder dec("windows-1254");
    return dec.decode(bytes);
}

} // namespace Values

void StreamWriter::write(const TableSource &table, const ExportOptions &options,
                         AtomicFile &file, const ProgressFn &progress)
{
    // A refused write stops the writer; the exporter tells the device's reason.
    writeTo(*file.device(), table, options, progress);
    // A write the device refused leaves a failure on the file, which is thrown here after writeTo
    // returns. If writeTo throws on its own, this check is skipped.
    if (file.hasFailed())
        throw file.failure();
}

// Returns a new writer for each call. Doc and Rtf both get RtfWriter. A Format value not listed
// here gives nullptr.
std::unique_ptr<Writer> createWriter(Format format)
{
    switch (format) {
    case Format::Xls: return std::make_unique<XmlSpreadsheetWriter>();
    case Format::Xlsx: return std::make_unique<XlsxWriter>();
    case Format::Access: return std::make_unique<AccessWriter>();
    case Format::Doc:
    case Format::Rtf: return std::make_unique<RtfWriter>();
    case Format::Docx: return std::make_unique<DocxWriter>();
    case Format::Html: return std::make_unique<HtmlWriter>();
    case Format::Pdf: return std::make_unique<PdfWriter>();
    case Format::Text: return std::make_unique<TextWriter>();
    case Format::Xml: return std::make_unique<XmlWriter>();
    case Format::Dbf: return std::make_unique<DbfWriter>();
    case Format::Csv: return std::make_unique<CsvWriter>();
    case Format::Dif: return std::make_unique<DifWriter>();
    case Format::Sylk: return std::make_unique<SylkWriter>();
    case Format::Latex: return std::make_unique<LatexWriter>();
    case Format::Sql: return std::make_unique<SqlWriter>();
    case Format::Ods: return std::make_unique<OdsWriter>();
    case Format::Odt: return std::make_unique<OdtWriter>();
    case Format::Clipboard: return std::make_unique<ClipboardWriter>();
    }
    return nullptr;
}

} // namespace Export

/*
 * Holds the table of export formats and saves and loads export settings as JSON. Each FormatInfo
 * entry ties a Format to its settings key, the label the user sees and a file extension, and the
 * lookups below search this list in order. toJson writes every option under a fixed "kind" marker.
 * fromJson reads such a document onto a copy, keeping current values for keys that are missing or
 * of the wrong type, and replaces the options only when the whole document passes its checks.
 */
#include "export/export_options.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Export {

const QList<FormatInfo> &formats()
{
    // Built once on first use and kept for the life of the program; the clipboard entry has no
    // extension because nothing is written to a file.
    static const QList<FormatInfo> list = {
        {Format::Xls, "xls", QStringLiteral("Excel 97-2003 (*.xls) – XML Elektronik Tablo 2003 olarak yazılır"), ".xls", false, false},
        {Format::Xlsx, "xlsx", QStringLiteral("Excel 2007 çalışma kitabı (*.xlsx)"), ".xlsx", false, false},
        {Format::Access, "access", QStringLiteral("Access tablosu – SQLite veritabanı olarak yazılır (*.sqlite)"), ".sqlite", false, false},
        {Format::Doc, "doc", QStringLiteral("Word 97-2003 (*.doc) – RTF olarak yazılır"), ".doc", false, true},
        {Format::Docx, "docx", QStringLiteral("Word 2007 belgesi (*.docx)"), ".docx", false, true},
        {Format::Rtf, "rtf", QStringLiteral("Zengin metin belgesi (*.rtf)"), ".rtf", false, true},
        {Format::Html, "html", QStringLiteral("HTML sayfası (*.html)"), ".html", true, true},
        {Format::Pdf, "pdf", QStringLiteral("PDF belgesi (*.pdf)"), ".pdf", false, true},
        {Format::Text, "txt", QStringLiteral("Düz metin, hizalı sütunlar (*.txt)"), ".txt", true, true},
        {Format::Xml, "xml", QStringLiteral("XML verisi, UTF-8 (*.xml)"), ".xml", false, false},
        {Format::Dbf, "dbf", QStringLiteral("dBase tablosu (*.dbf)"), ".dbf", true, false},
        {Format::Csv, "csv", QStringLiteral("CSV, ayraçlı metin (*.csv)"), ".csv", true, true},
        {Format::Dif, "dif", QStringLiteral("DIF veri değişim biçimi (*.dif)"), ".dif", true, false},
        {Format::Sylk, "slk", QStringLiteral("SYLK sembolik bağlantı (*.slk)"), ".slk", true, false},
        {Format::Latex, "tex", QStringLiteral("LaTeX belgesi (*.tex)"), ".tex", true, true},
        {Format::Sql, "sql", QStringLiteral("SQL betiği: CREATE TABLE ve INSERT (*.sql)"), ".sql", true, false},
        {Format::Ods, "ods", QStringLiteral("OpenDocument hesap tablosu (*.ods)"), ".ods", false, false},
        {Format::Odt, "odt", QStringLiteral("OpenDocument metin belgesi (*.odt)"), ".odt", false, true},
        {Format::Clipboard, "clipboard", QStringLiteral("Panoya kopyala (sekmeyle ayrılmış metin)"), "", false, true},
    };
    return list;
}

const FormatInfo &formatInfo(Format format)
{
    for (const FormatInfo &f : formats())
        if (f.format == format)
            return f;
    // A value missing from the list falls back to the first entry, Xls.
    return formats().first();
}

// On false, `format` is left as it was.
bool formatFromKey(const QString &key, Format &format)
{
    for (const FormatInfo &f : formats()) {
        if (f.key == key) {
            format = f.format;
            return true;
        }
    }
    return false;
}

QByteArray ExportOptions::toJson() const
{
    QJsonObject o;
    // fromJson refuses any document without this exact marker.
    o["kind"] = "vorlen-export-settings";
    o["format"] = formatInfo(format).key;
    o["fileName"] = fileName;
    o["fields"] = QJsonArray::fromStringList(fields);
    o["headerRow"] = headerRow;
    o["csvSeparator"] = csvSeparator;
    o["csvQuote"] = csvQuote;
    o["dateFormat"] = dateFormat;
    o["decimalSeparator"] = decimalSeparator;
    o["thousandsSeparator"] = thousandsSeparator;
    o["decimals"] = decimals;
    // Only these two names are written; fromJson maps any name other than windows-1254 to UTF-8.
    o["encoding"] = encoding == Encoding::Windows1254 ? "windows-1254" : "utf-8";
    o["title"] = title;
    o["openAfter"] = openAfter;
    o["accessTable"] = accessTable;
    o["sqlTable"] = sqlTable;
    o["sheetTitle"] = sheetTitle;
    o["pageFooter"] = pageFooter;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool ExportOptions::fromJson(const QByteArray &json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    if (o.value("kind").toString() != QLatin1String("vorlen-export-settings"))
        return false;

    // Changes go to a copy, so a rejected document leaves these options untouched.
    ExportOptions r = *this;
    // An unknown format key rejects the whole document; a missing one keeps the current format.
    if (o.contains("format") && !formatFromKey(o.value("format").toString(), r.format))
        return false;
    // Takes a value only if it is a string; any other type keeps the current value.
    const auto str = [&o](const char *key, QString &target) {
        if (o.value(key).isString())
            target = o.value(key).toString();
    };
    str("fileName", r.fileName);
    // A fields array replaces the whole list, and entries that are not strings are dropped.
    if (o.value("fields").isArray()) {
        r.fields.clear();
        for (const QJsonValue &v : o.value("fields").toArray())
            if (v.isString())
                r.fields.append(v.toString());
    }
    if (o.value("headerRow").isBool())
        r.headerRow = o.value("headerRow").toBool();
    str("csvSeparator", r.csvSeparator);
    str("csvQuote", r.csvQuote);
    str("dateFormat", r.dateFormat);
    str("decimalSeparator", r.decimalSeparator);
    str("thousandsSeparator", r.thousandsSeparator);
    // Held within 0..10: 15 becomes 10 and -3 becomes 0.
    if (o.value("decimals").isDouble())
        r.decimals = qBound(0, o.value("decimals").toInt(), 10);
    if (o.value("encoding").isString())
        r.encoding = o.value("encoding").toString() == QLatin1String("windows-1254")
                         ? Encoding::Windows1254 : Encoding::Utf8;
    str("title", r.title);
    if (o.value("openAfter").isBool())
        r.openAfter = o.value("openAfter").toBool();
    str("accessTable", r.accessTable);
    str("sqlTable", r.sqlTable);
    str("sheetTitle", r.sheetTitle);
    str("pageFooter", r.pageFooter);
    // A separator must be one character and not the quote; anything else would write an
    // unreadable file.
    if (r.csvSeparator.size() != 1 || r.csvQuote.size() > 1 || r.csvSeparator == r.csvQuote)
        return false;
    // Both table names must contain more than blanks, since each is written as a table name in its
    // export.
    if (r.accessTable.trimmed().isEmpty() || r.sqlTable.trimmed().isEmpty())
        return false;
    *this = r;
    return true;
}

} // namespace Export

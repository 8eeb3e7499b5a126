#pragma once

#include "config/product.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Export {

// The formats the export dialog offers, in the order of its list.
enum class Format {
    Xls,        // XML Spreadsheet 2003, which Excel opens as .xls
    Xlsx,
    Access,     // an SQLite database holding the table
    Doc,        // RTF, which Word opens as .doc
    Docx,
    Rtf,
    Html,
    Pdf,
    Text,
    Xml,
    Dbf,
    Csv,
    Dif,
    Sylk,
    Latex,
    Sql,
    Ods,
    Odt,
    Clipboard,
};

enum class Encoding { Utf8, Windows1254 };

struct FormatInfo
{
    Format format;
    QString key;        // stable name in settings files ("xlsx", "csv", …)
    QString label;      // shown in the format list, says plainly what is written
    QString extension;  // with the dot; empty for the clipboard
    bool textEncoding;  // honours the encoding option
    bool usesDisplayText; // writes dates and numbers with the date and number formats
};

const QList<FormatInfo> &formats();
const FormatInfo &formatInfo(Format format);
// Format by settings key; false when the key is unknown.
bool formatFromKey(const QString &key, Format &format);

// Everything the writers need to know. The defaults are the dialog's defaults.
struct ExportOptions
{
    Format format = Format::Xlsx;
    QString fileName;
    // Field names in export order; empty exports every offered field in its order.
    QStringList fields;

    bool headerRow = true;
    QString csvSeparator = QStringLiteral(";");
    QString csvQuote = QStringLiteral("\"");
    QString dateFormat = Product::DateFormat;
    QString decimalSeparator = QStringLiteral(",");
    QString thousandsSeparator = QStringLiteral(".");
    int decimals = 2;
    Encoding encoding = Encoding::Utf8;
    QString title;     // heading of the document formats (HTML, PDF, RTF, Word, LaTeX, ODT)
    bool openAfter = false;

    // Fixed by the program: not offered in the dialog, but kept in settings files.
    QString accessTable = QStringLiteral("EXPORT_TABLE");
    QString sqlTable = QStringLiteral("EXPORT_TABLE");
    QString sheetTitle = QStringLiteral("Sheet 1");
    QString pageFooter = QStringLiteral("Page &P of &N");

    QByteArray toJson() const;
    // Reads a settings file's content; false (and the options unchanged) when it is not one.
    bool fromJson(const QByteArray &json);
};

} // namespace Export

#pragma once

#include "config/app_error.h"
#include "config/atomic_file.h"
#include "export/export_options.h"
#include "export/export_table.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace Export {

// A failure the user is told about in words (no file left behind).
class ExportError : public AppError
{
public:
    using AppError::AppError;
};

// The user stopped the export.
class ExportCancelled : public ExportError
{
public:
    ExportCancelled();
};

// Called while rows are written: rows done and total. Returning false stops the export.
using ProgressFn = std::function<bool(int done, int total)>;

// Reports progress now and then and stops the writer when asked to.
class ProgressTicker
{
public:
    ProgressTicker(const ProgressFn &fn, int total) : m_fn(fn), m_total(total) {}
    // Throws ExportCancelled when the callback says stop.
    void row(int done)
    {
        if (m_fn && (done % 256 == 0 || done == m_total) && !m_fn(done, m_total))
            throw ExportCancelled();
    }

private:
    const ProgressFn &m_fn;
    int m_total;
};

// Value texts shared by the writers.
// A column's title in a file: its label, or its name when it has none.
inline QString headerText(const Column &c)
{
    return c.label.isEmpty() ? c.name : c.label;
}

// Every line break as "\n" ("\r\n" and a lone "\r" included).
inline QString normalizeBreaks(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

inline QStringList textLines(const QString &s)
{
    return normalizeBreaks(s).split(QLatin1Char('\n'));
}

namespace Values {
bool isNumeric(FieldType type);
// Text as the user reads it: dates and numbers in the options' formats, booleans as Evet/Hayır.
QString displayText(const QVariant &value, const Column &column, const ExportOptions &options);
// Text for data formats: ISO dates, '.' as decimal point, no grouping.
QString dataText(const QVariant &value, const Column &column);
// Number with the given separators, e.g. 1234567.5 -> "1.234.567,50".
QString formatNumber(double value, int decimals, const QString &decimalSeparator,
                     const QString &thousandsSeparator);
QDate toDate(const QVariant &value);
// Encodes text in the chosen encoding.
QByteArray encode(const QString &text, Encoding encoding);
QString decode(const QByteArray &bytes, Encoding encoding);
} // namespace Values

// One file format. Writers are plain classes: they read the table and the options and write
// one file, the exporter's temporary file (`file`), through its device or at its temporary
// path; the exporter puts it in place afterwards. A write the system or a library refuses is
// thrown as FileWriteError naming file.targetPath().
class Writer
{
public:
    virtual ~Writer() = default;
    virtual void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
                       const ProgressFn &progress) = 0;
    // Files written beside the main one, by extension (e.g. "cpg" for a dBase code page).
    virtual QStringList sidecarExtensions(const ExportOptions &) const { return {}; }
};

// Writers whose output is one stream of bytes, built in memory or written to a device.
class StreamWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
    virtual void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                         const ProgressFn &progress) = 0;
};

class CsvWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
    // One line of fields joined by the separator, quoted where needed.
    static QString line(const QStringList &fields, const QString &separator, const QString &quote);
};

class TextWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class HtmlWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class XmlWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class XmlSpreadsheetWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class RtfWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class DifWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class SylkWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class LatexWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
};

class SqlWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
    static QString quoteIdentifier(const QString &name);
    static QString quoteString(const QString &text);
};

// Tab-separated text for pasting into a spreadsheet; the exporter puts it on the clipboard.
class ClipboardWriter : public StreamWriter
{
public:
    void writeTo(QIODevice &out, const TableSource &table, const ExportOptions &options,
                 const ProgressFn &progress) override;
    static QString text(const TableSource &table, const ExportOptions &options,
                        const ProgressFn &progress = {});
};

class XlsxWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
};

class DocxWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
};

class OdsWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
};

class OdtWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
};

class PdfWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
};

class DbfWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
    QStringList sidecarExtensions(const ExportOptions &options) const override;
    // Field names of at most ten characters, unique, as dBase allows.
    static QStringList fieldNames(const QList<Column> &columns);
};

class AccessWriter : public Writer
{
public:
    void write(const TableSource &table, const ExportOptions &options, AtomicFile &file,
               const ProgressFn &progress) override;
};

std::unique_ptr<Writer> createWriter(Format format);

} // namespace Export

#pragma once

// Shared by the writers whose output is a single text or XML stream; not part of the export
// interface.
#include "config/system_error_text.h"
#include "export/export_writer.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringEncoder>

namespace Export::TextStream {


inline const QString CRLF = QStringLiteral("\r\n");

// Collects text and writes it to the device in the chosen encoding, a block at a time.
class TextOut
{
public:
    TextOut(QIODevice &dev, Encoding encoding)
        : m_dev(dev), m_encoding(encoding), m_encoder("windows-1254")
    {
        m_buf.reserve(1 << 16);
    }
    ~TextOut() = default;

    TextOut &operator<<(const QString &s)
    {
        m_buf += s;
        if (m_buf.size() > 60000)
            flush();
        return *this;
    }
    TextOut &operator<<(QLatin1StringView s)
    {
        m_buf += s;
        if (m_buf.size() > 60000)
            flush();
        return *this;
    }
    void flush()
    {
        const QByteArray bytes =
            m_encoding == Encoding::Utf8 ? m_buf.toUtf8() : QByteArray(m_encoder.encode(m_buf));
        if (m_dev.write(bytes) != bytes.size())
            throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(SystemErrorText::translated(m_dev.errorString())));
        m_buf.clear();
    }

private:
    QIODevice &m_dev;
    Encoding m_encoding;
    QStringEncoder m_encoder;
    QString m_buf;
};

inline QString cellText(const TableSource &t, int row, int col, const QList<Column> &cols,
                 const ExportOptions &o)
{
    return Values::displayText(t.value(row, col), cols.at(col), o);
}

inline bool validXmlName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return re.match(name).hasMatch() && !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// Element names of the XML format: the field names where they are valid names.
inline QStringList xmlNames(const QList<Column> &cols)
{
    QStringList names;
    for (int i = 0; i < cols.size(); ++i)
        names << (validXmlName(cols.at(i).name) ? cols.at(i).name
                                                : QStringLiteral("ALAN_%1").arg(i + 1));
    return names;
}

} // namespace Export::TextStream

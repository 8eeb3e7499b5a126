#pragma once

// Shared pieces of the fuzz targets: a failed invariant stops the run (libFuzzer then keeps the
// input as a crash file), and the input is cut into the parts a target needs.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

// Prints what did not hold, with the texts involved, and aborts.
[[noreturn]] inline void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "\n*** Invariant failed: %s\n%s\n", what, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool condition, const char *what, const QString &detail = QString())
{
    if (!condition)
        fail(what, detail);
}

// Shows a text with its invisible characters spelled out, for failure messages.
inline QString visible(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return u'"' + out + u'"';
}

// The input cut at every zero byte: a target reads its parts in order; missing parts are empty.
// Seed files are therefore plain text with NUL bytes between the parts.
class Parts
{
public:
    Parts(const uint8_t *data, size_t size)
        : m_parts(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0'))
    {
    }
    QByteArray next() { return m_index < m_parts.size() ? m_parts.at(m_index++) : QByteArray(); }
    // The first byte of the next part, or 0.
    unsigned char nextByte()
    {
        const QByteArray part = next();
        return part.isEmpty() ? 0 : static_cast<unsigned char>(part.at(0));
    }

private:
    QList<QByteArray> m_parts;
    qsizetype m_index = 0;
};

} // namespace Fuzz

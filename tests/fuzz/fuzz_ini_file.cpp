// Fuzz target: the settings-file reader and writer (IniFile).
//
// Input parts (cut at zero bytes): flags, the file's bytes, a section, a key, a value (all in
// Windows-1254, the file's code page). The key and section are made into names the program could
// use (one line, no "=", "]", no leading ";" or "["). Invariants, on any file content:
// - a value written reads back as the same text (blanks around it dropped, cut at 2047
//   characters), and the file's other lines stay as they were, in their order: the write
//   replaces one line, inserts one line in its section, or appends the section at the end;
// - writing the same value again leaves the file byte for byte unchanged;
// - integers, booleans and colours written read back as the same value;
// - the value read as an integer is what the file format says: decimal, or "$" / "0x"
//   hexadecimal as a 32-bit pattern, otherwise the default.

#include "fuzz_support.h"

#include "config/app_error.h"
#include "config/color_text.h"
#include "config/ini_file.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPair>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <limits>
#include <optional>

namespace {

constexpr int kMaxValueLength = 2047;

QTemporaryDir *g_dir = nullptr;

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1254");
    return decoder.decode(bytes);
}

// The file's lines: each ends at LF or CR LF; the last one may have no line end, and then
// everything after the last LF is its text.
QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString all = decode(f.readAll());
    if (all.isEmpty())
        return {};
    QStringList lines = all.split(u'\n');
    if (all.endsWith(u'\n'))
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(u'\r') && (all.endsWith(u'\n') || i + 1 < lines.size()))
            lines[i].chop(1);
    return lines;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString oneLine(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

QString sectionName(const QByteArray &bytes)
{
    QString s = oneLine(decode(bytes));
    s.remove(u']');
    s = s.trimmed();
    return s.isEmpty() ? QStringLiteral("S") : s;
}

QString keyName(const QByteArray &bytes)
{
    QString k = oneLine(decode(bytes));
    k.remove(u'=');
    k = k.trimmed();
    if (k.isEmpty() || k.startsWith(u';') || k.startsWith(u'['))
        k.prepend(u'K');
    return k;
}

bool isHeader(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.contains(u']');
}

// `after` is `before` with the line `written` put in: in place of one line, inserted once
// (inside the section `section`), or as a new section at the end.
void checkOtherLinesKept(const QStringList &before, const QStringList &after, const QString &section,
                         const QString &written, const QString &what)
{
    const QString detail = what + QStringLiteral("\nbefore: ") + Fuzz::visible(before.join(u'\n'))
                           + QStringLiteral("\nafter:  ") + Fuzz::visible(after.join(u'\n'));
    if (after.size() == before.size()) {
        int changed = 0;
        for (int i = 0; i < before.size(); ++i) {
            if (before[i] != after[i]) {
                ++changed;
                Fuzz::check(after[i] == written, "the changed line is the key's line", detail);
            }
        }
        Fuzz::check(changed <= 1, "at most one line changed", detail);
        return;
    }
    if (after.size() == before.size() + 1) {
        int at = 0;
        while (at < before.size() && before[at] == after[at])
            ++at;
        Fuzz::check(after[at] == written, "the inserted line is the key's line", detail);
        for (int i = at; i < before.size(); ++i)
            Fuzz::check(before[i] == after[i + 1], "lines after the inserted one unchanged", detail);
        // The inserted line belongs to the section: the nearest header above it names it.
        int header = at - 1;
        while (header >= 0 && !isHeader(after[header]))
            --header;
        Fuzz::check(header >= 0, "the inserted line is inside a section", detail);
        const QString t = after[header].trimmed();
        const QString name = t.mid(1, t.indexOf(u']') - 1).trimmed();
        Fuzz::check(name.compare(section, Qt::CaseInsensitive) == 0, "inserted in its own section", detail);
        return;
    }
    Fuzz::check(after.size() == before.size() + 2, "one line changed or added, or a section added", detail);
    for (int i = 0; i < before.size(); ++i)
        Fuzz::check(before[i] == after[i], "lines before the new section unchanged", detail);
    Fuzz::check(after[before.size()] == u'[' + section + u']', "the new section's header", detail);
    Fuzz::check(after[before.size() + 1] == written, "the new section's line", detail);
}

// The integer the format defines for a value text, or nullopt when it is none.
std::optional<int> formatInteger(const QString &value)
{
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)([0-9]+)$"));
    static const QRegularExpression hex(QStringLiteral("^([+-]?)(?:\\$|0[xX])([0-9A-Fa-f]+)$"));
    const QString t = value.trimmed();
    if (const auto m = decimal.match(t); m.hasMatch()) {
        QString digits = m.captured(2);
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        if (digits.size() > 10)
            return std::nullopt;
        const qint64 v = (m.captured(1) == u"-" ? -1 : 1) * digits.toLongLong();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(v);
    }
    if (const auto m = hex.match(t); m.hasMatch()) {
        QString digits = m.captured(2);
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        if (digits.size() > 8)
            return std::nullopt;
        const qint64 pattern = qint32(quint32(digits.toULongLong(nullptr, 16)));
        return int(m.captured(1) == u"-" ? -pattern : pattern);
    }
    return std::nullopt;
}

// A whole section written at once (the grid layouts): its values read back in order, and the
// lines outside the section stay as they were. The value text, cut at "|", gives the values.
void checkSectionWrite(IniFile &ini, const QString &section, const QString &value, const QString &context)
{
    QList<QPair<QString, QString>> values;
    QStringList body;
    const QStringList pieces = value.split(u'|');
    for (int i = 0; i < pieces.size(); ++i) {
        values.append({QStringLiteral("Column%1").arg(i), pieces[i]});
        body << values.last().first + u'=' + values.last().second;
    }

    const QStringList before = linesOf(ini.path());
    int header = -1, end = before.size();
    for (int i = 0; i < before.size(); ++i) {
        if (!isHeader(before[i]))
            continue;
        if (header >= 0) {
            end = i;
            break;
        }
        const QString t = before[i].trimmed();
        if (t.mid(1, t.indexOf(u']') - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0)
            header = i;
    }
    ini.writeSectionValues(section, values);
    const QStringList after = linesOf(ini.path());

    QStringList expected;
    if (header < 0) {
        expected = before;
        expected << u'[' + section + u']' << body;
    } else {
        // The blank lines that close the section stay.
        while (end > header + 1 && before[end - 1].trimmed().isEmpty())
            --end;
        expected = before.mid(0, header + 1) + body + before.mid(end);
    }
    Fuzz::check(after == expected, "a section write keeps the other lines",
                context + QStringLiteral("\nbefore: ") + Fuzz::visible(before.join(u'\n'))
                    + QStringLiteral("\nafter:  ") + Fuzz::visible(after.join(u'\n')));
    QStringList keys;
    for (const auto &kv : values) {
        keys << kv.first;
        Fuzz::check(ini.readString(section, kv.first, QStringLiteral("<missing>"))
                        == kv.second.trimmed().left(kMaxValueLength),
                    "a section value reads back", context + u' ' + kv.first);
    }
    Fuzz::check(ini.readSection(section) == keys, "a section's keys read back in order", context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    const QString shm = QStringLiteral("/dev/shm");
    g_dir = QFileInfo(shm).isWritable() ? new QTemporaryDir(shm + QStringLiteral("/vorlen-fuzz-XXXXXX"))
                                       : new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Parts parts(data, size);
    const unsigned char flags = parts.nextByte();
    const QByteArray fileBytes = parts.next();
    const QString section = sectionName(parts.next());
    const QString key = keyName(parts.next());
    const QString value = oneLine(decode(parts.next()));

    const QString path = g_dir->filePath(QStringLiteral("Ayarlar.ini"));
    QFile::remove(path);
    if (!(flags & 1)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(fileBytes) != fileBytes.size())
            Fuzz::fail("could not prepare the file");
    }
    IniFile ini(path);
    const QString context = QStringLiteral("[%1] %2 = %3").arg(Fuzz::visible(section), Fuzz::visible(key),
                                                               Fuzz::visible(value));

    try {
        // Reading whatever the file holds never fails, except a colour that is none.
        ini.readString(section, key, QString());
        ini.readInteger(section, key, 0);
        ini.readSection(section);
        try {
            ini.readColor(section, key, Qt::black);
        } catch (const AppError &) {
        }

        // Text: reads back as written, nothing else touched.
        const QStringList before = linesOf(path);
        ini.writeString(section, key, value);
        const QString expected = value.trimmed().left(kMaxValueLength);
        const QString read = ini.readString(section, key, QStringLiteral("<missing>"));
        Fuzz::check(read == expected, "a written text reads back the same",
                    context + QStringLiteral("\nread: ") + Fuzz::visible(read));
        Fuzz::check(ini.valueExists(section, key), "a written key exists", context);
        Fuzz::check(ini.readSection(section).contains(key, Qt::CaseInsensitive),
                    "a written key is listed in its section", context);
        checkOtherLinesKept(before, linesOf(path), section, key + u'=' + value, context);

        // Writing it again changes nothing.
        const QByteArray once = bytesOf(path);
        ini.writeString(section, key, value);
        Fuzz::check(bytesOf(path) == once, "writing the same value again changes nothing", context);

        // The value read as an integer follows the format.
        const auto number = formatInteger(value);
        for (int def : {12345, -777}) {
            const int got = ini.readInteger(section, key, def);
            Fuzz::check(got == number.value_or(def), "an integer reads as the format says",
                        context + QStringLiteral("\nread %1, default %2").arg(got).arg(def));
        }

        // Integers, booleans and colours written read back the same.
        const QByteArray raw = fileBytes.left(4).leftJustified(4, '\0');
        const int integer = int(quint32(quint8(raw[0])) | quint32(quint8(raw[1])) << 8
                                | quint32(quint8(raw[2])) << 16 | quint32(quint8(raw[3])) << 24);
        ini.writeInteger(section, key, integer);
        Fuzz::check(ini.readInteger(section, key, integer ^ 1) == integer, "an integer reads back",
                    context + QStringLiteral("\n%1").arg(integer));
        ini.writeBool(section, key, integer & 1);
        Fuzz::check(ini.readBool(section, key, !(integer & 1)) == bool(integer & 1), "a boolean reads back",
                    context);
        const QColor colour{quint8(raw[0]), quint8(raw[1]), quint8(raw[2])};
        ini.writeColor(section, key, colour);
        const QColor back = ini.readColor(section, key, QColor(1, 2, 3));
        Fuzz::check(back.rgb() == colour.rgb(), "a colour reads back",
                    context + QStringLiteral("\n%1 read as %2").arg(colour.name(), back.name()));

        checkSectionWrite(ini, section, value, context);
    } catch (const AppError &e) {
        Fuzz::fail("a settings file operation failed", context + u'\n' + e.message());
    }
    return 0;
}

/*
 * Implements IniFile by reading the whole file into an IniText on every call, working on its lines
 * and, for writes, saving all lines back. findSection gives the line range of a section, and
 * lookup, the readers and the writers all work within that range. keyValue splits a line, while
 * sameName and foldedName make section and key matching case-insensitive. load and save carry the
 * Windows-1254 encoding and the final line-end state, so lines that a write does not touch keep
 * their text and order, with CR LF between them.
 */
#include "config/ini_file.h"

#include "config/app_error.h"
#include "config/atomic_file.h"
#include "config/color_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

// Longest value text returned by lookup and readSectionValues; anything after it is cut off.
constexpr int kMaxValueLength = 2047;

// The file as lines, with what is needed to write it back as it was.
struct IniText
{
    QStringList lines;
    bool finalLineEnd = true;  // the last line was followed by a line end
};

// A missing, unreadable or empty file gives no lines with finalLineEnd true, so readers find
// nothing and the first write starts a new file.
IniText load(const QString &path)
{
    IniText text;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return text;
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return text;
    QStringDecoder decoder("windows-1254");
    // Falls back to Latin-1 when the Windows-1254 codec is unavailable; save uses the same
    // fallback.
    const QString all = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    text.lines = all.split(QLatin1Char('\n'));
    text.finalLineEnd = all.endsWith(QLatin1Char('\n'));
    // Splitting text that ends in "\n" leaves an empty last element, which is dropped. For
    // example, "a\r\nb\r\n" gives ["a\r", "b\r", ""] and then ["a", "b"] once the CRs are chopped;
    // "a\r\nb\r" keeps "b\r".
    if (text.finalLineEnd)
        text.lines.removeLast();
    // A CR is part of the line end only before an LF; one that ends an unterminated last line
    // is the line's own and is written back.
    for (qsizetype i = 0; i < text.lines.size(); ++i)
        if (text.lines[i].endsWith(QLatin1Char('\r')) && (text.finalLineEnd || i + 1 < text.lines.size()))
            text.lines[i].chop(1);
    return text;
}

void save(const QString &path, const IniText &text)
{
    // Every line end is written as CR LF, whatever the file used before. No lines gives an empty
    // file.
    QString all = text.lines.join(QStringLiteral("\r\n"));
    if (text.finalLineEnd && !text.lines.isEmpty())
        all += QStringLiteral("\r\n");
    QStringEncoder encoder("windows-1254");
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(all)) : all.toLatin1();

    // What an interrupted write by earlier versions (through QSaveFile) left beside the file.
    const QFileInfo fi(path);
    // The prefix is the file's own name plus ".", with no suffix, which matches what QSaveFile
    // left for this file.
    removeStaleQtTemporaries(fi.absolutePath(), fi.fileName() + QLatin1Char('.'), {QString()});
    // Written whole and synced beside the file, then renamed: a full disk or a crash never
    // leaves the settings truncated.
    try {
        writeFileAtomically(path, bytes);
    } catch (const FileWriteError &e) {
        // Only the cause is kept from the FileWriteError; the message names the path in native
        // separators.
        throw AppError(QStringLiteral("Unable to write to %1\r\n%2").arg(QDir::toNativeSeparators(path), e.cause()));
    }
}

// "[name]" → name; anything else → nullopt.
std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // Text after "]" is ignored and the name is trimmed, so "[ Grid ] x" is "Grid". A line such as
    // "[abc" with no "]" is not a header and counts as a line of the section it stands in.
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line)
{
    return line.trimmed().startsWith(QLatin1Char(';'));
}

// Splits "key = value" into its trimmed parts; nullopt for lines without "=" and comments.
std::optional<std::pair<QString, QString>> keyValue(const QString &line)
{
    if (isComment(line))
        return std::nullopt;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    // The key is everything before the first "=", so a value may itself contain "=". "=x" gives an
    // empty key.
    return std::make_pair(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name in the form under which sameName finds it equal to another: each code point simply
// case-folded, as the case-insensitive compare does (no multi-character foldings).
QString foldedName(const QString &name)
{
    QString folded;
    folded.reserve(name.size());
    // Folding works per code point, so the result may differ in length from the name. It is only
    // used as a set key.
    for (const uint c : name.toUcs4()) {
        const char32_t f = QChar::toCaseFolded(char32_t(c));
        folded += QString::fromUcs4(&f, 1);
    }
    return folded;
}

// Line range [begin, end) of the first section of that name, or begin = -1.
struct SectionRange
{
    // header is the "[name]" line; end is the next header or the line count; all three stay -1
    // when the section is missing.
    int header = -1;
    int begin = -1;
    int end = -1;
};

SectionRange findSection(const QStringList &lines, const QString &section)
{
    SectionRange r;
    for (int i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name)
            continue;
        // Reaching the next header after a match closes the range. A later section with the same
        // name is never looked at. For example, in ["[A]", "x=1", "[B]"], section "a" gives header
        // 0, begin 1 and end 2.
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(*name, section)) {
            r.header = i;
            r.begin = i + 1;
        }
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

std::optional<QString> lookup(const QString &path, const QString &section, const QString &key)
{
    const IniText text = load(path);
    const SectionRange r = findSection(text.lines, section);
    if (r.header < 0)
        return std::nullopt;
    for (int i = r.begin; i < r.end; ++i) {
        const auto kv = keyValue(text.lines[i]);
        // The first matching key in the first matching section wins; later duplicates are never
        // read.
        if (kv && sameName(kv->first, key))
            return kv->second.left(kMaxValueLength);
    }
    return std::nullopt;
}

std::optional<qint64> parseInteger(const QString &raw)
{
    QString s = raw.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    // A "+" is accepted and dropped, unlike in ColorText.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    // Every character is checked here so that toULongLong never sees anything but digits, such as
    // blanks or a second sign.
    for (QChar c : s) {
        const bool ok = base == 10 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                   : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const quint64 magnitude = s.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // Decimal text must fit an int after the sign: from -2147483648 to 2147483647. "2147483648"
    // gives nullopt.
    if (base == 10) {
        if (magnitude > (negative ? 2147483648ULL : 2147483647ULL))
            return std::nullopt;
        return negative ? -qint64(magnitude) : qint64(magnitude);
    }
    // Hexadecimal is a 32-bit pattern: $FFFFFFFF reads as -1.
    if (magnitude > 0xFFFFFFFFULL)
        return std::nullopt;
    // The 32 bits are read as signed before the sign is applied: "$FFFFFFFF" gives -1, and "-$10"
    // gives -16.
    const qint64 value = qint32(quint32(magnitude));
    return negative ? -value : value;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_path);
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(load(m_path).lines, section).header >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return lookup(m_path, section, key).has_value();
}

QStringList IniFile::readSection(const QString &section) const
{
    const IniText text = load(m_path);
    const SectionRange r = findSection(text.lines, section);
    QStringList keys;
    // The header test in the loop condition makes a missing section give an empty list, since
    // begin is then -1.
    for (int i = r.begin; r.header >= 0 && i < r.end; ++i) {
        const auto kv = keyValue(text.lines[i]);
        if (!kv || kv->first.isEmpty())
            continue;
        bool seen = false;
        // Duplicates are found by comparing with every key kept so far, so "Width" and "WIDTH"
        // give one entry, the first.
        for (const QString &k : keys)
            seen = seen || sameName(k, kv->first);
        if (!seen)
            keys << kv->first;
    }
    return keys;
}

QList<QPair<QString, QString>> IniFile::readSectionValues(const QString &section) const
{
    const IniText text = load(m_path);
    const SectionRange r = findSection(text.lines, section);
    QList<QPair<QString, QString>> values;
    QSet<QString> seen;
    for (int i = r.begin; r.header >= 0 && i < r.end; ++i) {
        const auto kv = keyValue(text.lines[i]);
        if (!kv || kv->first.isEmpty())
            continue;
        // The folded form lets a set catch case-only duplicates, matching what sameName would say.
        const QString folded = foldedName(kv->first);
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        values.append({kv->first, kv->second.left(kMaxValueLength)});
    }
    return values;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return lookup(m_path, section, key).value_or(def);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const auto raw = lookup(m_path, section, key);
    if (!raw)
        return def;
    const auto v = parseInteger(*raw);
    // A missing key and a value that is not an integer both give def.
    return v ? int(*v) : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // def becomes 1 or 0, so text that is not an integer returns def unchanged; "2" and "-1" are
    // true.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

QColor IniFile::readColor(const QString &section, const QString &key, const QColor &def) const
{
    const auto raw = lookup(m_path, section, key);
    if (!raw)
        return def;
    if (const auto c = ColorText::parse(*raw))
        return *c;
    // A key that is present but unreadable as a colour is an error rather than a silent def.
    throw AppError(QStringLiteral("'%1' geçerli bir renk değeri değil ([%2] %3, %4)")
                       .arg(*raw, section, key, QDir::toNativeSeparators(m_path)));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    IniText text = load(m_path);
    // The key is written as the caller spells it, and the value is written as given, without
    // trimming.
    const QString line = key + QLatin1Char('=') + value;
    SectionRange r = findSection(text.lines, section);
    // A missing section is added at the end of the file with this one key. Because save joins
    // lines with CR LF, the old last line is kept apart from the new header.
    if (r.header < 0) {
        if (!text.lines.isEmpty() && !text.finalLineEnd)
            text.finalLineEnd = true;
        text.lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        text.finalLineEnd = true;
        save(m_path, text);
        return;
    }
    // Tracks the last non-blank line of the section, comments included; it stays at the header
    // when the section has only blank lines.
    int lastEntry = r.header;
    for (int i = r.begin; i < r.end; ++i) {
        if (text.lines[i].trimmed().isEmpty())
            continue;
        const auto kv = keyValue(text.lines[i]);
        if (kv && sameName(kv->first, key)) {
            // An existing key is replaced in place, with the caller's spelling of the name.
            text.lines[i] = line;
            save(m_path, text);
            return;
        }
        // For example, with ["[A]", "x=1", "", "[B]"], adding y gives lastEntry 1, so "y=…" goes
        // to index 2, ahead of the blank line.
        lastEntry = i;
    }
    // A new key goes after the section's last entry, before the blank lines that end it.
    text.lines.insert(lastEntry + 1, line);
    save(m_path, text);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeColor(const QString &section, const QString &key, const QColor &value)
{
    writeString(section, key, ColorText::format(value));
}

void IniFile::writeSectionValues(const QString &section, const QList<QPair<QString, QString>> &values)
{
    IniText text = load(m_path);
    QStringList body;
    // Keys and values are written as given, in list order; duplicates are not removed.
    for (const auto &kv : values)
        body << kv.first + QLatin1Char('=') + kv.second;
    const SectionRange r = findSection(text.lines, section);
    if (r.header < 0) {
        // A missing section is appended at the end of the file, with no blank line before it.
        text.lines << QLatin1Char('[') + section + QLatin1Char(']') << body;
    } else {
        int end = r.end;
        // Blank lines at the end of the section are kept, so the gap before the next header stays.
        // All other lines of the section are replaced, comments included.
        while (end > r.begin && text.lines[end - 1].trimmed().isEmpty())
            --end;
        // Removing from the back keeps the lower indices valid.
        for (int i = end - 1; i >= r.begin; --i)
            text.lines.removeAt(i);
        for (int i = 0; i < body.size(); ++i)
            text.lines.insert(r.begin + i, body[i]);
    }
    text.finalLineEnd = true;
    save(m_path, text);
}

void IniFile::eraseSection(const QString &section)
{
    IniText text = load(m_path);
    const SectionRange r = findSection(text.lines, section);
    if (r.header < 0)
        return;
    // Removes the header, every line of the section and its trailing blank lines. A missing
    // section causes no write.
    for (int i = r.end - 1; i >= r.header; --i)
        text.lines.removeAt(i);
    save(m_path, text);
}

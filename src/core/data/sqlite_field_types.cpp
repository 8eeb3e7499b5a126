/*
 * Maps the engine's field types to the column types declared in the file and back, and reads
 * values that SQLite stored as text or numbers into the schema's types. Dates come out as Julian
 * day numbers, and amounts and numbers as doubles. Booleans and whole numbers come out as
 * integers. Small byte-level helpers trim blanks, read fixed digit runs, check an ISO time tail
 * and drop digit-group separators, and the public readers build on them. Each reader returns a
 * three-way Read, so the caller can tell an empty cell from a value that cannot be read as its
 * type.
 */
#include "data/sqlite_engine.h"

#include "data/sqlite_field_types.h"
#include "data/turkish_text.h"

#include <QByteArray>
#include <QDate>
#include <QRegularExpression>

#include <cmath>

// How the engine's field types map to the column types declared in the file, both ways, and how
// a stored value is read as its field's type.

QString SqliteEngine::declaredType(const FieldDef &field)
{
    // Each declared type here reads back as the same field type through fieldFromDeclared:
    // VARCHAR(n) matches its size pattern, TEXT falls to Memo, and an INTEGER primary key comes
    // back as Serial.
    switch (field.type) {
    case FieldType::Serial: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Money: return QStringLiteral("MONEY");
    case FieldType::Number: return QStringLiteral("FLOAT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    }
    // Reached only when field.type holds none of the listed enumerators; such a field is declared
    // TEXT and reads back as Memo.
    return QStringLiteral("TEXT");
}

FieldDef SqliteEngine::fieldFromDeclared(const QString &name, const QString &declared, bool primaryKey)
{
    FieldDef f;
    f.name = name;
    f.label = name;
    // Trimming and upper-casing let lower-case or padded declarations match, e.g. " varchar ( 30 )
    // " gives Text of size 30.
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression sized(QStringLiteral("^(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = sized.match(t);
    if (m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(1).toInt();
    } else if (t.startsWith(u"INT")) {
        f.type = primaryKey ? FieldType::Serial : FieldType::Integer;
    } else if (t == u"DATE") {
        f.type = FieldType::Date;
    } else if (t == u"MONEY" || t == u"CURRENCY") {
        f.type = FieldType::Money;
    } else if (t == u"FLOAT" || t == u"REAL" || t == u"DOUBLE" || t == u"NUMERIC") {
        f.type = FieldType::Number;
    } else if (t == u"BOOLEAN" || t == u"BOOL") {
        f.type = FieldType::Boolean;
    } else {
        // Everything unmatched, such as TEXT, BLOB or an empty declared type, is read as Memo.
        f.type = FieldType::Memo;
    }
    // Only Text fields take their width from the declared size; every other type gets 10.
    f.displayWidth = f.type == FieldType::Text ? f.size : 10;
    return f;
}

// ---- reading stored values into the schema's types ----------------------------------------------

namespace SqliteStoredValue {

namespace {

bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The stored text without its surrounding blanks, as [begin, end); false when nothing is left
// (no text, or only blanks): an empty value, not an unreadable one.
bool trimmedText(const unsigned char *text, int bytes, const unsigned char *&begin, const unsigned char *&end)
{
    // A null text pointer is treated as an empty value, not as an unreadable one.
    if (!text)
        return false;
    begin = text;
    end = text + bytes;
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    return begin != end;
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// `count` digits at `p` as a number; false when one is no digit.
bool digits(const unsigned char *p, int count, int &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (!isDigit(p[i]))
            return false;
        value = value * 10 + (p[i] - '0');
    }
    return true;
}

Read julianOf(int year, int month, int day, qint64 &julianDay)
{
    const QDate date(year, month, day);
    // QDate rejects impossible days such as 2023-02-29, and years before 1 are refused as well.
    if (!date.isValid() || year < 1)
        return Read::Unreadable;
    julianDay = date.toJulianDay();
    return Read::Value;
}

// What may follow an ISO date: "T" or a blank, "HH:MM", optionally ":SS", a fraction and a
// time zone ("Z", "+03:00", "+0300", "+03").
bool isIsoTimeTail(const unsigned char *p, const unsigned char *end)
{
    if (p == end)
        return true;
    if (*p != 'T' && *p != 't' && *p != ' ')
        return false;
    ++p;
    int hour = 0, minute = 0, second = 0;
    // Needs at least the five bytes "HH:MM"; an hour above 23 or a minute above 59 fails the whole
    // date.
    if (end - p < 5 || !digits(p, 2, hour) || p[2] != ':' || !digits(p + 3, 2, minute) || hour > 23
        || minute > 59)
        return false;
    p += 5;
    if (p < end && *p == ':') {
        // A seconds value of 60 is let through, so a leap second still reads.
        if (end - p < 3 || !digits(p + 1, 2, second) || second > 60)
            return false;
        p += 3;
        if (p < end && *p == '.') {
            ++p;
            if (p == end || !isDigit(*p))
                return false;
            while (p < end && isDigit(*p))
                ++p;
        }
    }
    if (p < end && (*p == 'Z' || *p == 'z'))
        return p + 1 == end;
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
        int zoneHour = 0, zoneMinute = 0;
        // Zone hours run up to 14, and the zone minutes, with or without a colon, are optional.
        if (end - p < 2 || !digits(p, 2, zoneHour) || zoneHour > 14)
            return false;
        p += 2;
        if (p < end && *p == ':')
            ++p;
        if (p < end) {
            if (end - p != 2 || !digits(p, 2, zoneMinute) || zoneMinute > 59)
                return false;
            p += 2;
        }
    }
    return p == end;
}

// Digits grouped by threes with `separator` ("1.234.567"), the separators dropped into `out`.
bool ungroup(const QByteArray &text, char separator, QByteArray &out)
{
    const QList<QByteArray> groups = text.split(separator);
    // The first group holds one to three digits and each later group exactly three, so "1.234.567"
    // gives "1234567" while "12.34" fails.
    if (groups.size() < 2 || groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QByteArray &g = groups.at(i);
        if ((i > 0 && g.size() != 3) || g.isEmpty())
            return false;
        for (char c : g) {
            if (!isDigit(uchar(c)))
                return false;
        }
    }
    // join() with no separator concatenates the digit groups.
    out = groups.join();
    return true;
}

bool onlyDigits(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isDigit(uchar(c)))
            return false;
    }
    return true;
}

// Whole part `whole` (possibly grouped by `groupSeparator`) and fraction `fraction` (digits) to
// a number in C notation.
bool plainNumber(const QByteArray &whole, char groupSeparator, const QByteArray &fraction,
                 QByteArray &out)
{
    QByteArray digitsOnly;
    if (onlyDigits(whole))
        digitsOnly = whole;
    else if (!ungroup(whole, groupSeparator, digitsOnly))
        return false;
    // A fraction, when one is given, must be all digits; a null fraction means the number has
    // none.
    if (!fraction.isNull() && !onlyDigits(fraction))
        return false;
    out = fraction.isNull() ? digitsOnly : digitsOnly + '.' + fraction;
    return true;
}

} // namespace

Read dateFromText(const unsigned char *text, int bytes, qint64 &julianDay)
{
    const unsigned char *begin = nullptr;
    const unsigned char *end = nullptr;
    if (!trimmedText(text, bytes, begin, end))
        return Read::Empty;
    const qsizetype length = end - begin;
    int year = 0, month = 0, day = 0;
    // The ISO form is recognised by dashes at positions 4 and 7 of the trimmed text.
    if (length >= 10 && begin[4] == '-' && begin[7] == '-') {
        if (!digits(begin, 4, year) || !digits(begin + 5, 2, month) || !digits(begin + 8, 2, day)
            || !isIsoTimeTail(begin + 10, end))
            return Read::Unreadable;
        return julianOf(year, month, day, julianDay);
    }
    // A number the file's TEXT column turned into text is read as the number it was.
    bool isNumber = false;
    // A Julian day such as "2460000.5" stored as text goes on to dateFromNumber, where the same
    // range checks apply.
    const double asNumber =
        QByteArray::fromRawData(reinterpret_cast<const char *>(begin), length).toDouble(&isNumber);
    if (isNumber)
        return dateFromNumber(asNumber, julianDay);
    // d.m.yyyy, as the program shows dates.
    const unsigned char *p = begin;
    // Reads at most maxDigits digits from p, advances p past them and returns how many it read.
    auto digitRun = [&p, end](int maxDigits, int &value) {
        int count = 0;
        value = 0;
        while (p < end && isDigit(*p) && count < maxDigits) {
            value = value * 10 + (*p - '0');
            ++p;
            ++count;
        }
        return count;
    };
    // Day and month take one or two digits and the year exactly four, with nothing after, e.g.
    // "1.2.2024" is day 1, month 2.
    if (digitRun(2, day) == 0 || p == end || *p++ != '.' || digitRun(2, month) == 0 || p == end
        || *p++ != '.' || digitRun(4, year) != 4 || p != end)
        return Read::Unreadable;
    return julianOf(year, month, day, julianDay);
}

Read dateFromNumber(double number, qint64 &julianDay)
{
    // Years 1900 to 2199 in each reckoning; the three ranges do not meet, so a number is never
    // read two ways.
    constexpr double julian1900 = 2415020.5, julian2200 = 2524593.5;
    constexpr double unix1980 = 315532800.0, unix2200 = 7258118400.0;
    constexpr qint64 julianOfUnixEpoch = 2440588;
    if (!std::isfinite(number))
        return Read::Unreadable;
    if (number >= julian1900 && number < julian2200) {
        // A Julian day begins at noon; the calendar day of the moment is the one that ends then.
        julianDay = qint64(std::floor(number + 0.5));
        return Read::Value;
    }
    if (number >= unix1980 && number < unix2200) {
        // For example, 1728000000 seconds is 20000 whole days, so the Julian day is 2440588 +
        // 20000 = 2460588.
        julianDay = julianOfUnixEpoch + qint64(std::floor(number / 86400.0));
        return Read::Value;
    }
    // The millisecond range starts at about 3.16e11, above the seconds range's end near 7.26e9, so
    // the two cannot overlap.
    if (number >= unix1980 * 1000 && number < unix2200 * 1000) {
        julianDay = julianOfUnixEpoch + qint64(std::floor(number / 86400000.0));
        return Read::Value;
    }
    return Read::Unreadable;
}

Read numberFromText(const unsigned char *text, int bytes, double &number)
{
    const unsigned char *begin = nullptr;
    const unsigned char *end = nullptr;
    if (!trimmedText(text, bytes, begin, end))
        return Read::Empty;
    QByteArray body(reinterpret_cast<const char *>(begin), end - begin);
    QByteArray sign;
    // The sign is taken off and applied at the end, so the grouping rules below see digits and
    // separators only.
    if (body.startsWith('-') || body.startsWith('+')) {
        sign = body.left(1);
        body.remove(0, 1);
    }
    // A leading digit is required after the sign, so ".5" or "abc" is unreadable rather than zero.
    if (body.isEmpty() || !isDigit(uchar(body.front())))
        return Read::Unreadable;

    QByteArray plain;
    // The last comma and the last point decide which one is the decimal separator.
    const qsizetype lastComma = body.lastIndexOf(',');
    const qsizetype lastPoint = body.lastIndexOf('.');
    bool ok = false;
    if (lastComma < 0) {
        // As SQLite writes a number, or "1.234.567" grouped the Turkish way.
        const double v = body.toDouble(&ok);
        if (ok && std::isfinite(v)) {
            number = sign == "-" ? -v : v;
            return Read::Value;
        }
        ok = plainNumber(body, '.', QByteArray(), plain);
    } else if (lastPoint < 0) {
        // "1234,50", or "1,234,567" grouped with commas.
        if (body.count(',') == 1)
            ok = plainNumber(body.left(lastComma), '.', body.mid(lastComma + 1), plain);
        else
            ok = plainNumber(body, ',', QByteArray(), plain);
    } else if (lastComma > lastPoint) {
        // For example, "1.234,50" has whole part "1.234", which is ungrouped to "1234", and
        // fraction "50", giving "1234.50".
        ok = plainNumber(body.left(lastComma), '.', body.mid(lastComma + 1), plain);   // 1.234,50
    } else {
        // For example, "1,234.50" has whole part "1,234", which is ungrouped to "1234", giving
        // "1234.50".
        ok = plainNumber(body.left(lastPoint), ',', body.mid(lastPoint + 1), plain);   // 1,234.50
    }
    if (!ok)
        return Read::Unreadable;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return Read::Unreadable;
    number = sign == "-" ? -v : v;
    return Read::Value;
}

Read booleanFromText(const unsigned char *text, int bytes, bool &value)
{
    double number = 0;
    // A number is tried first, so "0" is false and "2" or "-1" is true; blank text stays empty.
    switch (numberFromText(text, bytes, number)) {
    case Read::Value:
        value = number != 0;
        return Read::Value;
    case Read::Empty:
        return Read::Empty;
    case Read::Unreadable:
        break;
    }
    // Only after the text fails as a number are the trimmed words compared, through
    // TurkishText::equalsFolded, against the yes and no words.
    const QString word = QString::fromUtf8(reinterpret_cast<const char *>(text), bytes).trimmed();
    for (const char *yes : {"true", "evet"}) {
        if (TurkishText::equalsFolded(word, QString::fromUtf8(yes))) {
            value = true;
            return Read::Value;
        }
    }
    for (const char *no : {"false", "hayır"}) {
        if (TurkishText::equalsFolded(word, QString::fromUtf8(no))) {
            value = false;
            return Read::Value;
        }
    }
    return Read::Unreadable;
}

Read integerFromNumber(double number, qint64 &integer)
{
    // Within the 53 bits where a double holds every whole number exactly.
    constexpr double limit = 9007199254740992.0;
    // The limit is 2^53; fractional values such as 2.5, and infinities, are unreadable rather than
    // rounded.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > limit)
        return Read::Unreadable;
    integer = qint64(number);
    return Read::Value;
}

Read integerFromText(const unsigned char *text, int bytes, qint64 &integer)
{
    const unsigned char *begin = nullptr;
    const unsigned char *end = nullptr;
    if (!trimmedText(text, bytes, begin, end))
        return Read::Empty;
    bool ok = false;
    // Whole-number text is tried as a 64-bit integer first, which keeps values beyond 2^53 exact;
    // otherwise "1.234,00" reads through numberFromText as 1234, while "12.5" is unreadable.
    const qint64 v = QByteArray::fromRawData(reinterpret_cast<const char *>(begin), end - begin).toLongLong(&ok);
    if (ok) {
        integer = v;
        return Read::Value;
    }
    double number = 0;
    if (numberFromText(begin, int(end - begin), number) != Read::Value)
        return Read::Unreadable;
    return integerFromNumber(number, integer);
}

} // namespace SqliteStoredValue

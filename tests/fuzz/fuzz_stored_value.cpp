// Fuzz target: the values a database file made by another tool may hold where the program's
// schema expects a date, an amount, a boolean or a whole number. The input is one stored text
// (as SQLite hands it over, not necessarily valid UTF-8), and the first eight bytes also read as
// a stored number. Invariants:
// - nothing crashes, whatever the bytes;
// - a date read from text or a number is a day of years 1 to 9999 (numbers: 1900 to 2199), and
//   its ISO text reads back as the same day;
// - a number read from text is finite or an infinity SQLite would also give, and its shortest
//   exact text reads back as the same number;
// - a whole number read from text reads back from its decimal text.

#include "fuzz_support.h"

#include "data/sqlite_field_types.h"

#include <QByteArray>
#include <QDate>

#include <cmath>
#include <cstring>

namespace {

using SqliteStoredValue::Read;

const unsigned char *bytesOf(const QByteArray &text)
{
    return reinterpret_cast<const unsigned char *>(text.constData());
}

void checkDay(qint64 julianDay, int fromYear, int toYear, const char *what, const QByteArray &input)
{
    const QDate day = QDate::fromJulianDay(julianDay);
    Fuzz::check(day.isValid() && day.year() >= fromYear && day.year() <= toYear, what,
                QString::fromLatin1(input.toHex()));
    const QByteArray iso = day.toString(Qt::ISODate).toLatin1();
    qint64 again = 0;
    Fuzz::check(SqliteStoredValue::dateFromText(bytesOf(iso), int(iso.size()), again) == Read::Value
                    && again == julianDay,
                "an ISO date read back", QString::fromLatin1(iso));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto *bytes = bytesOf(text);
    const int length = int(text.size());

    qint64 julianDay = 0;
    if (SqliteStoredValue::dateFromText(bytes, length, julianDay) == Read::Value)
        checkDay(julianDay, 1, 9999, "a date read from text", text);

    double number = 0;
    if (SqliteStoredValue::numberFromText(bytes, length, number) == Read::Value && std::isfinite(number)) {
        const QByteArray exact = QByteArray::number(number, 'g', 17);
        double again = 0;
        Fuzz::check(SqliteStoredValue::numberFromText(bytesOf(exact), int(exact.size()), again) == Read::Value
                        && again == number,
                    "a number read back", QString::fromLatin1(exact));
    }

    bool flag = false;
    SqliteStoredValue::booleanFromText(bytes, length, flag);

    qint64 whole = 0;
    if (SqliteStoredValue::integerFromText(bytes, length, whole) == Read::Value) {
        const QByteArray decimal = QByteArray::number(whole);
        qint64 again = 0;
        Fuzz::check(SqliteStoredValue::integerFromText(bytesOf(decimal), int(decimal.size()), again) == Read::Value
                        && again == whole,
                    "a whole number read back", QString::fromLatin1(decimal));
    }

    if (size >= sizeof(double)) {
        double stored = 0;
        std::memcpy(&stored, data, sizeof stored);
        if (SqliteStoredValue::dateFromNumber(stored, julianDay) == Read::Value)
            checkDay(julianDay, 1900, 2199, "a date read from a number", text.left(8));
        SqliteStoredValue::integerFromNumber(stored, whole);
    }
    return 0;
}

#pragma once

#include <QtGlobal>

#include <sqlite3.h>

// Reading a value SQLite stored into the type the program's schema gives its column. The
// program writes dates as ISO "YYYY-MM-DD" text and amounts as REAL, but a register made by
// another tool may hold its dates as ISO text with a time, as Julian-day or Unix numbers, and
// its amounts as text; each is read here, and a value that is no such thing is told apart from
// an empty one.
namespace SqliteStoredValue {

enum class Read {
    Value,        // read; the out parameter holds it
    Empty,        // NULL or blank text
    Unreadable,   // something that is not a value of the type
};

// Dates: ISO "YYYY-MM-DD" text, optionally followed by a time ("T" or a blank, "HH:MM",
// seconds, fraction, time zone; the date is taken as written), or "dd.mm.yyyy" text; numbers
// only where they are plainly a date of years 1900 to 2199: a Julian day (SQLite's own numeric
// dates, 2415020.5 to 2524593.5), Unix seconds from 1980 on, or Unix milliseconds from 1980 on
// (their UTC day), also when a TEXT column holds such a number as text. Anything else, such as
// a day count of a spreadsheet, is unreadable.
Read dateFromText(const unsigned char *text, int bytes, qint64 &julianDay);
Read dateFromNumber(double number, qint64 &julianDay);

// Numbers and amounts: text as SQLite writes a number ("1234.5", "-1e3"), or the Turkish way
// ("1234,50", "1.234,50"), or grouped with commas ("1,234.50"). "1.234" is read as SQLite
// writes it, one point two three four.
Read numberFromText(const unsigned char *text, int bytes, double &number);

// Booleans: 0/1 and other numbers (non-zero is true), "true"/"false", "evet"/"hayır".
Read booleanFromText(const unsigned char *text, int bytes, bool &value);

// Whole numbers: integers, and reals or number texts without a fraction.
Read integerFromText(const unsigned char *text, int bytes, qint64 &integer);
Read integerFromNumber(double number, qint64 &integer);

// The same, for any stored value. `Access` gives type(), text(), bytes(), real() and integer()
// of one value (a result column, or an argument of an SQL function).
template <typename Access>
Read readDate(const Access &v, qint64 &julianDay)
{
    switch (v.type()) {
    case SQLITE_NULL: return Read::Empty;
    case SQLITE_TEXT: return dateFromText(v.text(), v.bytes(), julianDay);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return dateFromNumber(v.real(), julianDay);
    default: return Read::Unreadable;
    }
}

template <typename Access>
Read readNumber(const Access &v, double &number)
{
    switch (v.type()) {
    case SQLITE_NULL: return Read::Empty;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: number = v.real(); return Read::Value;
    case SQLITE_TEXT: return numberFromText(v.text(), v.bytes(), number);
    default: return Read::Unreadable;
    }
}

template <typename Access>
Read readBoolean(const Access &v, bool &value)
{
    switch (v.type()) {
    case SQLITE_NULL: return Read::Empty;
    case SQLITE_INTEGER: value = v.integer() != 0; return Read::Value;
    case SQLITE_FLOAT: value = v.real() != 0; return Read::Value;
    case SQLITE_TEXT: return booleanFromText(v.text(), v.bytes(), value);
    default: return Read::Unreadable;
    }
}

template <typename Access>
Read readInteger(const Access &v, qint64 &integer)
{
    switch (v.type()) {
    case SQLITE_NULL: return Read::Empty;
    case SQLITE_INTEGER: integer = v.integer(); return Read::Value;
    case SQLITE_FLOAT: return integerFromNumber(v.real(), integer);
    case SQLITE_TEXT: return integerFromText(v.text(), v.bytes(), integer);
    default: return Read::Unreadable;
    }
}

// One column of the current result row.
struct ColumnValue
{
    sqlite3_stmt *statement;
    int column;
    int type() const { return sqlite3_column_type(statement, column); }
    const unsigned char *text() const { return sqlite3_column_text(statement, column); }
    int bytes() const { return sqlite3_column_bytes(statement, column); }
    double real() const { return sqlite3_column_double(statement, column); }
    qint64 integer() const { return sqlite3_column_int64(statement, column); }
};

// One argument of an SQL function.
struct ArgumentValue
{
    sqlite3_value *value;
    int type() const { return sqlite3_value_type(value); }
    const unsigned char *text() const { return sqlite3_value_text(value); }
    int bytes() const { return sqlite3_value_bytes(value); }
    double real() const { return sqlite3_value_double(value); }
    qint64 integer() const { return sqlite3_value_int64(value); }
};

} // namespace SqliteStoredValue

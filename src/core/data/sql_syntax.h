#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The small SQL and filter dialect the windows speak, parsed into a syntax tree. The tree is
// executed by an engine back end with bound parameters, or evaluated in memory by a dataset
// filter; the text itself never reaches the database.
//
// Statements:
//   SELECT * | col [AS a], ... | DISTINCT col | DISTINCT(col) [AS a] | count(*) [AS a]
//     FROM table [WHERE cond] [ORDER BY col [ASC|DESC]]
//   UPDATE table SET col = literal WHERE cond
//   DELETE FROM table WHERE cond
// Conditions: col op literal with op one of = <> > < >= <=, joined by AND / OR, in parentheses
// nested at most kMaxNesting deep.
// Literals: 'text' (quotes doubled inside), 'dd.mm.yyyy' (a date where compared with a date
// column), integers and decimal numbers, also beyond 64 bits (digits 0-9 only). Keywords in any
// case; line breaks are blanks.
namespace Sql {

// Deepest nesting of parentheses a condition may have. The windows build two or three levels;
// the bound keeps the recursive parser, the filter and SQLite's own parser (which gives up at
// about thirty levels of AND/OR groups) far from their limits, whatever text arrives.
constexpr int kMaxNesting = 25;

enum class CompareOp { Eq, Ne, Lt, Gt, Le, Ge };
// The operator as the dialect writes it ("=", "<>", "<", …).
QString compareOpText(CompareOp op);

struct Literal
{
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    QString text;        // Text: the unquoted value; Number: the digits as written
    double number = 0;   // Number: the value, or the nearest double to it
    // Number written without a decimal point whose value fits 64 bits; `integer` is then exact.
    // A longer one is still a number: it compares through `number`.
    bool isInteger = false;
    qint64 integer = 0;

    // The text as a dd.mm.yyyy date; invalid when it is not one.
    QDate asDate() const;
};

struct Condition
{
    enum class Kind { Compare, And, Or };
    Kind kind = Kind::Compare;
    // Compare
    QString field;
    CompareOp op = CompareOp::Eq;
    Literal value;
    // And / Or
    std::vector<Condition> operands;
};

struct SelectItem
{
    enum class Kind { AllColumns, Column, CountAll };
    Kind kind = Kind::Column;
    QString column;
    QString alias;

    QString resultName() const { return alias.isEmpty() ? column : alias; }
};

struct Statement
{
    enum class Kind { Select, Update, Delete };
    Kind kind = Kind::Select;
    QString table;
    // Select
    bool distinct = false;
    QList<SelectItem> items;
    QString orderBy;
    bool orderDescending = false;
    // Update
    QString setColumn;
    Literal setValue;
    // Select (optional), Update and Delete (required)
    std::optional<Condition> where;

    // A plain "SELECT * FROM table" with at most a WHERE and ORDER BY clause.
    bool isSelectAll() const;
};

// Parses one statement; throws DatabaseError naming what was not understood.
Statement parseStatement(const QString &text);
// Parses a filter expression (a condition); throws DatabaseError as above.
Condition parseFilter(const QString &text);

// "fct.db" -> "fct": table names may carry the file extension of the old table files.
QString normalizedTableName(const QString &name);

} // namespace Sql

// Fuzz target: the SQL / filter dialect parser and the in-memory filter.
//
// The input is the text of a filter (UTF-8). Invariants:
// - parsing either succeeds or throws DatabaseError; nothing else escapes, nothing crashes;
// - the same condition after "SELECT * FROM t WHERE " parses to the same tree;
// - a parsed condition written back as text (text literals through the program's quoting helper)
//   parses to the same tree again;
// - the filter built from it evaluates each row as its comparisons, combined by AND / OR, say;
// - the input used as a text literal, quoted by the program's helpers, comes back from the
//   parser unchanged, also as the query bar's prefix search.

#include "fuzz_support.h"

#include "config/app_error.h"
#include "data/filter_matcher.h"
#include "data/row_store.h"
#include "data/sql_syntax.h"
#include "domain/sql_literal.h"
#include "ui/main/query_expression.h"

#include <QDate>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const FieldList &fields()
{
    static const FieldList list = {
        fieldDef("OTO_SN", FieldType::Serial, 0, QString(), 10),
        fieldDef("CEK_DURUMU", FieldType::Text, 20, QString(), 20),
        fieldDef("VADE_TARIHI", FieldType::Date, 0, QString(), 10),
        fieldDef("CEK_TUTARI", FieldType::Money, 0, QString(), 10),
        fieldDef("MODUL_ID", FieldType::Number, 0, QString(), 10),
        fieldDef("CEK_CIROLU", FieldType::Boolean, 0, QString(), 5),
        fieldDef("ADET", FieldType::Integer, 0, QString(), 10),
        fieldDef("ACIKLAMA", FieldType::Memo, 0, QString(), 30),
    };
    return list;
}

// A few rows with empty fields, extremes and Turkish letters.
const RowStore &rows()
{
    static const RowStore store = [] {
        RowStore s;
        s.reset(fields());
        const qint64 big = std::numeric_limits<qint64>::max();
        const qint64 small = std::numeric_limits<qint64>::min();
        struct Row { qint64 sn; const char *status; QDate due; double amount; double number; int flag; qint64 count; const char *memo; };
        const Row data[] = {
            {1, "ÖDENMEDİ", QDate(2017, 1, 5), 1500.5, 0.25, 1, 0, "İstanbul"},
            {2, "ödendi", QDate(1950, 12, 31), -0.01, -1e300, 0, big, "ılık"},
            {big, "  abc*", QDate(9999, 12, 31), 9.2233720368547758e18, 1e300, 1, small, ""},
            {small, "'", QDate(1, 1, 1), -9.2233720368547758e18, 0, 0, -1, "a''b"},
        };
        for (const Row &r : data) {
            const int row = s.appendRow();
            s.setInteger(row, 0, r.sn);
            s.setText(row, 1, QString::fromUtf8(r.status));
            s.setInteger(row, 2, r.due.toJulianDay());
            s.setReal(row, 3, r.amount);
            s.setReal(row, 4, r.number);
            s.setInteger(row, 5, r.flag);
            s.setInteger(row, 6, r.count);
            s.setText(row, 7, QString::fromUtf8(r.memo));
        }
        s.appendRow();   // every field empty
        return s;
    }();
    return store;
}

// The condition as dialect text, with parentheses only where the tree needs them (AND binds
// tighter than OR), so that the text nests no deeper than the one it came from.
QString print(const Sql::Condition &c, const Sql::Condition *parent = nullptr)
{
    using Kind = Sql::Condition::Kind;
    if (c.kind == Kind::Compare) {
        const QString literal = c.value.kind == Sql::Literal::Kind::Text
                                    ? SqlLiteral::text(c.value.text)
                                    : c.value.text;
        return c.field + u' ' + Sql::compareOpText(c.op) + u' ' + literal;
    }
    QStringList parts;
    for (const Sql::Condition &op : c.operands)
        parts << print(op, &c);
    const QString joined = parts.join(c.kind == Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    const bool bare = !parent || (parent->kind == Kind::Or && c.kind == Kind::And);
    return bare ? joined : u'(' + joined + u')';
}

bool sameLiteral(const Sql::Literal &a, const Sql::Literal &b)
{
    if (a.kind != b.kind || a.text != b.text || a.isInteger != b.isInteger || a.integer != b.integer)
        return false;
    return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
}

bool sameTree(const Sql::Condition &a, const Sql::Condition &b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == Sql::Condition::Kind::Compare)
        return a.field == b.field && a.op == b.op && sameLiteral(a.value, b.value);
    if (a.operands.size() != b.operands.size())
        return false;
    for (size_t i = 0; i < a.operands.size(); ++i)
        if (!sameTree(a.operands[i], b.operands[i]))
            return false;
    return true;
}

void checkLiterals(const Sql::Condition &c)
{
    if (c.kind != Sql::Condition::Kind::Compare) {
        for (const Sql::Condition &op : c.operands)
            checkLiterals(op);
        return;
    }
    const Sql::Literal &l = c.value;
    if (l.kind != Sql::Literal::Kind::Number)
        return;
    Fuzz::check(std::isfinite(l.number), "a number literal is finite", l.text);
    if (l.isInteger) {
        // The exact integer and the double agree to within the double's precision.
        Fuzz::check(std::fabs(double(l.integer) - l.number) <= std::fabs(l.number) * 1e-15,
                    "integer literal and its double agree", l.text);
        Fuzz::check(!l.text.contains(u'.'), "an integer literal has no point", l.text);
    }
}

template <typename T>
bool compare(Sql::CompareOp op, T a, T b)
{
    switch (op) {
    case Sql::CompareOp::Eq: return a == b;
    case Sql::CompareOp::Ne: return a != b;
    case Sql::CompareOp::Lt: return a < b;
    case Sql::CompareOp::Gt: return a > b;
    case Sql::CompareOp::Le: return a <= b;
    case Sql::CompareOp::Ge: return a >= b;
    }
    return false;
}

// What a number literal compared with a numeric field must give, worked out in long double,
// which holds every 64-bit integer and every double exactly; nullopt where it does not apply.
std::optional<bool> numericAnswer(const Sql::Condition &c, int row)
{
    static_assert(std::numeric_limits<long double>::digits >= 64);
    if (c.value.kind != Sql::Literal::Kind::Number)
        return std::nullopt;
    int column = -1;
    for (int i = 0; i < fields().size(); ++i)
        if (fields().at(i).name.compare(c.field, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0)
        return std::nullopt;
    const FieldType type = fields().at(column).type;
    const bool real = type == FieldType::Money || type == FieldType::Number;
    const bool whole = type == FieldType::Serial || type == FieldType::Integer;
    if (!real && !whole)
        return std::nullopt;
    if (rows().isNull(row, column))
        return false;
    const long double value = real ? (long double)rows().real(row, column)
                                   : (long double)rows().integer(row, column);
    // Real fields compare with the literal's double, whole-number fields with its exact value.
    const long double literal = whole && c.value.isInteger ? (long double)c.value.integer
                                                           : (long double)c.value.number;
    return compare(c.op, value, literal);
}

// The filter's answer for one row, worked out from the answers of its single comparisons.
bool combined(const Sql::Condition &c, int row, bool caseInsensitive)
{
    switch (c.kind) {
    case Sql::Condition::Kind::And:
        for (const Sql::Condition &op : c.operands)
            if (!combined(op, row, caseInsensitive))
                return false;
        return true;
    case Sql::Condition::Kind::Or:
        for (const Sql::Condition &op : c.operands)
            if (combined(op, row, caseInsensitive))
                return true;
        return false;
    case Sql::Condition::Kind::Compare:
        break;
    }
    const bool answer = FilterMatcher(c, fields(), caseInsensitive).matches(rows(), row);
    if (const auto expected = numericAnswer(c, row))
        Fuzz::check(answer == *expected, "a number compares as a number",
                    print(c) + QStringLiteral(" on row %1").arg(row));
    return answer;
}

void checkMatcher(const Sql::Condition &c)
{
    for (bool caseInsensitive : {false, true}) {
        std::optional<FilterMatcher> matcher;
        try {
            matcher.emplace(c, fields(), caseInsensitive);
        } catch (const DatabaseError &) {
            continue;   // an unknown field or a literal that does not fit: refused, fine
        }
        for (int r = 0; r < rows().rowCount(); ++r)
            Fuzz::check(matcher->matches(rows(), r) == combined(c, r, caseInsensitive),
                        "the filter agrees with its comparisons", print(c));
    }
}

void checkQuoting(const QString &text)
{
    const auto literalOf = [](const QString &filter) {
        const Sql::Condition c = Sql::parseFilter(filter);
        Fuzz::check(c.kind == Sql::Condition::Kind::Compare, "one comparison", filter);
        Fuzz::check(c.value.kind == Sql::Literal::Kind::Text, "a text literal", filter);
        return c.value.text;
    };
    try {
        Fuzz::check(literalOf(QStringLiteral("CEK_DURUMU = ") + SqlLiteral::text(text)) == text,
                    "query bar quoting comes back unchanged", Fuzz::visible(text));
        Fuzz::check(literalOf(QStringLiteral("CEK_DURUMU <> ") + SqlLiteral::text(text)) == text,
                    "report quoting comes back unchanged", Fuzz::visible(text));
        const QString part = QueryExpression::textPart(QStringLiteral("CEK_DURUMU"), text);
        if (!part.isEmpty())
            Fuzz::check(literalOf(part) == text + u'*', "query bar prefix search comes back unchanged",
                        Fuzz::visible(text));
    } catch (const DatabaseError &e) {
        Fuzz::fail("a quoted text is refused", Fuzz::visible(text) + u'\n' + e.message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    checkQuoting(text);

    std::optional<Sql::Condition> condition;
    try {
        condition = Sql::parseFilter(text);
    } catch (const DatabaseError &e) {
        Fuzz::check(e.message().startsWith(QStringLiteral("Filtre ifadesi anlaşılamadı: ")),
                    "a parse error says what was not understood", e.message());
    }

    // A condition is also the WHERE clause of a statement, with the same tree.
    if (condition) {
        try {
            const Sql::Statement s = Sql::parseStatement(QStringLiteral("SELECT * FROM t WHERE ") + text);
            Fuzz::check(s.where.has_value() && sameTree(*s.where, *condition),
                        "statement and filter give the same tree", Fuzz::visible(text));
        } catch (const DatabaseError &e) {
            Fuzz::fail("a filter is refused as a WHERE clause", Fuzz::visible(text) + u'\n' + e.message());
        }
    }

    try {
        Sql::parseStatement(text);
    } catch (const DatabaseError &) {
    }

    if (!condition)
        return 0;

    checkLiterals(*condition);

    const QString printed = print(*condition);
    try {
        const Sql::Condition again = Sql::parseFilter(printed);
        Fuzz::check(sameTree(*condition, again), "printed condition parses to the same tree",
                    Fuzz::visible(text) + QStringLiteral("\nprinted: ") + Fuzz::visible(printed));
    } catch (const DatabaseError &e) {
        Fuzz::fail("printed condition is refused",
                   Fuzz::visible(text) + QStringLiteral("\nprinted: ") + Fuzz::visible(printed) + u'\n'
                       + e.message());
    }

    checkMatcher(*condition);
    return 0;
}

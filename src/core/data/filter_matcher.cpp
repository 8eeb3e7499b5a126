#include "data/filter_matcher.h"

#include "config/app_error.h"
#include "data/turkish_text.h"

#include <cmath>

namespace {

template <typename T>
bool applyOp(Sql::CompareOp op, const T &a, const T &b)
{
    switch (op) {
    case Sql::CompareOp::Eq: return a == b;
    case Sql::CompareOp::Ne: return !(a == b);
    case Sql::CompareOp::Lt: return a < b;
    case Sql::CompareOp::Gt: return b < a;
    case Sql::CompareOp::Le: return !(b < a);
    case Sql::CompareOp::Ge: return !(a < b);
    }
    return false;
}

bool applyCmp(Sql::CompareOp op, int cmp)
{
    return applyOp(op, cmp, 0);
}

// Three-way comparison of a 64-bit integer with a double, exact over the whole range: the
// double is never cast to an integer it does not fit.
int compareIntegerWithReal(qint64 value, double real)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(real))
        return 1;
    if (real >= kTwoTo63)
        return -1;
    if (real < -kTwoTo63)
        return 1;
    const double whole = std::trunc(real);
    const qint64 w = qint64(whole);
    if (value != w)
        return value < w ? -1 : 1;
    const double fraction = real - whole;
    return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
}

} // namespace

FilterMatcher::FilterMatcher(const Sql::Condition &condition, const FieldList &fields,
                             bool caseInsensitive)
    : m_caseInsensitive(caseInsensitive)
{
    m_root = compile(condition, fields);
}

FilterMatcher::Node FilterMatcher::compile(const Sql::Condition &c, const FieldList &fields) const
{
    Node n;
    n.kind = c.kind;
    if (c.kind != Sql::Condition::Kind::Compare) {
        for (const Sql::Condition &op : c.operands)
            n.operands.push_back(compile(op, fields));
        return n;
    }
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(c.field, Qt::CaseInsensitive) == 0) {
            n.column = i;
            break;
        }
    }
    if (n.column < 0)
        throw DatabaseError(QStringLiteral("Filtrede alan bulunamadı: %1").arg(c.field));
    const FieldDef &f = fields.at(n.column);
    n.type = f.type;
    n.op = c.op;
    const Sql::Literal &lit = c.value;
    QString text = lit.text;
    if (lit.kind == Sql::Literal::Kind::Text && text.endsWith(u'*')) {
        n.prefix = true;
        text.chop(1);
    }
    n.emptyLiteral = lit.kind == Sql::Literal::Kind::Text && text.isEmpty() && !n.prefix;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        n.text = m_caseInsensitive ? TurkishText::fold(text) : text;
        break;
    case FieldType::Date: {
        if (n.prefix || n.emptyLiteral) {
            n.text = text;   // compared with the dd.mm.yyyy text
            break;
        }
        const QDate d = lit.asDate();
        if (!d.isValid())
            throw DatabaseError(QStringLiteral("'%1' geçerli bir tarih değil (%2 alanı).").arg(lit.text, f.name));
        n.integer = d.toJulianDay();
        break;
    }
    default:
        if (n.prefix || n.emptyLiteral) {
            n.text = text;
            break;
        }
        if (lit.kind == Sql::Literal::Kind::Number
            && (f.type == FieldType::Serial || f.type == FieldType::Integer)) {
            if (lit.isInteger)
                n.integer = lit.integer;
            else
                n.integerAgainstReal = true;
            n.real = lit.number;
            break;
        }
        {
            const QVariant v = lit.kind == Sql::Literal::Kind::Number
                                   ? QVariant(lit.number)
                                   : FieldValue::convert(f, lit.text);
            if (f.type == FieldType::Money || f.type == FieldType::Number)
                n.real = v.toDouble();
            else if (f.type == FieldType::Boolean)
                n.integer = v.toBool() ? 1 : 0;
            else
                n.integer = v.toLongLong();
        }
        break;
    }
    return n;
}

bool FilterMatcher::matches(const RowStore &rows, int row) const
{
    return eval(m_root, rows, row);
}

bool FilterMatcher::eval(const Node &n, const RowStore &rows, int row) const
{
    switch (n.kind) {
    case Sql::Condition::Kind::And:
        for (const Node &op : n.operands) {
            if (!eval(op, rows, row))
                return false;
        }
        return true;
    case Sql::Condition::Kind::Or:
        for (const Node &op : n.operands) {
            if (eval(op, rows, row))
                return true;
        }
        return false;
    case Sql::Condition::Kind::Compare:
        break;
    }
    const bool isNull = rows.isNull(row, n.column);
    if (n.type == FieldType::Text || n.type == FieldType::Memo) {
        static const QString empty;
        const QString &raw = isNull ? empty : rows.text(row, n.column);
        const QString value = m_caseInsensitive ? TurkishText::fold(raw) : raw;
        if (n.prefix) {
            const bool starts = value.startsWith(n.text);
            if (n.op == Sql::CompareOp::Eq)
                return starts;
            if (n.op == Sql::CompareOp::Ne)
                return !starts;
        }
        if (n.op == Sql::CompareOp::Eq)
            return value == n.text;
        if (n.op == Sql::CompareOp::Ne)
            return value != n.text;
        return applyCmp(n.op, TurkishText::compare(value, n.text));
    }
    if (n.prefix || n.emptyLiteral) {
        // Prefix or empty literal on a non-text field: compare with the field's text.
        const QString shown = isNull ? QString() : FieldValue::display(rows.fields().at(n.column), rows.value(row, n.column));
        if (n.prefix) {
            const bool starts = shown.startsWith(n.text, Qt::CaseInsensitive);
            return n.op == Sql::CompareOp::Ne ? !starts : (n.op == Sql::CompareOp::Eq ? starts : false);
        }
        if (n.op == Sql::CompareOp::Eq)
            return isNull;
        if (n.op == Sql::CompareOp::Ne)
            return !isNull;
        return false;
    }
    if (isNull)
        return false;
    switch (n.type) {
    case FieldType::Money:
    case FieldType::Number:
        return applyOp(n.op, rows.real(row, n.column), n.real);
    default:
        if (n.integerAgainstReal)
            return applyCmp(n.op, compareIntegerWithReal(rows.integer(row, n.column), n.real));
        return applyOp(n.op, rows.integer(row, n.column), n.integer);
    }
}

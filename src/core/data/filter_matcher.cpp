/*
 * Compiles a filter condition into a tree of Nodes bound to column indexes, then tests rows of a
 * RowStore against it in memory. compile finds each comparison's column, turns a trailing '*' into
 * a prefix flag and converts the literal once into the form the column holds: folded text and
 * UTF-8, a Julian day, a double or a 64-bit integer. eval walks And/Or nodes with short-circuit
 * and sends each comparison to textMatches, shownMatches or a numeric comparison. select adds a
 * Pass that caches one answer per distinct value of an interned text column, indexed by the
 * textNode numbers compile hands out. narrows compares two compiled trees node by node.
 */
#include "data/filter_matcher.h"

#include "config/app_error.h"
#include "data/turkish_text.h"

#include <QDate>
#include <charconv>
#include <cmath>

namespace {

// Every operator is built from == and < alone: Gt swaps the arguments, Le is "not b < a" and Ge is
// "not a < b".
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

// Tests a three-way result against zero: for example, cmp -1 with Le gives true.
bool applyCmp(Sql::CompareOp op, int cmp)
{
    return applyOp(op, cmp, 0);
}

// Three-way comparison of a 64-bit integer with a double, exact over the whole range: the
// double is never cast to an integer it does not fit.
int compareIntegerWithReal(qint64 value, double real)
{
    // 2^63 is exact as a double, so a real at or above it is larger than every qint64 and one
    // below -2^63 is smaller than every qint64. Anything in between truncates to a qint64 that
    // fits. For example, value 5 and real 5.5 give whole 5 and fraction 0.5, so -1. Value -5 and
    // real -5.5 give fraction -0.5, so 1.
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

// The date as dd.mm.yyyy, written into `out` (10 code units); false for a year without four digits.
bool writeDate(qint64 julianDay, char16_t *out)
{
    const QDate d = QDate::fromJulianDay(julianDay);
    // An invalid Julian day, or a year outside 1..9999, cannot fill the fixed ten-character form.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return false;
    // Writes digits right to left, padding with zeros: day 7 becomes "07".
    auto put = [](char16_t *at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            at[i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
    };
    put(out, d.day(), 2);
    out[2] = u'.';
    put(out + 3, d.month(), 2);
    out[5] = u'.';
    put(out + 6, d.year(), 4);
    return true;
}

} // namespace

struct FilterMatcher::Pass
{
    // Per text comparison on an interned column: the answer for each distinct value
    // (0 not asked yet, 1 no, 2 yes).
    std::vector<std::vector<quint8>> answers;
};

FilterMatcher::FilterMatcher(const Sql::Condition &condition, const FieldList &fields,
                             bool caseInsensitive)
    : m_caseInsensitive(caseInsensitive)
{
    // compile reads m_caseInsensitive and advances m_textNodes, so both must be set before this
    // call.
    m_root = compile(condition, fields);
}

FilterMatcher::Node FilterMatcher::compile(const Sql::Condition &c, const FieldList &fields)
{
    Node n;
    n.kind = c.kind;
    // And/Or nodes keep only their compiled operands and no column.
    if (c.kind != Sql::Condition::Kind::Compare) {
        for (const Sql::Condition &op : c.operands)
            n.operands.push_back(compile(op, fields));
        return n;
    }
    // The field name is matched without regard to case, and the first match wins.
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
    // Only a text literal can be a prefix: "abc*" becomes prefix "abc", and a lone "*" becomes an
    // empty prefix.
    if (lit.kind == Sql::Literal::Kind::Text && text.endsWith(u'*')) {
        n.prefix = true;
        text.chop(1);
    }
    // An empty literal is '' without a star.
    n.emptyLiteral = lit.kind == Sql::Literal::Kind::Text && text.isEmpty() && !n.prefix;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        // The literal is folded here once, and row values are folded during each comparison.
        n.text = m_caseInsensitive ? TurkishText::fold(text) : text;
        // A text with a lone surrogate has no UTF-8 of its own: compare it character by character.
        n.byBytes = !m_caseInsensitive && QStringView(n.text).isValidUtf16();
        if (n.byBytes)
            n.utf8 = n.text.toUtf8();
        // Each text comparison gets the next index into Pass::answers.
        n.textNode = m_textNodes++;
        break;
    case FieldType::Date: {
        // A date with a prefix or '' is compared as its dd.mm.yyyy text in shownMatches. Otherwise
        // it is stored as a Julian day, so eval compares integers.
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
        // On a whole-number field an integer literal is kept exactly. A literal with a fraction,
        // or one beyond 64 bits, is compared through compareIntegerWithReal instead. n.real is set
        // in both cases, and nodeNarrows compares it.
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
            // Any other literal is converted to the field's type. A Boolean becomes 0 or 1, so
            // false sorts below true.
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
    return eval(m_root, rows, row, nullptr);
}

std::vector<int> FilterMatcher::select(const RowStore &rows, const std::vector<int> &candidates) const
{
    // Every comparison gets a table slot, but only interned columns get a filled table. An empty
    // table tells eval to compare directly.
    Pass pass;
    pass.answers.resize(size_t(m_textNodes));
    // Size the answer tables of the comparisons on interned columns.
    std::vector<const Node *> pending{&m_root};
    // Visits every node of the tree without recursion, using an explicit stack.
    while (!pending.empty()) {
        const Node *n = pending.back();
        pending.pop_back();
        for (const Node &op : n->operands)
            pending.push_back(&op);
        if (n->textNode >= 0 && rows.isInterned(n->column))
            pass.answers[size_t(n->textNode)].assign(size_t(rows.distinctCount(n->column)), 0);
    }
    std::vector<int> out;
    for (int r : candidates) {
        // A negative entry is kept without being evaluated.
        if (r < 0 || eval(m_root, rows, r, &pass))
            out.push_back(r);
    }
    return out;
}

bool FilterMatcher::textMatches(const Node &n, QByteArrayView value) const
{
    const TurkishText::Case mode = m_caseInsensitive ? TurkishText::Case::Folded : TurkishText::Case::Exact;
    // A prefix with <, >, <= or >= is not treated as a prefix: it falls through to ordering
    // against the text before the '*'.
    if (n.prefix && (n.op == Sql::CompareOp::Eq || n.op == Sql::CompareOp::Ne)) {
        const bool starts = n.byBytes ? value.startsWith(n.utf8) : TurkishText::startsWithUtf8(value, n.text, mode);
        return n.op == Sql::CompareOp::Eq ? starts : !starts;
    }
    if (n.op == Sql::CompareOp::Eq || n.op == Sql::CompareOp::Ne) {
        // On the byte path, two texts are equal exactly when their UTF-8 bytes are equal.
        const bool equal = n.byBytes ? value == QByteArrayView(n.utf8) : TurkishText::equalsUtf8(value, n.text, mode);
        return n.op == Sql::CompareOp::Eq ? equal : !equal;
    }
    return applyCmp(n.op, TurkishText::compareUtf8(value, n.text, mode));
}

bool FilterMatcher::shownMatches(const Node &n, const RowStore &rows, int row) const
{
    // Prefix or empty literal on a non-text field: compare with the field's text.
    const bool isNull = rows.isNull(row, n.column);
    // Without a prefix the literal is '': = '' matches only an empty field, <> '' only a filled
    // one, and ordering never matches.
    if (!n.prefix) {
        if (n.op == Sql::CompareOp::Eq)
            return isNull;
        if (n.op == Sql::CompareOp::Ne)
            return !isNull;
        return false;
    }
    // On non-text fields, a prefix combined with an ordering operator never matches.
    if (n.op != Sql::CompareOp::Eq && n.op != Sql::CompareOp::Ne)
        return false;
    bool starts = false;
    if (!isNull) {
        // Dates and whole numbers are written here rather than through FieldValue::display,
        // which would build a QString for every row.
        char16_t written[24];
        // A length of -1 means no fast form was written (Money, Number, Boolean, or a date outside
        // four-digit years), so FieldValue::display is used instead.
        qsizetype length = -1;
        if (n.type == FieldType::Date) {
            if (writeDate(rows.integer(row, n.column), written))
                length = 10;
        } else if (n.type == FieldType::Serial || n.type == FieldType::Integer) {
            char digits[24];
            // A qint64 needs at most 20 characters with its sign, so 24 is enough.
            const auto result = std::to_chars(digits, digits + sizeof digits, rows.integer(row, n.column));
            length = result.ptr - digits;
            for (qsizetype i = 0; i < length; ++i)
                written[i] = char16_t(digits[i]);
        }
        if (length >= 0) {
            // The shown text is always compared without regard to case, whatever m_caseInsensitive
            // says.
            starts = QStringView(written, length).startsWith(n.text, Qt::CaseInsensitive);
        } else {
            const QString shown = FieldValue::display(rows.fields().at(n.column), rows.value(row, n.column));
            starts = shown.startsWith(n.text, Qt::CaseInsensitive);
        }
    }
    return n.op == Sql::CompareOp::Ne ? !starts : starts;
}

bool FilterMatcher::eval(const Node &n, const RowStore &rows, int row, Pass *pass) const
{
    switch (n.kind) {
    case Sql::Condition::Kind::And:
        for (const Node &op : n.operands) {
            if (!eval(op, rows, row, pass))
                return false;
        }
        return true;
    case Sql::Condition::Kind::Or:
        for (const Node &op : n.operands) {
            if (eval(op, rows, row, pass))
                return true;
        }
        return false;
    case Sql::Condition::Kind::Compare:
        break;
    }
    const bool isNull = rows.isNull(row, n.column);
    if (n.textNode >= 0) {
        if (isNull) {
            // An empty field reads as an empty text, except that, compared exactly, it does not
            // begin with an empty prefix ('*').
            if (!m_caseInsensitive && n.prefix && n.text.isEmpty()
                && (n.op == Sql::CompareOp::Eq || n.op == Sql::CompareOp::Ne))
                return n.op == Sql::CompareOp::Ne;
            return textMatches(n, QByteArrayView());
        }
        // Cached only during select and only on interned columns. Rows that share a distinct value
        // share one answer: 2 for yes, 1 for no.
        if (pass && !pass->answers[size_t(n.textNode)].empty()) {
            quint8 &answer = pass->answers[size_t(n.textNode)][rows.distinctIndex(row, n.column)];
            if (answer == 0)
                answer = textMatches(n, rows.utf8(row, n.column)) ? 2 : 1;
            return answer == 2;
        }
        return textMatches(n, rows.utf8(row, n.column));
    }
    // Non-text prefix or empty literals are tested against the field's shown text, before the null
    // test below, so an empty field can satisfy = ''.
    if (n.prefix || n.emptyLiteral)
        return shownMatches(n, rows, row);
    // Otherwise an empty non-text field fails every comparison, <> included.
    if (isNull)
        return false;
    switch (n.type) {
    case FieldType::Money:
    case FieldType::Number:
        // Money and Number compare as doubles.
        return applyOp(n.op, rows.real(row, n.column), n.real);
    default:
        if (n.integerAgainstReal)
            return applyCmp(n.op, compareIntegerWithReal(rows.integer(row, n.column), n.real));
        // Date, Boolean, Serial and Integer compare as 64-bit integers.
        return applyOp(n.op, rows.integer(row, n.column), n.integer);
    }
}

bool FilterMatcher::nodeNarrows(const Node &narrow, const Node &wide)
{
    // Operands are paired by position, so the same comparisons in another order do not count as
    // narrowing.
    if (narrow.kind != wide.kind || narrow.operands.size() != wide.operands.size())
        return false;
    for (size_t i = 0; i < narrow.operands.size(); ++i) {
        if (!nodeNarrows(narrow.operands[i], wide.operands[i]))
            return false;
    }
    if (narrow.kind != Sql::Condition::Kind::Compare)
        return true;
    // Every compiled part except the text must agree, and two NaN reals count as equal.
    if (narrow.column != wide.column || narrow.type != wide.type || narrow.op != wide.op
        || narrow.prefix != wide.prefix || narrow.emptyLiteral != wide.emptyLiteral
        || narrow.integerAgainstReal != wide.integerAgainstReal || narrow.integer != wide.integer
        || !(narrow.real == wide.real || (std::isnan(narrow.real) && std::isnan(wide.real))))
        return false;
    if (narrow.text == wide.text)
        return true;
    // A text that begins with a longer prefix begins with the shorter one too (folded or not,
    // as both filters compare alike). A longer prefix with <> would widen, not narrow.
    return narrow.textNode >= 0 && narrow.prefix && narrow.op == Sql::CompareOp::Eq
           && narrow.text.startsWith(wide.text);
}

bool FilterMatcher::narrows(const FilterMatcher &wider) const
{
    // Both filters must use the same case mode, because their literals are folded, or not, alike
    // only then.
    return m_caseInsensitive == wider.m_caseInsensitive && nodeNarrows(m_root, wider.m_root);
}

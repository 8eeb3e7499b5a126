#include "data/row_store.h"

#include "config/app_error.h"
#include "config/product.h"
#include "data/turkish_text.h"
#include "domain/money.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

void RowStore::reset(const FieldList &fields)
{
    m_fields = fields;
    m_columns.clear();
    m_columns.resize(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        m_columns[i].type = fields.at(i).type;
    m_rowIds.clear();
    m_rowCount = 0;
}

void RowStore::reserve(int rows)
{
    for (Column &c : m_columns) {
        c.null.reserve(rows);
        if (usesText(c.type))
            c.text.reserve(rows);
        else if (usesReal(c.type))
            c.real.reserve(rows);
        else
            c.integer.reserve(rows);
    }
    m_rowIds.reserve(rows);
}

int RowStore::appendRow()
{
    for (Column &c : m_columns) {
        c.null.push_back(1);
        if (usesText(c.type))
            c.text.emplace_back();
        else if (usesReal(c.type))
            c.real.push_back(0);
        else
            c.integer.push_back(0);
    }
    m_rowIds.push_back(0);
    return m_rowCount++;
}

QVariant RowStore::value(int row, int column) const
{
    const Column &c = m_columns[column];
    if (c.null[row])
        return QVariant();
    switch (c.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return c.text[row];
    case FieldType::Money:
    case FieldType::Number:
        return c.real[row];
    case FieldType::Date:
        return QDate::fromJulianDay(c.integer[row]);
    case FieldType::Boolean:
        return c.integer[row] != 0;
    case FieldType::Serial:
    case FieldType::Integer:
        return c.integer[row];
    }
    return QVariant();
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    Column &c = m_columns[column];
    if (!value.isValid() || value.isNull()) {
        c.null[row] = 1;
        if (usesText(c.type))
            c.text[row] = QString();
        return;
    }
    c.null[row] = 0;
    switch (c.type) {
    case FieldType::Text:
    case FieldType::Memo:
        c.text[row] = value.toString();
        break;
    case FieldType::Money:
    case FieldType::Number:
        c.real[row] = value.toDouble();
        break;
    case FieldType::Date:
        c.integer[row] = value.toDate().toJulianDay();
        break;
    case FieldType::Boolean:
        c.integer[row] = value.toBool() ? 1 : 0;
        break;
    case FieldType::Serial:
    case FieldType::Integer:
        c.integer[row] = value.toLongLong();
        break;
    }
}

std::vector<int> RowStore::sorted(std::vector<int> rows, int column, bool descending) const
{
    const Column &c = m_columns[column];
    auto tieBreak = [this](int a, int b) {
        if (m_rowIds[a] != m_rowIds[b])
            return m_rowIds[a] < m_rowIds[b];
        return a < b;
    };
    auto nullOrder = [&c](int a, int b, int &cmp) {
        const bool na = c.null[a], nb = c.null[b];
        if (na || nb) {
            cmp = na == nb ? 0 : (na ? -1 : 1);
            return true;
        }
        return false;
    };
    if (usesText(c.type)) {
        std::vector<QString> keys(m_rowCount);
        for (int r : rows) {
            if (!c.null[r])
                keys[r] = TurkishText::sortKey(c.text[r]);
        }
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            int cmp = 0;
            if (!nullOrder(a, b, cmp)) {
                cmp = QString::compare(keys[a], keys[b], Qt::CaseSensitive);
                if (cmp == 0)
                    cmp = QString::compare(c.text[a], c.text[b], Qt::CaseSensitive);
            }
            if (cmp != 0)
                return descending ? cmp > 0 : cmp < 0;
            return tieBreak(a, b);
        });
    } else if (usesReal(c.type)) {
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            int cmp = 0;
            if (!nullOrder(a, b, cmp))
                cmp = c.real[a] < c.real[b] ? -1 : (c.real[a] > c.real[b] ? 1 : 0);
            if (cmp != 0)
                return descending ? cmp > 0 : cmp < 0;
            return tieBreak(a, b);
        });
    } else {
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            int cmp = 0;
            if (!nullOrder(a, b, cmp))
                cmp = c.integer[a] < c.integer[b] ? -1 : (c.integer[a] > c.integer[b] ? 1 : 0);
            if (cmp != 0)
                return descending ? cmp > 0 : cmp < 0;
            return tieBreak(a, b);
        });
    }
    return rows;
}

namespace FieldValue {

namespace {
QString fieldCaption(const FieldDef &f)
{
    return f.label.isEmpty() ? f.name : f.label;
}

// `value` is neither empty nor an empty text.
QDate toDate(const FieldDef &field, const QVariant &value)
{
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    QDate d;
    if (value.typeId() == QMetaType::QDate)
        d = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    else if (isText)
        d = QDate::fromString(text.trimmed(), Product::DateFormat);
    // Only years 1 to 9999 have a dd.mm.yyyy text and a stored form ("01.01.-0001" parses,
    // but would be stored as an empty field).
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        throw DatabaseError(QStringLiteral("'%1' geçerli bir tarih değil (%2).")
                                .arg(isText || !d.isValid() ? value.toString()
                                                            : d.toString(Product::DateFormat),
                                     fieldCaption(field)));
    return d;
}

double toNumber(const FieldDef &field, const QVariant &value)
{
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    bool ok = false;
    double v = 0;
    if (isText) {
        QString t = text.trimmed();
        v = t.toDouble(&ok);
        if (!ok)
            v = QLocale().toDouble(t, &ok);
        if (!ok) {
            t.replace(u',', u'.');
            v = t.toDouble(&ok);
        }
    } else {
        v = value.toDouble(&ok);
    }
    if (!ok)
        throw DatabaseError(QStringLiteral("'%1' geçerli bir sayı değil (%2).")
                                .arg(value.toString(), fieldCaption(field)));
    return v;
}

bool toBoolean(const FieldDef &field, const QVariant &value)
{
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    if (isText) {
        const QString t = text.trimmed().toLower();
        if (t == u"true" || t == u"1" || t == u"evet")
            return true;
        if (t == u"false" || t == u"0" || t == u"hayır")
            return false;
        throw DatabaseError(QStringLiteral("'%1' geçerli bir mantıksal değer değil (%2).")
                                .arg(text, fieldCaption(field)));
    }
    return value.toBool();
}

qint64 toInteger(const FieldDef &field, const QVariant &value)
{
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    bool ok = false;
    const qint64 v = isText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("'%1' geçerli bir tamsayı değil (%2).")
                                .arg(value.toString(), fieldCaption(field)));
    return v;
}
} // namespace

QVariant convert(const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    if (isText && text.isEmpty() && field.type != FieldType::Text && field.type != FieldType::Memo)
        return QVariant();
    switch (field.type) {
    case FieldType::Text: {
        QString s = value.toString();
        if (s.isEmpty())
            return QVariant();
        if (field.size > 0 && s.size() > field.size)
            s.truncate(field.size);
        return s;
    }
    case FieldType::Memo: {
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Date:
        return toDate(field, value);
    case FieldType::Money:
    case FieldType::Number:
        return toNumber(field, value);
    case FieldType::Boolean:
        return toBoolean(field, value);
    case FieldType::Serial:
    case FieldType::Integer:
        return toInteger(field, value);
    }
    return value;
}

QString display(const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    case FieldType::Date:
        return value.toDate().toString(Product::DateFormat);
    case FieldType::Money: {
        // "#,###0.00", as every other place shows an amount.
        const double amount = value.toDouble();
        if (const std::optional<Money> money = Money::fromAmount(amount))
            return money->format(Money::Style::Grouped);
        // No amount in kuruş (NaN, infinities, beyond 64 bits): the number as the locale writes it.
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        return locale.toString(amount, 'f', 2);
    }
    case FieldType::Number:
        return QLocale().toString(value.toDouble(), 'g', 15);
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Serial:
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    }
    return value.toString();
}

} // namespace FieldValue

RowStore RowStore::permuted(const std::vector<int> &order) const
{
    RowStore out;
    out.m_fields = m_fields;
    out.m_rowCount = int(order.size());
    out.m_rowIds.reserve(order.size());
    for (int r : order)
        out.m_rowIds.push_back(m_rowIds[r]);
    out.m_columns.resize(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column &src = m_columns[c];
        Column &dst = out.m_columns[c];
        dst.type = src.type;
        dst.null.reserve(order.size());
        for (int r : order)
            dst.null.push_back(src.null[r]);
        if (usesText(src.type)) {
            dst.text.reserve(order.size());
            for (int r : order)
                dst.text.push_back(src.text[r]);
        } else if (usesReal(src.type)) {
            dst.real.reserve(order.size());
            for (int r : order)
                dst.real.push_back(src.real[r]);
        } else {
            dst.integer.reserve(order.size());
            for (int r : order)
                dst.integer.push_back(src.integer[r]);
        }
    }
    return out;
}

RowStore RowStore::takeColumns(const FieldList &fields, const std::vector<int> &sourceColumns)
{
    auto storage = [](FieldType t) { return usesText(t) ? 0 : (usesReal(t) ? 1 : (t == FieldType::Date ? 3 : 2)); };
    RowStore out;
    out.reset(fields);
    out.m_rowCount = m_rowCount;
    out.m_rowIds = m_rowIds;
    std::vector<int> uses(m_columns.size(), 0);
    for (int src : sourceColumns) {
        if (src >= 0)
            ++uses[src];
    }
    for (int c = 0; c < fields.size(); ++c) {
        Column &dst = out.m_columns[c];
        const int src = sourceColumns[c];
        const bool sameKind = src >= 0 && storage(m_columns[src].type) == storage(dst.type)
                              && (dst.type != FieldType::Boolean || m_columns[src].type == FieldType::Boolean);
        if (sameKind && (dst.type != FieldType::Text || fields.at(c).size <= 0
                         || m_fields.at(src).size == fields.at(c).size || m_fields.at(src).size == 0
                         || m_fields.at(src).size < fields.at(c).size)) {
            const FieldType type = dst.type;
            if (--uses[src] == 0)
                dst = std::move(m_columns[src]);
            else
                dst = m_columns[src];
            dst.type = type;
            continue;
        }
        dst.null.assign(m_rowCount, 1);
        if (usesText(dst.type))
            dst.text.resize(m_rowCount);
        else if (usesReal(dst.type))
            dst.real.assign(m_rowCount, 0);
        else
            dst.integer.assign(m_rowCount, 0);
        if (src < 0)
            continue;
        for (int r = 0; r < m_rowCount; ++r) {
            if (m_columns[src].null[r])
                continue;
            try {
                out.setValue(r, c, FieldValue::convert(fields.at(c), value(r, src)));
            } catch (const DatabaseError &) {
            }
        }
        --uses[src];
    }
    return out;
}

/*
 * Builds literals of the query dialect: text in single quotes with embedded quotes doubled, and
 * dates formatted by the product's date format.
 */
#include "domain/sql_literal.h"

#include "config/product.h"

namespace SqlLiteral {

QString text(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString date(const QDate &value)
{
    return text(value.toString(Product::DateFormat));
}

} // namespace SqlLiteral

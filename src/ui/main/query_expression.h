#pragma once

#include "domain/cheque_register.h"

#include <QDate>
#include <QList>
#include <QString>

// The filter expression of a register page's query bar, built without any widget so that the
// text can be checked on its own. The text is handed unchanged to the register's client-side
// filter and to the report of visible records, so it must stay in the engine's filter dialect.
namespace QueryExpression {

// One entry of a page's field chooser: its caption and the column it searches.
struct SearchField
{
    QString caption;
    QString field;
};

// The field chooser entries of the company and customer registers.
const QList<SearchField> &companyFields();
const QList<SearchField> &customerFields();
const QList<SearchField> &fieldsFor(Register reg);

// Due-date operator of the operator chooser, by its item index.
enum class DateOperator { None = 0, Range = 1, After = 2, Before = 3 };

// The operator chooser items, index 0 to 3.
QStringList operatorItems();

// The text part "(FIELD = 'text*')", or an empty string when the text holds only blanks or
// no field is given. The text goes in as typed, blanks included.
QString textPart(const QString &field, const QString &text);
// The due-date part for the operator, or an empty string for DateOperator::None.
QString datePart(DateOperator op, const QDate &start, const QDate &end);

// The whole expression: the text part, then " and " and the date part when both are present.
QString build(const QString &field, const QString &text, DateOperator op, const QDate &start,
              const QDate &end);

} // namespace QueryExpression

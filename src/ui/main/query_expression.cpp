/*
 * Builds the query bar's filter text from a search field, a typed text and a due-date operator,
 * without touching any widget. The two field tables map each chooser caption to the column it
 * searches, one table per register. operatorItems gives the operator chooser's entries in the
 * order of the DateOperator values. build joins textPart and datePart, either of which may be
 * empty, so the result is empty, a single part, or both parts joined by " and ".
 */
#include "ui/main/query_expression.h"

#include "domain/columns.h"
#include "domain/sql_literal.h"

#include <QStringList>

namespace QueryExpression {

// The list is built on the first call and lives until the program ends, so callers may keep the
// returned reference.
const QList<SearchField> &companyFields()
{
    static const QList<SearchField> fields = {
        {QStringLiteral("Para Türü"), Column::Currency},
        {QStringLiteral("Çeki Alan"), Column::CompanyRecipient},
        {QStringLiteral("Banka Adı"), Column::CompanyBank},
        {QStringLiteral("Banka Şubesi"), Column::CompanyBranch},
        {QStringLiteral("Hesap Num."), Column::CompanyAccountNumber},
        {QStringLiteral("Çek Numarası"), Column::ChequeNumber},
        {QStringLiteral("Çek Durumu"), Column::CompanyStatus},
    };
    return fields;
}

const QList<SearchField> &customerFields()
{
    static const QList<SearchField> fields = {
        {QStringLiteral("Para Türü"), Column::Currency},
        {QStringLiteral("Hesap Sahibi"), Column::CustomerAccountHolder},
        {QStringLiteral("Bankası"), Column::CustomerBank},
        {QStringLiteral("Şubesi"), Column::CustomerBranch},
        {QStringLiteral("Hesap No"), Column::CustomerAccountNumber},
        {QStringLiteral("Çek Numarası"), Column::ChequeNumber},
        {QStringLiteral("Çek Durumu"), Column::CustomerStatus},
        {QStringLiteral("Ciro Eden"), Column::CustomerEndorser},
        {QStringLiteral("Kime Ciro"), Column::CustomerEndorsedTo},
        {QStringLiteral("Tahsil Banka"), Column::CustomerCollectionBank},
        {QStringLiteral("Tahsil Şube"), Column::CustomerCollectionBranch},
        {QStringLiteral("Kesideci"), Column::CustomerDrawer},
        {QStringLiteral("Vorlen No"), Column::CustomerTrackingNumber},
    };
    return fields;
}

const QList<SearchField> &fieldsFor(Register reg)
{
    // Any register other than Customer gets the company table.
    return reg == Register::Customer ? customerFields() : companyFields();
}

QStringList operatorItems()
{
    // Index 0 is the empty entry for DateOperator::None, and "<>" at index 1 is the range. The
    // order must stay in step with the enum values 0 to 3.
    return {QString(), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<")};
}

QString textPart(const QString &field, const QString &text)
{
    // Only the blank check trims. The text goes in untrimmed, so " ab" gives (FIELD = ' ab*') with
    // its leading blank, quoted by SqlLiteral::text.
    if (field.isEmpty() || text.trimmed().isEmpty())
        return {};
    // The trailing "*" turns the comparison into a prefix match.
    return QLatin1Char('(') + field + QLatin1String(" = ") + SqlLiteral::text(text + QLatin1Char('*'))
           + QLatin1Char(')');
}

QString datePart(DateOperator op, const QDate &start, const QDate &end)
{
    // Range uses start and end as inclusive bounds. After and Before read only start, so end is
    // ignored for them.
    switch (op) {
    case DateOperator::None:
        return {};
    case DateOperator::Range:
        return QLatin1String("((VADE_TARIHI >= ") + SqlLiteral::date(start)
               + QLatin1String(") AND (VADE_TARIHI <= ") + SqlLiteral::date(end) + QLatin1String("))");
    case DateOperator::After:
        return QLatin1String("(VADE_TARIHI > ") + SqlLiteral::date(start) + QLatin1Char(')');
    case DateOperator::Before:
        return QLatin1String("(VADE_TARIHI < ") + SqlLiteral::date(start) + QLatin1Char(')');
    }
    // Reached only for a value outside the four enum values, and it then adds no date condition.
    return {};
}

QString build(const QString &field, const QString &text, DateOperator op, const QDate &start,
              const QDate &end)
{
    // Example: field F, text "12" and operator After give "(F = '12*') and (VADE_TARIHI >
    // <start>)". With no field, or blank text, only the date part remains. With DateOperator::None
    // as well, the result is empty.
    QString expression = textPart(field, text);
    const QString dates = datePart(op, start, end);
    if (!dates.isEmpty()) {
        if (!expression.isEmpty())
            expression += QLatin1String(" and ");
        expression += dates;
    }
    return expression;
}

} // namespace QueryExpression

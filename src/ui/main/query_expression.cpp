#include "ui/main/query_expression.h"

#include <QStringList>

namespace QueryExpression {

const QList<SearchField> &companyFields()
{
    static const QList<SearchField> fields = {
        {QStringLiteral("Para Türü"), QStringLiteral("PARATURU")},
        {QStringLiteral("Çeki Alan"), QStringLiteral("CEKI_ALAN")},
        {QStringLiteral("Banka Adı"), QStringLiteral("BANKA_ADI")},
        {QStringLiteral("Banka Şubesi"), QStringLiteral("BANKA_SUBESI")},
        {QStringLiteral("Hesap Num."), QStringLiteral("HESAP_NUMARASI")},
        {QStringLiteral("Çek Numarası"), QStringLiteral("CEK_NUMARASI")},
        {QStringLiteral("Çek Durumu"), QStringLiteral("CEK_DURUMU")},
    };
    return fields;
}

const QList<SearchField> &customerFields()
{
    static const QList<SearchField> fields = {
        {QStringLiteral("Para Türü"), QStringLiteral("PARATURU")},
        {QStringLiteral("Hesap Sahibi"), QStringLiteral("HESAPSAHIBI")},
        {QStringLiteral("Bankası"), QStringLiteral("BANKASI")},
        {QStringLiteral("Şubesi"), QStringLiteral("SUBESI")},
        {QStringLiteral("Hesap No"), QStringLiteral("HESAPNO")},
        {QStringLiteral("Çek Numarası"), QStringLiteral("CEK_NUMARASI")},
        {QStringLiteral("Çek Durumu"), QStringLiteral("CEK_DURUM")},
        {QStringLiteral("Ciro Eden"), QStringLiteral("CIRO_EDEN")},
        {QStringLiteral("Kime Ciro"), QStringLiteral("KIME_CIRO")},
        {QStringLiteral("Tahsil Banka"), QStringLiteral("TAHSIL_BANKA")},
        {QStringLiteral("Tahsil Şube"), QStringLiteral("TAHSIL_SUBE")},
        {QStringLiteral("Kesideci"), QStringLiteral("KESIDECI")},
        {QStringLiteral("Vorlen No"), QStringLiteral("CEK_TAKIP_NO")},
    };
    return fields;
}

const QList<SearchField> &fieldsFor(const QString &cekTuru)
{
    return cekTuru == QLatin1String("MUSTERI") ? customerFields() : companyFields();
}

QStringList operatorItems()
{
    return {QString(), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<")};
}

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString dateLiteral(const QDate &date)
{
    return quoted(date.toString(QStringLiteral("dd.MM.yyyy")));
}

QString textPart(const QString &field, const QString &text)
{
    if (field.isEmpty() || text.trimmed().isEmpty())
        return {};
    // The trailing "*" turns the comparison into a prefix match.
    return QLatin1Char('(') + field + QLatin1String(" = ") + quoted(text + QLatin1Char('*'))
           + QLatin1Char(')');
}

QString datePart(DateOperator op, const QDate &start, const QDate &end)
{
    switch (op) {
    case DateOperator::None:
        return {};
    case DateOperator::Range:
        return QLatin1String("((VADE_TARIHI >= ") + dateLiteral(start)
               + QLatin1String(") AND (VADE_TARIHI <= ") + dateLiteral(end) + QLatin1String("))");
    case DateOperator::After:
        return QLatin1String("(VADE_TARIHI > ") + dateLiteral(start) + QLatin1Char(')');
    case DateOperator::Before:
        return QLatin1String("(VADE_TARIHI < ") + dateLiteral(start) + QLatin1Char(')');
    }
    return {};
}

QString build(const QString &field, const QString &text, DateOperator op, const QDate &start,
              const QDate &end)
{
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

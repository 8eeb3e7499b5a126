#include "reports/report_sql.h"

#include "config/product.h"

namespace ReportSql {

Register registerFromCekTuru(const QString &cekTuru)
{
    return cekTuru == QLatin1String("FIRMA") ? Register::Firma : Register::Musteri;
}

QString tableName(Register reg)
{
    return reg == Register::Firma ? QStringLiteral("firma_cek") : QStringLiteral("museri_cek");
}

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString quotedDate(const QDate &date)
{
    return quoted(date.toString(Product::DateFormat));
}

QString allRecords(Register reg)
{
    return QStringLiteral("SELECT * FROM ") + tableName(reg);
}

QString dueOn(Register reg, const QDate &date)
{
    return allRecords(reg) + QStringLiteral(" WHERE VADE_TARIHI = ") + quotedDate(date);
}

int parseDayCount(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok ? n : 0;
}

QStringList sortFields(Register reg)
{
    if (reg == Register::Firma)
        return {QStringLiteral("VADE_TARIHI"), QStringLiteral("CEK_TUTARI"),
                QStringLiteral("CEK_DURUMU"), QStringLiteral("CEK_NUMARASI"),
                QStringLiteral("CEKI_ALAN"), QStringLiteral("KAYIT_TARIHI")};
    return {QStringLiteral("VADE_TARIHI"), QStringLiteral("CEK_TUTARI"),
            QStringLiteral("CEK_DURUM"), QStringLiteral("CEK_NUMARASI"),
            QStringLiteral("HESAPSAHIBI"), QStringLiteral("CIRO_EDEN"),
            QStringLiteral("KIME_CIRO"), QStringLiteral("KAYIT_TARIHI")};
}

QString statusField(Register reg)
{
    return reg == Register::Firma ? QStringLiteral("CEK_DURUMU") : QStringLiteral("CEK_DURUM");
}

QString nameField(Register reg)
{
    return reg == Register::Firma ? QStringLiteral("BANKA_ADI") : QStringLiteral("HESAPSAHIBI");
}

namespace {
// " AND ((F = 'a') OR (F = 'b'))", or empty without items.
QString orClause(const QString &field, const QStringList &items)
{
    if (items.isEmpty())
        return {};
    QStringList terms;
    for (const QString &item : items)
        terms << QLatin1Char('(') + field + QStringLiteral(" = ") + quoted(item) + QLatin1Char(')');
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
} // namespace

QStringList customReport(Register reg, const CustomChoices &c)
{
    const QString criteria = orClause(statusField(reg), c.statuses) + orClause(nameField(reg), c.names);

    static const char *const currencies[] = {"", "TL", "€", "$"};
    QString currency;
    if (c.currencyIndex >= 1 && c.currencyIndex <= 3)
        currency = QStringLiteral(" AND (PARATURU = ") + quoted(QString::fromUtf8(currencies[c.currencyIndex]))
                   + QStringLiteral(") ");

    QString where;
    if (c.dateRange) {
        const QString field = c.byEntryDate ? QStringLiteral("KAYIT_TARIHI") : QStringLiteral("VADE_TARIHI");
        where = QStringLiteral("WHERE (") + field + QStringLiteral(" >=") + quotedDate(c.start)
                + QStringLiteral(") AND (") + field + QStringLiteral(" <=") + quotedDate(c.end)
                + QLatin1Char(')') + criteria + currency;
    } else if (!(criteria + currency).isEmpty()) {
        // Every clause starts with " AND"; dropping it leaves " (" after "WHERE ".
        where = QStringLiteral("WHERE ") + (criteria + currency).mid(4);
    }

    QString order;
    const QStringList fields = sortFields(reg);
    if (c.sortIndex >= 1 && c.sortIndex <= fields.size())
        order = QStringLiteral("ORDER BY ") + fields.at(c.sortIndex - 1) + QLatin1Char(' ')
                + (c.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));

    return {allRecords(reg), where, order};
}

} // namespace ReportSql

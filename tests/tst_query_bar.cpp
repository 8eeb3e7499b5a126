#include "ui/main/query_expression.h"

#include <QtTest>

using QueryExpression::DateOperator;

class TestQueryBar : public QObject
{
    Q_OBJECT

private slots:
    // ---- the expression text, without any widget ----------------------------------------------

    void expressionText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("op");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("expected");

        const QDate mar1(2016, 3, 1), mar10(2016, 3, 10), mar31(2016, 3, 31);
        QTest::newRow("nothing") << "BANKA_ADI" << "" << 0 << mar1 << mar1 << "";
        QTest::newRow("blanks only") << "BANKA_ADI" << "   " << 0 << mar1 << mar1 << "";
        QTest::newRow("prefix") << "BANKA_ADI" << "Merkez" << 0 << mar1 << mar1
                                << "(BANKA_ADI = 'Merkez*')";
        QTest::newRow("blanks kept as typed") << "CEKI_ALAN" << "  abc" << 0 << mar1 << mar1
                                              << "(CEKI_ALAN = '  abc*')";
        QTest::newRow("trailing blank kept") << "CEKI_ALAN" << "ab " << 0 << mar1 << mar1
                                             << "(CEKI_ALAN = 'ab *')";
        QTest::newRow("quote doubled") << "HESAPSAHIBI" << "O'Neil" << 0 << mar1 << mar1
                                       << "(HESAPSAHIBI = 'O''Neil*')";
        QTest::newRow("two quotes") << "HESAPSAHIBI" << "''" << 0 << mar1 << mar1
                                    << "(HESAPSAHIBI = '''''*')";
        QTest::newRow("range") << "BANKA_ADI" << "" << 1 << mar1 << mar31
                               << "((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))";
        QTest::newRow("after") << "BANKA_ADI" << " " << 2 << mar10 << mar1
                               << "(VADE_TARIHI > '10.03.2016')";
        QTest::newRow("before ignores end") << "BANKA_ADI" << "" << 3 << mar10 << mar31
                                            << "(VADE_TARIHI < '10.03.2016')";
        QTest::newRow("text and date") << "CEK_DURUMU" << "ÖDEN" << 2 << mar1 << mar1
                                       << "(CEK_DURUMU = 'ÖDEN*') and (VADE_TARIHI > '01.03.2016')";
        QTest::newRow("text and range")
            << "PARATURU" << "t" << 1 << mar1 << mar31
            << "(PARATURU = 't*') and ((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))";
        QTest::newRow("no field chosen") << "" << "abc" << 0 << mar1 << mar1 << "";
        QTest::newRow("no field, date only") << "" << "abc" << 3 << mar1 << mar1
                                             << "(VADE_TARIHI < '01.03.2016')";
    }

    void expressionText()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, op);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, expected);
        QCOMPARE(QueryExpression::build(field, text, DateOperator(op), start, end), expected);
    }

    void fieldLists()
    {
        const auto &company = QueryExpression::fieldsFor(QStringLiteral("FIRMA"));
        QCOMPARE(company.size(), 7);
        QCOMPARE(company.at(2).caption, QStringLiteral("Banka Adı"));
        QCOMPARE(company.at(2).field, QStringLiteral("BANKA_ADI"));
        QCOMPARE(company.at(6).field, QStringLiteral("CEK_DURUMU"));
        const auto &customer = QueryExpression::fieldsFor(QStringLiteral("MUSTERI"));
        QCOMPARE(customer.size(), 13);
        QCOMPARE(customer.at(6).field, QStringLiteral("CEK_DURUM"));
        QCOMPARE(customer.at(12).caption, QStringLiteral("Vorlen No"));
        QCOMPARE(customer.at(12).field, QStringLiteral("CEK_TAKIP_NO"));
        QCOMPARE(QueryExpression::operatorItems(),
                 QStringList({QString(), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<")}));
    }
};

QTEST_MAIN(TestQueryBar)
#include "tst_query_bar.moc"

/*
 * Tests the register page's query bar. QueryExpression::build turns a field, a typed prefix, a
 * date operator and two dates into a filter string. QueryBar, built over a Page of named controls
 * and a Dataset, reads those controls, sets that string as the dataset's filter and so limits the
 * rows left. Most tests fill a TestDatabase with cheques, open the dataset, build the bar and
 * drive it by keys, mouse or run(). init fixes today at 15.03.2016 through Clock and cleanup
 * clears it, so pickers that start at today give fixed dates.
 */
#include "config/clock.h"
#include "data/dataset.h"
#include "key_typing.h"
#include "test_database.h"
#include "ui/common/short_year_date_edit.h"
#include "ui/main/query_bar.h"
#include "ui/main/query_expression.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using QueryExpression::DateOperator;

namespace {

// A register page's tool bar as the main window builds it: the controls under their names.
struct Page
{
    // The bar is handed only the parent widget, so each control carries the object name QueryBar
    // declares for its role; two combo boxes and two pickers would otherwise be indistinguishable.
    explicit Page(bool = true)
    {
        auto *row = new QHBoxLayout(&widget);
        fields = new QComboBox(&widget);
        fields->setObjectName(QueryBar::FieldBoxName);
        text = new QLineEdit(&widget);
        text->setObjectName(QueryBar::TextEditName);
        start = new ShortYearDateEdit(&widget);
        start->setObjectName(QueryBar::DueFromEditName);
        end = new ShortYearDateEdit(&widget);
        end->setObjectName(QueryBar::DueToEditName);
        op = new QComboBox(&widget);
        op->setObjectName(QueryBar::OperatorBoxName);
        run = new QToolButton(&widget);
        run->setObjectName(QueryBar::RunButtonName);
        // Controls are laid out in the tool bar's order: field list, text, start and end pickers,
        // operator, run button.
        for (QWidget *w : std::initializer_list<QWidget *>{fields, text, start, end, op, run})
            row->addWidget(w);
    }

    // The widget is the parent of every control below, so the raw pointers stay valid for the
    // Page's lifetime and need no deleting.
    QWidget widget;
    QComboBox *fields;
    QLineEdit *text;
    // The pickers are built as ShortYearDateEdit but held as QDateEdit, since the tests use only
    // QDateEdit calls on them.
    QDateEdit *start;
    QDateEdit *end;
    QComboBox *op;
    QToolButton *run;
};

// Parses day.month.four-digit-year; text in any other shape gives an invalid QDate.
QDate d(const char *text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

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
        // Empty or blank-only text with operator 0 gives an empty string, which means no filter at
        // all.
        QTest::newRow("nothing") << "BANKA_ADI" << "" << 0 << mar1 << mar1 << "";
        QTest::newRow("blanks only") << "BANKA_ADI" << "   " << 0 << mar1 << mar1 << "";
        // Operator 0 adds no date part. The text becomes a prefix pattern, 'Merkez*', with blanks
        // kept exactly as typed.
        QTest::newRow("prefix") << "BANKA_ADI" << "Merkez" << 0 << mar1 << mar1
                                << "(BANKA_ADI = 'Merkez*')";
        QTest::newRow("blanks kept as typed") << "CEKI_ALAN" << "  abc" << 0 << mar1 << mar1
                                              << "(CEKI_ALAN = '  abc*')";
        QTest::newRow("trailing blank kept") << "CEKI_ALAN" << "ab " << 0 << mar1 << mar1
                                             << "(CEKI_ALAN = 'ab *')";
        // Quotes are doubled inside the literal. Two typed quotes become four, so with the opening
        // quote five stand before the star.
        QTest::newRow("quote doubled") << "HESAPSAHIBI" << "O'Neil" << 0 << mar1 << mar1
                                       << "(HESAPSAHIBI = 'O''Neil*')";
        QTest::newRow("two quotes") << "HESAPSAHIBI" << "''" << 0 << mar1 << mar1
                                    << "(HESAPSAHIBI = '''''*')";
        // Operator 1 (<>) is an inclusive range on VADE_TARIHI from start to end, with dates
        // written dd.MM.yyyy.
        QTest::newRow("range") << "BANKA_ADI" << "" << 1 << mar1 << mar31
                               << "((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))";
        // Operator 2 (>) uses only the start date and is strict; the blank text adds no text part.
        QTest::newRow("after") << "BANKA_ADI" << " " << 2 << mar10 << mar1
                               << "(VADE_TARIHI > '10.03.2016')";
        QTest::newRow("before ignores end") << "BANKA_ADI" << "" << 3 << mar10 << mar31
                                            << "(VADE_TARIHI < '10.03.2016')";
        // The text and date parts join with lower-case "and", while a range keeps its own
        // upper-case AND inside.
        QTest::newRow("text and date") << "CEK_DURUMU" << "ÖDEN" << 2 << mar1 << mar1
                                       << "(CEK_DURUMU = 'ÖDEN*') and (VADE_TARIHI > '01.03.2016')";
        QTest::newRow("text and range")
            << "PARATURU" << "t" << 1 << mar1 << mar31
            << "(PARATURU = 't*') and ((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))";
        // An empty field name drops the text part even when text is typed, leaving any date part
        // on its own.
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
        // The int casts straight to DateOperator, so 0 to 3 follow operatorItems' order: empty,
        // <>, >, <.
        QCOMPARE(QueryExpression::build(field, text, DateOperator(op), start, end), expected);
    }

    void fieldLists()
    {
        // The field index used in the page tests is a position in these lists: company 2 is
        // BANKA_ADI, 6 is CEK_DURUMU, customer 12 is CEK_TAKIP_NO.
        const auto &company = QueryExpression::fieldsFor(Register::Company);
        QCOMPARE(company.size(), 7);
        QCOMPARE(company.at(2).caption, QStringLiteral("Banka Adı"));
        QCOMPARE(company.at(2).field, QStringLiteral("BANKA_ADI"));
        QCOMPARE(company.at(6).field, QStringLiteral("CEK_DURUMU"));
        const auto &customer = QueryExpression::fieldsFor(Register::Customer);
        QCOMPARE(customer.size(), 13);
        QCOMPARE(customer.at(6).field, QStringLiteral("CEK_DURUM"));
        QCOMPARE(customer.at(12).caption, QStringLiteral("Vorlen No"));
        QCOMPARE(customer.at(12).field, QStringLiteral("CEK_TAKIP_NO"));
        // Index 0 is an empty string, which is the "no date part" operator.
        QCOMPARE(QueryExpression::operatorItems(),
                 QStringList({QString(), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<")}));
    }

    // ---- the bar on a register page -----------------------------------------------------------

    void init()
    {
        // Each test starts with today fixed at 15.03.2016.
        Clock::setToday(QDate(2016, 3, 15));
    }

    void cleanup()
    {
        // An invalid date clears the fixed today for the next test.
        Clock::setToday(QDate());
    }

    void controlsFilled()
    {
        TestDatabase db;
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, db.dataModule().companyCheques);
        QCOMPARE(page.fields->count(), 7);
        QCOMPARE(page.fields->itemText(1), QStringLiteral("Çeki Alan"));
        QCOMPARE(page.fields->maxVisibleItems(), 15);
        // The operator starts at the empty item, which is why both pickers start disabled.
        QCOMPARE(page.op->count(), 4);
        QCOMPARE(page.op->currentIndex(), 0);
        QCOMPARE(page.start->toolTip(), QStringLiteral("Vade Tarihi [Başlangıç]"));
        QCOMPARE(page.end->toolTip(), QStringLiteral("Vade Tarihi [Bitiş]"));
        // The hint keeps the "\r" as written; runHintShownOnTwoLines checks that it shows as a
        // line break.
        QCOMPARE(page.run->toolTip(), QStringLiteral("Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu"));
        QVERIFY(!page.start->isEnabled());
        QVERIFY(!page.end->isEnabled());
        // The company pair starts at today.
        QCOMPARE(page.start->date(), QDate(2016, 3, 15));
        QCOMPARE(page.end->date(), QDate(2016, 3, 15));

        Page customer(false);
        QueryBar cbar(Register::Customer, &customer.widget, db.dataModule().customerCheques);
        QCOMPARE(customer.fields->count(), 13);
        QCOMPARE(customer.fields->itemText(12), QStringLiteral("Vorlen No"));
    }

    // Field, text, operator and dates typed on a page -> the filter set -> the rows left.
    void filterRowsLeft_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("op");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");

        // x is today under init and fills every date a row does not filter on.
        const QDate x = d("15.03.2016");
        // The company rows below are: Merkez Bankası 10.03, MERKEZİ 11.03, Ziraat 01.04 and Vakıf
        // 01.03. Field 2 is BANKA_ADI.
        QTest::newRow("F nothing") << true << 2 << "" << 0 << x << x << "" << 4;
        QTest::newRow("F blanks") << true << 2 << "   " << 0 << x << x << "" << 4;
        // The lower-case prefix matches both "Merkez Bankası" and "MERKEZİ", so the match ignores
        // case: 2 rows.
        QTest::newRow("F bank prefix, any case") << true << 2 << "merkez" << 0 << x << x
                                                 << "(BANKA_ADI = 'merkez*')" << 2;
        // Leading blanks count, so "  abc" matches but "abc" does not.
        QTest::newRow("F leading blanks kept") << true << 1 << "  abc" << 0 << x << x
                                               << "(CEKI_ALAN = '  abc*')" << 1;
        // The doubled quote matches "O'Neil Ltd" but not "Oneil".
        QTest::newRow("F quote") << true << 1 << "O'Neil" << 0 << x << x
                                 << "(CEKI_ALAN = 'O''Neil*')" << 1;
        // The prefix 't' matches the two "TL" rows and "tl", but not "€": 3 rows.
        QTest::newRow("F currency t") << true << 0 << "t" << 0 << x << x << "(PARATURU = 't*')" << 3;
        QTest::newRow("F status") << true << 6 << "ÖDEN" << 0 << x << x << "(CEK_DURUMU = 'ÖDEN*')" << 4;
        QTest::newRow("F status exact prefix") << true << 6 << "ÖDENDİ" << 0 << x << x
                                               << "(CEK_DURUMU = 'ÖDENDİ*')" << 1;
        // After 10.03, the 11.03 and 01.04 rows are left and the 10.03 row itself is excluded: 2.
        QTest::newRow("F after excludes the day") << true << 2 << "" << 2 << d("10.03.2016") << x
                                                  << "(VADE_TARIHI > '10.03.2016')" << 2;
        // Before 11.03, the 10.03 and 01.03 rows are left: 2.
        QTest::newRow("F before") << true << 2 << "" << 3 << d("11.03.2016") << x
                                  << "(VADE_TARIHI < '11.03.2016')" << 2;
        // Both bounds are included, so 10.03 and 11.03 are both left: 2.
        QTest::newRow("F range inclusive") << true << 2 << "" << 1 << d("10.03.2016") << d("11.03.2016")
                                           << "((VADE_TARIHI >= '10.03.2016') AND (VADE_TARIHI <= '11.03.2016'))" << 2;
        // On the company page an end before the start gives both bounds at the start date, so only
        // 11.03 is left. The customer row at the end keeps the reversed pair and matches nothing.
        QTest::newRow("F reversed range is one day")
            << true << 2 << "" << 1 << d("11.03.2016") << d("01.03.2016")
            << "((VADE_TARIHI >= '11.03.2016') AND (VADE_TARIHI <= '11.03.2016'))" << 1;
        // The Merkez prefix gives 10.03 and 11.03, and "after 10.03" leaves only MERKEZİ.
        QTest::newRow("F text and date") << true << 2 << "Merkez" << 2 << d("10.03.2016") << x
                                         << "(BANKA_ADI = 'Merkez*') and (VADE_TARIHI > '10.03.2016')" << 1;
        // The customer rows are Ayşe and Ali. Case is ignored again, so "ay" matches Ayşe only.
        QTest::newRow("M holder") << false << 1 << "ay" << 0 << x << x << "(HESAPSAHIBI = 'ay*')" << 1;
        QTest::newRow("M currency t") << false << 0 << "t" << 0 << x << x << "(PARATURU = 't*')" << 1;
        // The prefix A-1 matches both A-10 and A-11.
        QTest::newRow("M tracking no") << false << 12 << "A-1" << 0 << x << x << "(CEK_TAKIP_NO = 'A-1*')" << 2;
        QTest::newRow("M endorsed by") << false << 7 << "Can" << 0 << x << x << "(CIRO_EDEN = 'Can*')" << 1;
        QTest::newRow("M reversed range matches none")
            << false << 0 << "" << 1 << d("11.03.2016") << d("01.03.2016")
            << "((VADE_TARIHI >= '11.03.2016') AND (VADE_TARIHI <= '01.03.2016'))" << 0;
        // After 10.03, only Ali's 11.03 row is left.
        QTest::newRow("M after") << false << 0 << "" << 2 << d("10.03.2016") << x
                                 << "(VADE_TARIHI > '10.03.2016')" << 1;
    }

    void filterRowsLeft()
    {
        QFETCH(bool, company);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, op);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, expected);
        QFETCH(int, rows);

        TestDatabase db;
        // The data module holds one dataset per register, and the db helpers add rows to the
        // matching one.
        Dataset *ds = company ? db.dataModule().companyCheques : db.dataModule().customerCheques;
        if (company) {
            db.addCompanyCheque({{"BANKA_ADI", "Merkez Bankası"}, {"CEKI_ALAN", "  abc"}, {"PARATURU", "TL"},
                                 {"VADE_TARIHI", d("10.03.2016")}, {"CEK_DURUMU", "ÖDENDİ"}});
            db.addCompanyCheque({{"BANKA_ADI", "MERKEZİ"}, {"CEKI_ALAN", "abc"}, {"PARATURU", "€"},
                                 {"VADE_TARIHI", d("11.03.2016")}});
            db.addCompanyCheque({{"BANKA_ADI", "Ziraat"}, {"CEKI_ALAN", "O'Neil Ltd"}, {"PARATURU", "TL"},
                                 {"VADE_TARIHI", d("01.04.2016")}});
            db.addCompanyCheque({{"BANKA_ADI", "Vakıf"}, {"CEKI_ALAN", "Oneil"}, {"PARATURU", "tl"},
                                 {"VADE_TARIHI", d("01.03.2016")}});
        } else {
            db.addCustomerCheque({{"HESAPSAHIBI", "Ayşe"}, {"PARATURU", "TL"}, {"CEK_TAKIP_NO", "A-10"},
                                  {"CIRO_EDEN", "Can"}, {"VADE_TARIHI", d("10.03.2016")}});
            db.addCustomerCheque({{"HESAPSAHIBI", "Ali"}, {"PARATURU", "$"}, {"CEK_TAKIP_NO", "A-11"},
                                  {"CIRO_EDEN", "Cem"}, {"VADE_TARIHI", d("11.03.2016")}});
        }
        ds->open();

        Page page(company);
        QueryBar bar(company ? Register::Company : Register::Customer, &page.widget, ds);
        page.widget.show();
        // The page must be on screen so the typed keys reach the line edit.
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        // The field is chosen by its position in the lists checked in fieldLists.
        bar.setFieldIndex(field);
        page.op->setCurrentIndex(op);
        page.start->setDate(start);
        page.end->setDate(end);
        page.text->setFocus();
        // The text is typed as key events rather than set, so the bar sees it as a user's typing.
        typeText(page.text, text);
        // Return in the text field runs the query.
        QTest::keyClick(page.text, Qt::Key_Return);

        QCOMPARE(ds->filter(), expected);
        // An empty expression must leave the dataset unfiltered, not filtered by an empty string.
        QCOMPARE(ds->isFiltered(), !expected.isEmpty());
        QCOMPARE(ds->recordCount(), rows);
        if (!company)
            QCOMPARE(page.end->date(), end);   // the customer page leaves its pickers alone
    }

    void runButtonAndDatePickersRun()
    {
        TestDatabase db;
        db.addCompanyCheque({{"VADE_TARIHI", d("10.03.2016")}});
        db.addCompanyCheque({{"VADE_TARIHI", d("20.03.2016")}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        page.widget.show();
        page.op->setCurrentIndex(2);
        page.start->setDate(d("15.03.2016"));
        // Clicking run does the same as Return: after 15.03 only the 20.03 row is left.
        QTest::mouseClick(page.run, Qt::LeftButton);
        QCOMPARE(ds->recordCount(), 1);

        // Esc in a date picker starts a new query; Enter there runs it again.
        page.start->setFocus();
        // Esc in a picker clears the filter, so both rows come back.
        QTest::keyClick(page.start, Qt::Key_Escape);
        QVERIFY(!ds->isFiltered());
        QCOMPARE(ds->recordCount(), 2);
        // Enter reruns with the picker still at 15.03; Esc did not reset the date.
        QTest::keyClick(page.start, Qt::Key_Enter);
        QCOMPARE(ds->filter(), QStringLiteral("(VADE_TARIHI > '15.03.2016')"));
        QCOMPARE(ds->recordCount(), 1);
    }

    // A year typed with two digits into a picker reads in the window 1950 to 2049, on both pages;
    // four digits stay as typed. Enter runs the query with the date as read.
    void typedYearInPicker_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        // The day and month stay at 10.03 from the preset date, and only the year is typed. 49
        // reads as 2049, while 50 reads as 1950.
        QTest::newRow("F 16") << true << "16" << QDate(2016, 3, 10);
        QTest::newRow("F 49") << true << "49" << QDate(2049, 3, 10);
        QTest::newRow("F 50") << true << "50" << QDate(1950, 3, 10);
        QTest::newRow("F 99") << true << "99" << QDate(1999, 3, 10);
        QTest::newRow("F 00") << true << "00" << QDate(2000, 3, 10);
        QTest::newRow("F 05") << true << "05" << QDate(2005, 3, 10);
        QTest::newRow("F 1975 as typed") << true << "1975" << QDate(1975, 3, 10);
        QTest::newRow("M 16") << false << "16" << QDate(2016, 3, 10);
        QTest::newRow("M 75") << false << "75" << QDate(1975, 3, 10);
        QTest::newRow("M 2016 as typed") << false << "2016" << QDate(2016, 3, 10);
    }

    void typedYearInPicker()
    {
        QFETCH(bool, company);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        TestDatabase db;
        Dataset *ds = company ? db.dataModule().companyCheques : db.dataModule().customerCheques;
        ds->open();
        Page page(company);
        QueryBar bar(company ? Register::Company : Register::Customer, &page.widget, ds);
        page.widget.show();
        // The window must be active so focus and the typed keys go to the picker.
        QVERIFY(QTest::qWaitForWindowActive(&page.widget));
        page.op->setCurrentIndex(2);
        // The preset year 2001 differs from every expected year, so each check proves the typed
        // year was taken.
        page.start->setDate(d("10.03.2001"));
        page.start->setFocus();
        // Selecting the year section makes the typed digits replace only the year.
        page.start->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(page.start, typed);
        QCOMPARE(page.start->date(), expected);
        QTest::keyClick(page.start, Qt::Key_Return);
        // The filter must carry the date as read, written with four digits.
        QCOMPARE(ds->filter(), QStringLiteral("(VADE_TARIHI > '%1')").arg(expected.toString("dd.MM.yyyy")));
        // Leaving the picker shows the year with four digits.
        page.text->setFocus();
        // When focus leaves, the picker's text shows the year with four digits.
        QCOMPARE(page.start->text(), expected.toString("dd.MM.yyyy"));
        QCOMPARE(page.start->date(), expected);
    }

    void twoDigitYearTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        // twoDigitYearDate accepts one- or two-digit day and month, but the year must be exactly
        // two digits. It gives no date for an impossible day such as 30.02.
        QTest::newRow("full") << "10.03.16" << QDate(2016, 3, 10);
        QTest::newRow("one-digit day and month") << "1.3.50" << QDate(1950, 3, 1);
        QTest::newRow("49 is this century") << "31.12.49" << QDate(2049, 12, 31);
        QTest::newRow("no such day") << "30.02.16" << QDate();
        QTest::newRow("four-digit year") << "10.03.2016" << QDate();
        QTest::newRow("one-digit year") << "10.03.6" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void twoDigitYearTexts()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // The result is an optional, and value_or(QDate()) maps "no date" to an invalid QDate so
        // each row can compare.
        QCOMPARE(ShortYearDateEdit::twoDigitYearDate(text).value_or(QDate()), expected);
    }

    // The run button's hint keeps its text as written; shown, its "\r" is a line break.
    void runHintShownOnTwoLines()
    {
        TestDatabase db;
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, db.dataModule().companyCheques);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowActive(&page.widget));
        QCOMPARE(page.run->toolTip(), QStringLiteral("Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu"));
        // A ToolTip help event at a point inside the button makes it show its tooltip as a hover
        // would.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), page.run->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(page.run, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Sorgu Çalıştır [F11, Enter]\nEsc : Yeni Sorgu"));
        // Hiding the tip keeps it from lingering into later tests.
        QToolTip::hideText();
    }

    void escapeStartsNewQuery()
    {
        TestDatabase db;
        db.addCompanyCheque({{"BANKA_ADI", "Merkez"}});
        db.addCompanyCheque({{"BANKA_ADI", "Ziraat"}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        page.widget.show();
        bar.setFieldIndex(2);
        QTest::keyClicks(page.text, "Zir");
        QTest::keyClick(page.text, Qt::Key_Return);
        QCOMPARE(ds->recordCount(), 1);
        // Esc in the text clears the filter, the filter string and the typed text together.
        QTest::keyClick(page.text, Qt::Key_Escape);
        QVERIFY(!ds->isFiltered());
        QCOMPARE(ds->filter(), QString());
        QCOMPARE(page.text->text(), QString());
        QCOMPARE(ds->recordCount(), 2);
    }

    // With the live query on, every change of the text reruns the whole expression, and Esc
    // leaves the date part alone in force.
    void liveQuery()
    {
        TestDatabase db;
        db.addCompanyCheque({{"BANKA_ADI", "Merkez"}, {"VADE_TARIHI", d("10.03.2016")}});
        db.addCompanyCheque({{"BANKA_ADI", "Mersin"}, {"VADE_TARIHI", d("20.03.2016")}});
        db.addCompanyCheque({{"BANKA_ADI", "Ziraat"}, {"VADE_TARIHI", d("20.03.2016")}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        page.widget.show();
        bar.setFieldIndex(2);
        // With live query on, each text change reruns the query with no Return needed.
        bar.setLiveQuery(true);
        page.op->setCurrentIndex(2);
        page.start->setDate(d("15.03.2016"));

        // With "M" and after 15.03, Merkez fails the date, Mersin passes and Ziraat fails the
        // text: 1 row.
        typeText(page.text, QStringLiteral("M"));
        QCOMPARE(ds->filter(), QStringLiteral("(BANKA_ADI = 'M*') and (VADE_TARIHI > '15.03.2016')"));
        QCOMPARE(ds->recordCount(), 1);
        // "Merk" leaves only Merkez, which fails the date: 0 rows.
        QTest::keyClicks(page.text, "erk");
        QCOMPARE(ds->recordCount(), 0);
        // Backspace gives "Mer" and reruns, so Mersin is back.
        QTest::keyClick(page.text, Qt::Key_Backspace);
        QCOMPARE(ds->filter(), QStringLiteral("(BANKA_ADI = 'Mer*') and (VADE_TARIHI > '15.03.2016')"));
        QCOMPARE(ds->recordCount(), 1);
        // Esc drops only the text part; the date part keeps Mersin and Ziraat.
        QTest::keyClick(page.text, Qt::Key_Escape);
        QVERIFY(ds->isFiltered());
        QCOMPARE(ds->filter(), QStringLiteral("(VADE_TARIHI > '15.03.2016')"));
        QCOMPARE(ds->recordCount(), 2);
    }

    void withoutLiveQueryTypingDoesNotFilter()
    {
        TestDatabase db;
        db.addCompanyCheque({{"BANKA_ADI", "Merkez"}});
        db.addCompanyCheque({{"BANKA_ADI", "Ziraat"}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        page.widget.show();
        bar.setFieldIndex(2);
        // Without live query, typing alone changes nothing until Return.
        QTest::keyClicks(page.text, "Zir");
        QVERIFY(!ds->isFiltered());
        QCOMPARE(ds->recordCount(), 2);
        // Changing the field or the operator after a run leaves the earlier filter in force.
        QTest::keyClick(page.text, Qt::Key_Return);
        page.fields->setFocus();
        // Down moves the field to index 3 and the operator to index 1; neither change reruns the
        // query.
        QTest::keyClick(page.fields, Qt::Key_Down);
        page.op->setFocus();
        QTest::keyClick(page.op, Qt::Key_Down);
        QCOMPARE(ds->filter(), QStringLiteral("(BANKA_ADI = 'Zir*')"));
        QCOMPARE(ds->recordCount(), 1);
    }

    void operatorEnablesPickers_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<bool>("endEnabled");
        // downs is the number of Down presses from index 0, which equals the index reached. <>
        // enables both pickers, while > and < need only the start.
        QTest::newRow("<>") << 1 << true << true;
        QTest::newRow(">") << 2 << true << false;
        QTest::newRow("<") << 3 << true << false;
    }

    void operatorEnablesPickers()
    {
        QFETCH(int, downs);
        QFETCH(bool, startEnabled);
        QFETCH(bool, endEnabled);
        TestDatabase db;
        Page page(false);
        QueryBar bar(Register::Customer, &page.widget, db.dataModule().customerCheques);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowActive(&page.widget));
        page.op->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(page.op, Qt::Key_Down);
        QCOMPARE(page.op->currentIndex(), downs);
        QCOMPARE(page.start->isEnabled(), startEnabled);
        QCOMPARE(page.end->isEnabled(), endEnabled);
        // Choosing an operator moves focus to the start picker.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page.start));
        // Back to the empty operator: both pickers off again.
        page.op->setFocus();
        // The same number of Up presses returns to the empty operator.
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(page.op, Qt::Key_Up);
        QVERIFY(!page.start->isEnabled());
        QVERIFY(!page.end->isEnabled());
    }

    void fieldChoiceFocusesText()
    {
        TestDatabase db;
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, db.dataModule().companyCheques);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowActive(&page.widget));
        page.fields->setFocus();
        // Down from index 0 selects index 1, and choosing a field moves focus to the text.
        QTest::keyClick(page.fields, Qt::Key_Down);
        QCOMPARE(bar.fieldIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page.text));
    }

    // A stored field index outside the list selects nothing; the typed text then has no
    // column to search and only the date part counts.
    void storedIndexOutsideList()
    {
        TestDatabase db;
        db.addCompanyCheque({{"BANKA_ADI", "Merkez"}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        // 99 lies beyond the 7 company fields, so nothing is selected and fieldIndex reports -1.
        bar.setFieldIndex(99);
        QCOMPARE(bar.fieldIndex(), -1);
        QCOMPARE(page.fields->currentIndex(), -1);
        QTest::keyClicks(page.text, "Zir");
        // With no field the text part is dropped and operator 0 adds no date part, so the filter
        // stays empty.
        bar.run();
        QVERIFY(!ds->isFiltered());
        QCOMPARE(ds->recordCount(), 1);
    }

    void companyEmptiedStartPickerIsToday()
    {
        TestDatabase db;
        db.addCompanyCheque({{"VADE_TARIHI", d("14.03.2016")}});
        db.addCompanyCheque({{"VADE_TARIHI", d("16.03.2016")}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        page.op->setCurrentIndex(2);
        page.start->setDate(d("01.01.2016"));
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        // The picker's own line edit is a direct child; clearing it leaves the picker with empty
        // text.
        page.start->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)->setText(QString());
        QCOMPARE(page.start->text(), QString());
        // On run, the emptied start picker is set to today, 15.03, so only the 16.03 row passes
        // "after".
        bar.run();
        QCOMPARE(page.start->date(), QDate(2016, 3, 15));
        QCOMPARE(ds->filter(), QStringLiteral("(VADE_TARIHI > '15.03.2016')"));
        QCOMPARE(ds->recordCount(), 1);
    }

    // The filter stays through a re-sort and a close and reopen of the register.
    void filterKeptThroughResortAndReopen()
    {
        TestDatabase db;
        db.addCompanyCheque({{"BANKA_ADI", "Merkez"}, {"CEK_NUMARASI", "2"}});
        db.addCompanyCheque({{"BANKA_ADI", "Merkez"}, {"CEK_NUMARASI", "1"}});
        db.addCompanyCheque({{"BANKA_ADI", "Ziraat"}, {"CEK_NUMARASI", "0"}});
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        Page page(true);
        QueryBar bar(Register::Company, &page.widget, ds);
        bar.setFieldIndex(2);
        QTest::keyClicks(page.text, "Mer");
        bar.run();
        QCOMPARE(ds->recordCount(), 2);
        // Unfiltered, the Ziraat row with "0" would sort first. Reading Merkez on the current row
        // shows the filter held through the sort.
        ds->sortBy(QStringLiteral("CEK_NUMARASI"));
        QCOMPARE(ds->recordCount(), 2);
        QCOMPARE(ds->fieldText(QStringLiteral("BANKA_ADI")), QStringLiteral("Merkez"));
        ds->close();
        // After close and reopen the filter is still set and still leaves 2 rows.
        ds->open();
        QVERIFY(ds->isFiltered());
        QCOMPARE(ds->recordCount(), 2);
    }
};

QTEST_MAIN(TestQueryBar)
#include "tst_query_bar.moc"

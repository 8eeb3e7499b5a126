// Every date box of the program typed into key by key: the query bar's due-date pickers, the
// custom report's date range and the entry forms' date edits must read the same typed forms
// as the same day, whether the box was entered with Tab, selected whole or emptied first.

#include "config/clock.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "modal_answer.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/common/field_binding.h"
#include "ui/common/short_year_date_edit.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/main/query_bar.h"
#include "ui/reports/company_report_criteria_dialog.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The box holds this date before the typing, so a section the typing skipped shows.
const QDate Before(2025, 6, 15);
const QDate Today(2026, 12, 13);

enum class Box { QueryBar, ReportRange, EntryForm };
// How the box is readied: entered with Tab (the first section or the whole text selected),
// everything selected, emptied, or entered by a click on the day or on the year (a click
// places a cursor inside the digits).
enum class Start { Tabbed, AllSelected, Emptied, ClickedOnDay, ClickedOnYear };

// A register page's query controls under their names, as the main window builds them.
struct QueryPage
{
    QWidget widget;
    QComboBox *fields = new QComboBox(&widget);
    QLineEdit *text = new QLineEdit(&widget);
    ShortYearDateEdit *start = new ShortYearDateEdit(&widget);
    ShortYearDateEdit *end = new ShortYearDateEdit(&widget);
    QComboBox *op = new QComboBox(&widget);
    QToolButton *run = new QToolButton(&widget);

    QueryPage()
    {
        auto *row = new QHBoxLayout(&widget);
        fields->setObjectName(QueryBar::FieldBoxName);
        text->setObjectName(QueryBar::TextEditName);
        start->setObjectName(QueryBar::DueFromEditName);
        end->setObjectName(QueryBar::DueToEditName);
        op->setObjectName(QueryBar::OperatorBoxName);
        run->setObjectName(QueryBar::RunButtonName);
        for (QWidget *w : std::initializer_list<QWidget *>{fields, text, start, end, op, run})
            row->addWidget(w);
    }
};

void ready(QWidget *box, Start start)
{
    if (start == Start::ClickedOnDay || start == Start::ClickedOnYear) {
        box->clearFocus();
        auto *spin = qobject_cast<QAbstractSpinBox *>(box);
        QLineEdit *edit = spin ? spin->findChild<QLineEdit *>() : qobject_cast<QLineEdit *>(box);
        QVERIFY(edit);
        // Between the two digits of the day, or between the third and fourth of the year.
        const int at = start == Start::ClickedOnDay ? 1 : 9;
        const QFontMetrics metrics(edit->font());
        const int x = edit->contentsRect().left() + 2 + metrics.horizontalAdvance(edit->text().left(at));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        QVERIFY(box->hasFocus());
        return;
    }
    box->setFocus(Qt::TabFocusReason);
    if (start == Start::Tabbed)
        return;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (start == Start::Emptied)
        QTest::keyClick(box, Qt::Key_Delete);
}

} // namespace

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Start)

class TestDateBoxes : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setToday(Today); }
    void cleanup() { Clock::setToday(QDate()); }

    void typedDate_data();
    void typedDate();
    void dotAfterAFullSectionMovesOnlyOnce();
    void dotAfterAClickIntoASection_data();
    void dotAfterAClickIntoASection();
    void calendarsSpeakTurkish();
};

void TestDateBoxes::typedDate_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");

    const QList<QPair<QString, QDate>> inputs = {
        {QStringLiteral("01.12.2026"), QDate(2026, 12, 1)},
        {QStringLiteral("1.12.2026"), QDate(2026, 12, 1)},
        {QStringLiteral("01122026"), QDate(2026, 12, 1)},
        {QStringLiteral("011226"), QDate(2026, 12, 1)},
        {QStringLiteral("01.12.26"), QDate(2026, 12, 1)},
        {QStringLiteral("20.03.2026"), QDate(2026, 3, 20)},
        {QStringLiteral("1.2.2027"), QDate(2027, 2, 1)},
        {QStringLiteral("5.3.75"), QDate(1975, 3, 5)},
    };
    const QList<QPair<const char *, Box>> boxes = {
        {"query bar", Box::QueryBar}, {"report range", Box::ReportRange}, {"entry form", Box::EntryForm}};
    const QList<QPair<const char *, Start>> starts = {
        {"tabbed", Start::Tabbed}, {"all selected", Start::AllSelected}, {"emptied", Start::Emptied},
        {"clicked on the day", Start::ClickedOnDay}, {"clicked on the year", Start::ClickedOnYear}};
    for (const auto &[boxName, box] : boxes)
        for (const auto &[startName, start] : starts)
            for (const auto &[typed, expected] : inputs)
                QTest::addRow("%s, %s, %s", boxName, startName, qPrintable(typed))
                    << box << start << typed << expected;
}

void TestDateBoxes::typedDate()
{
    QFETCH(Box, box);
    QFETCH(Start, start);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    TestDatabase db;
    ScriptedMessageService messages;
    ModalWatchdog watchdog;

    switch (box) {
    case Box::QueryBar: {
        // Operator ">" with the focus in the start picker, as a user runs a due-date query.
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        QueryPage page;
        QueryBar bar(Register::Company, &page.widget, ds);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowActive(&page.widget));
        page.op->setCurrentIndex(2);
        page.start->setDate(Before);
        ready(page.start, start);
        QTest::keyClicks(page.start, typed);
        QTest::keyClick(page.start, Qt::Key_Return);
        QCOMPARE(page.start->date(), expected);
        QCOMPARE(ds->filter(), QStringLiteral("(VADE_TARIHI > '%1')").arg(expected.toString("dd.MM.yyyy")));
        page.text->setFocus();
        QCOMPARE(page.start->text(), expected.toString("dd.MM.yyyy"));
        break;
    }
    case Box::ReportRange: {
        CompanyReportCriteriaDialog dialog(db.dataModule());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *edit = dialog.findChild<QDateEdit *>(QStringLiteral("startDateEdit"));
        QVERIFY(edit);
        edit->setDate(Before);
        ready(edit, start);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->date(), expected);
        QCOMPARE(dialog.choices().start, expected);
        break;
    }
    case Box::EntryForm: {
        DataModule &module = db.dataModule();
        for (Dataset *d : {module.companyStatuses, module.bankAccounts, module.recipients})
            d->open();
        Dataset *entry = module.companyChequeEntry;
        entry->setSql(QStringLiteral("select * from firma_cek"));
        entry->open();
        entry->append();
        entry->setFieldValue(QStringLiteral("VADE_TARIHI"), Before);
        auto form = std::make_unique<CompanyChequeForm>(module, EntryMode::New);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("dueDateEdit"));
        QVERIFY(edit);
        ready(edit, start);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(entry->fieldValue(QStringLiteral("VADE_TARIHI")).toDate(), expected);
        QCOMPARE(edit->text(), expected.toString("dd.MM.yyyy"));
        QVERIFY(messages.texts().isEmpty());
        form.reset();
        for (Dataset *d : module.datasets())
            d->close();
        break;
    }
    }
}

// "." after a day of two digits (which already moved on to the month) must not move on again.
void TestDateBoxes::dotAfterAFullSectionMovesOnlyOnce()
{
    ShortYearDateEdit edit;
    edit.setDate(Before);
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&edit, QStringLiteral("01."));
    QCOMPARE(edit.currentSection(), QDateTimeEdit::MonthSection);
    QTest::keyClicks(&edit, QStringLiteral("1."));
    QCOMPARE(edit.currentSection(), QDateTimeEdit::YearSection);
    QTest::keyClicks(&edit, QStringLiteral("2027"));
    QTest::keyClick(&edit, Qt::Key_Enter);
    QCOMPARE(edit.date(), QDate(2027, 1, 1));
}

void TestDateBoxes::dotAfterAClickIntoASection_data()
{
    QTest::addColumn<int>("clickAt");   // a place in the text "01.06.2025"; -1: Shift+Tab instead
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDateTimeEdit::Section>("section");
    QTest::newRow("click into the day") << 1 << ".12" << QDate(2025, 12, 1) << QDateTimeEdit::YearSection;
    QTest::newRow("click into the month") << 4 << ".2027" << QDate(2027, 6, 1) << QDateTimeEdit::YearSection;
    QTest::newRow("click into the year") << 8 << "." << QDate(2025, 6, 1) << QDateTimeEdit::YearSection;
    QTest::newRow("Shift+Tab back to the day") << -1 << ".12" << QDate(2025, 12, 1) << QDateTimeEdit::YearSection;
}

// A full day moves on to the month by itself; a section chosen after that with the mouse or
// Shift+Tab is the user's own, and a "." there ends it like any other.
void TestDateBoxes::dotAfterAClickIntoASection()
{
    QFETCH(int, clickAt);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QDateTimeEdit::Section, section);
    ShortYearDateEdit edit;
    edit.setDate(Before);
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setFocus(Qt::TabFocusReason);
    QLineEdit *line = edit.findChild<QLineEdit *>();
    QVERIFY(line);
    QTest::keyClicks(&edit, QStringLiteral("01"));
    QCOMPARE(edit.currentSection(), QDateTimeEdit::MonthSection);
    if (clickAt >= 0) {
        const int typedUpTo = line->cursorPosition();
        line->setCursorPosition(clickAt);
        const QPoint at = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        line->setCursorPosition(typedUpTo);
        QCOMPARE(edit.currentSection(), QDateTimeEdit::MonthSection);
        QTest::mouseClick(line, Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.currentSection(), section);
    QTest::keyClick(&edit, Qt::Key_Enter);
    QCOMPARE(edit.date(), date);
}

// The tests run on a C desktop: the calendars must still name months and days in Turkish and
// start the week on Monday.
void TestDateBoxes::calendarsSpeakTurkish()
{
    const auto check = [](QCalendarWidget *calendar) {
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(2026, 12, 1));
        calendar->setCurrentPage(2026, 12);
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("Aralık"));
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    };
    ShortYearDateEdit picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    check(picker.calendarWidget());

    DateEdit typed;
    typed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&typed));
    typed.showCalendar();
    check(typed.calendar());
    typed.calendar()->hide();
}

QTEST_MAIN(TestDateBoxes)
#include "tst_date_boxes.moc"

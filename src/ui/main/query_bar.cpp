/*
 * QueryBar ties itself to search controls already built on a register page, found by object name,
 * and turns their state into a filter for the register's dataset. The constructor fills the field
 * and operator boxes, sets up the due-date pickers and installs itself as event filter on the text
 * edit, the pickers and the run button. run builds an expression through QueryExpression::build
 * and sets or clears the dataset's filter, and reset clears both the filter and the text. Enter or
 * Return in the text edit or a picker runs the query and Esc resets it; with live query on, every
 * text change runs it. Any control missing from the page is skipped, and each method checks for it
 * before use.
 */
#include "ui/main/query_bar.h"

#include "ui/common/short_year_date_edit.h"

#include "config/clock.h"
#include "data/dataset.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <QWidget>

namespace {
// Looks a child up by object name; a null page, or no child of that name and type, gives null.
template <typename T>
T *control(QWidget *page, const char *name)
{
    return page ? page->findChild<T *>(QLatin1String(name)) : nullptr;
}
} // namespace

// ---- QueryBar -----------------------------------------------------------------------------------

const char *const QueryBar::FieldBoxName = "searchFieldBox";
const char *const QueryBar::TextEditName = "searchTextEdit";
const char *const QueryBar::DueFromEditName = "dueFromEdit";
const char *const QueryBar::DueToEditName = "dueToEdit";
const char *const QueryBar::OperatorBoxName = "dateOperatorBox";
const char *const QueryBar::RunButtonName = "runQueryButton";

QueryBar::QueryBar(Register reg, QWidget *page, Dataset *dataset, QObject *parent)
    : QObject(parent), m_register(reg), m_dataset(dataset)
{
    const bool company = reg == Register::Company;
    m_fields = control<QComboBox>(page, FieldBoxName);
    m_text = control<QLineEdit>(page, TextEditName);
    m_start = control<QDateEdit>(page, DueFromEditName);
    m_end = control<QDateEdit>(page, DueToEditName);
    m_operator = control<QComboBox>(page, OperatorBoxName);
    m_run = control<QAbstractButton>(page, RunButtonName);

    if (m_fields) {
        m_fields->clear();
        for (const QueryExpression::SearchField &f : QueryExpression::fieldsFor(reg))
            m_fields->addItem(f.caption);
        m_fields->setMaxVisibleItems(15);
        m_fields->setCurrentIndex(0);
        // Only the user's choice moves the focus; restoring the index at start does not.
        connect(m_fields, &QComboBox::activated, this, [this] { fieldChosen(); });
    }
    if (m_operator) {
        m_operator->clear();
        m_operator->addItems(QueryExpression::operatorItems());
        m_operator->setCurrentIndex(0);
        connect(m_operator, &QComboBox::currentIndexChanged, this, [this] { applyDateEnabling(); });
        connect(m_operator, &QComboBox::activated, this, [this] { operatorChosen(); });
    }
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    if (m_start) {
        m_start->setDisplayFormat(dateFormat);
        m_start->setCalendarPopup(true);
        m_start->setToolTip(QStringLiteral("Vade Tarihi [Başlangıç]"));
        m_start->installEventFilter(this);
    }
    if (m_end) {
        m_end->setDisplayFormat(dateFormat);
        m_end->setCalendarPopup(true);
        m_end->setToolTip(QStringLiteral("Vade Tarihi [Bitiş]"));
        m_end->installEventFilter(this);
    }
    // Only the company bar gets today's date here; restoreQueryChoices in the main window later
    // sets the dates of both bars.
    if (company)
        setDates(Clock::today());
    // Called after the operator box is set to index 0, so both pickers start disabled.
    applyDateEnabling();

    if (m_text) {
        m_text->installEventFilter(this);
        connect(m_text, &QLineEdit::textChanged, this, [this] { textChanged(); });
    }
    if (m_run) {
        m_run->setToolTip(QStringLiteral("Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu"));
        connect(m_run, &QAbstractButton::clicked, this, [this] { run(); });
        m_run->installEventFilter(this);
    }
}

void QueryBar::setLiveQuery(bool on)
{
    m_live = on;
}

bool QueryBar::liveQuery() const
{
    return m_live;
}

int QueryBar::fieldIndex() const
{
    return m_fields ? m_fields->currentIndex() : -1;
}

void QueryBar::setFieldIndex(int index)
{
    if (!m_fields)
        return;
    // A stored index outside the list, e.g. 20 with 12 fields, becomes -1, leaving no field
    // chosen.
    m_fields->setCurrentIndex(index >= 0 && index < m_fields->count() ? index : -1);
}

void QueryBar::setDates(const QDate &date)
{
    if (m_start)
        m_start->setDate(date);
    if (m_end)
        m_end->setDate(date);
}

void QueryBar::checkCompanyDates()
{
    if (!m_start || !m_end)
        return;
    // A picker whose text the user emptied still reports its last date; take today instead.
    if (m_start->text().trimmed().isEmpty() || !m_start->date().isValid())
        m_start->setDate(Clock::today());
    if (m_end->text().trimmed().isEmpty() || !m_end->date().isValid())
        m_end->setDate(Clock::today());
    // Example: start 10.05.2024 and end 01.05.2024 make the end 10.05.2024, so the range is never
    // reversed.
    if (m_end->date() < m_start->date())
        m_end->setDate(m_start->date());
}

QString QueryBar::expression(bool withDateChecks)
{
    // Only the company register's pickers are repaired before building, and only when date checks
    // are asked for.
    if (withDateChecks && m_register == Register::Company)
        checkCompanyDates();

    const QList<QueryExpression::SearchField> &fields = QueryExpression::fieldsFor(m_register);
    const int index = fieldIndex();
    // With no field chosen (a stored index outside the list) there is nothing to search in.
    const QString field = index >= 0 && index < fields.size() ? fields.at(index).field : QString();
    const int op = m_operator ? m_operator->currentIndex() : 0;
    // Operator indexes 1 to 3 are cast straight to DateOperator values; 0 or any other index adds
    // no date condition.
    const auto dateOp = op >= 1 && op <= 3 ? static_cast<QueryExpression::DateOperator>(op)
                                           : QueryExpression::DateOperator::None;
    return QueryExpression::build(field, m_text ? m_text->text() : QString(), dateOp,
                                  m_start ? m_start->date() : QDate(),
                                  m_end ? m_end->date() : QDate());
}

void QueryBar::run()
{
    // The expression, along with any repair of the company dates, is built before the dataset
    // check, so the pickers change even when there is no dataset.
    const QString expr = expression(true);
    if (!m_dataset)
        return;
    // The filter text is set before filtering is switched on, and filtering is switched off before
    // the text is cleared, so filtering is never on with an empty expression.
    if (!expr.isEmpty()) {
        m_dataset->setFilter(expr);
        if (!m_dataset->isFiltered())
            m_dataset->setFiltered(true);
    } else {
        m_dataset->setFiltered(false);
        m_dataset->setFilter(QString());
    }
}

void QueryBar::reset()
{
    if (m_dataset) {
        m_dataset->setFiltered(false);
        m_dataset->setFilter(QString());
    }
    if (m_text)
        m_text->clear();
}

void QueryBar::textChanged()
{
    if (m_live)
        run();
}

bool QueryBar::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        run();
        return true;
    case Qt::Key_Escape:
        reset();
        return true;
    default:
        return false;
    }
}

void QueryBar::fieldChosen()
{
    if (m_text)
        m_text->setFocus(Qt::OtherFocusReason);
}

void QueryBar::applyDateEnabling()
{
    // Index 1 enables both pickers for a range, 2 and 3 enable only the start picker, and 0
    // disables both.
    const int op = m_operator ? m_operator->currentIndex() : 0;
    if (m_start)
        m_start->setEnabled(op >= 1 && op <= 3);
    if (m_end)
        m_end->setEnabled(op == 1);
}

void QueryBar::operatorChosen()
{
    applyDateEnabling();
    const int op = m_operator ? m_operator->currentIndex() : 0;
    if (op >= 1 && op <= 3 && m_start)
        m_start->setFocus(Qt::OtherFocusReason);
}

bool QueryBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_run && event->type() == QEvent::ToolTip) {
        // The hint is kept as written, with "\r" between its lines; shown, that is a line break.
        QString shown = m_run->toolTip();
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), shown, m_run);
        return true;
    }
    // Keys other than Enter, Return and Esc pass through to the control.
    if (event->type() == QEvent::KeyPress
        && (watched == m_text || watched == m_start || watched == m_end)) {
        if (handleKey(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

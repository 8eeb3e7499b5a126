/*
 * Builds and runs the criteria dialog of a custom cheque report. The dialog offers a date range
 * and the date field it filters on, two check lists (statuses, and either banks or customers), a
 * sort field and order, a currency, a title and an output layout. The constructor lays out every
 * widget once. Each non-spontaneous showing resets both dates to today and refills both lists from
 * the data module, with m_loading set while it does. OK accepts only when the end date is not
 * before the start date. Callers then read choices() for the query, and use settings() and
 * restore() to carry the other choices from one showing to the next.
 */
#include "ui/reports/report_criteria_dialog.h"

#include "config/clock.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "domain/columns.h"
#include "ui/common/message_service.h"
#include "ui/common/short_year_date_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// Tags the button with its position as the "itemIndex" property, which checkedIndex and checkIndex
// read back instead of object names. It places the button in a two-column grid: index 0 goes to
// row 0 column 0, index 1 to row 0 column 1, and index 2 to row 1 column 0.
QRadioButton *radio(QGroupBox *box, QGridLayout *grid, const QString &name, const QString &text, int index)
{
    auto *b = new QRadioButton(text, box);
    b->setObjectName(name);
    b->setProperty("itemIndex", index);
    grid->addWidget(b, index / 2, index % 2);
    return b;
}

// Rows of the check lists tall enough for the dots and accents of capital Turkish letters, which
// some fonts draw above the ascent (and the cedillas below the descent) that the line height
// allows for: a row of just the line's height cut "ÖDENMEDİ" to "ODENMEDİ".
class CheckListRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Keeps the base hint's width and raises only its height, to the line height plus twice the
    // larger overshoot plus two pixels. For example, with ascent 12, an ink top of -14 gives an
    // overshoot of 2 above. With descent 3, an ink bottom of 2 gives 0 below. The row is then
    // fm.height() + 4 + 2 high, unless the base hint is already taller.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics &fm = option.fontMetrics;
        const QString capitals = QStringLiteral("ÇĞİÖŞÜÂ");
        // The union of the two rectangles takes whichever of them reports the taller ink at each
        // edge.
        const QRect ink = fm.boundingRect(capitals).united(fm.tightBoundingRect(capitals));
        // The text is centred in its row, so what sticks out at one side is needed at both.
        const int over = qMax(0, -ink.top() - fm.ascent());
        // A rectangle's bottom() is its last pixel row, hence the +1. An ink bottom of 4 against
        // descent 3 gives 2 pixels under the line.
        const int under = qMax(0, ink.bottom() + 1 - fm.descent());
        size.setHeight(qMax(size.height(), fm.height() + 2 * qMax(over, under) + 2));
        return size;
    }
};

// Builds the flat ✓ and ✗ buttons above each check list, showing a glyph with a spoken hint as
// tooltip.
QToolButton *smallButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
} // namespace

// Only subclasses construct the dialog. The lists stay empty until the first showing fills them.
ReportCriteriaDialog::ReportCriteriaDialog(Register reg, DataModule &dataModule, QWidget *parent)
    : QDialog(parent), m_reg(reg), m_dataModule(dataModule)
{
    buildUi();
}

// Puts the date and output column beside the two check lists on top, the sort, currency and title
// grid below them, and the buttons last.
void ReportCriteriaDialog::buildUi()
{
    const bool company = m_reg == Register::Company;
    setWindowTitle(company ? QStringLiteral("Firma Çek Raporu") : QStringLiteral("Müsteri Çek Raporu"));
    setModal(true);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top);

    // Left: date range and output.
    auto *left = new QVBoxLayout;
    top->addLayout(left);
    buildDateBlock(left);

    // Right: the two check lists with their buttons.
    buildListBlocks(top);

    // Below: sort, currency, title.
    auto *bottom = new QGridLayout;
    root->addLayout(bottom);
    buildSortBlock(bottom);

    // Row 0 of the bottom grid belongs to the sort block. The currency and the title take rows 1
    // and 2.
    bottom->addWidget(new QLabel(QStringLiteral("Para Türü"), this), 1, 0);
    m_currencyCombo = new QComboBox(this);
    m_currencyCombo->setObjectName(QStringLiteral("currencyCombo"));
    // Entry 0 is empty and entries 1 to 3 are the currencies, matching currencyIndex in
    // ReportCriteriaSettings. Index -1 means nothing chosen, which is distinct from choosing the
    // empty entry 0.
    m_currencyCombo->addItems({QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
    m_currencyCombo->setCurrentIndex(-1);
    bottom->addWidget(m_currencyCombo, 1, 1);

    bottom->addWidget(new QLabel(QStringLiteral("Rapor Başlığı"), this), 2, 0);
    m_titleEdit = new QLineEdit(company ? QStringLiteral("FIRMA ÇEK RAPORU") : QStringLiteral("MÜŞTERİ ÇEK RAPORU"),
                                this);
    m_titleEdit->setObjectName(QStringLiteral("titleEdit"));
    bottom->addWidget(m_titleEdit, 2, 1, 1, 2);

    buildButtons(root);

    // The dialog can be dragged by its body and labels.
    for (QLabel *label : findChildren<QLabel *>())
        label->installEventFilter(this);

    // Labels are filtered only if they exist at this point. Every label made by the build steps
    // above is covered, but one added later would not drag the dialog.
    installEventFilter(this);
    // The size is fixed at no less than 640×420, or the content's hint when that is larger.
    setFixedSize(sizeHint().expandedTo(QSize(640, 420)));
}

void ReportCriteriaDialog::buildDateBlock(QVBoxLayout *left)
{
    const bool company = m_reg == Register::Company;
    m_dateRangeCheck = new QCheckBox(company ? QStringLiteral("Raporlanacak Tarih Araligi")
                                             : QStringLiteral("Raporlanacak Tarih Aralığı"), this);
    m_dateRangeCheck->setObjectName(QStringLiteral("dateRangeCheck"));
    // Checked by default, like dateRange in the settings. Only the clicked signal updates the
    // enabled state, and setChecked does not emit it, so restore calls updateDateRangeEnabled
    // itself.
    m_dateRangeCheck->setChecked(true);
    left->addWidget(m_dateRangeCheck);
    connect(m_dateRangeCheck, &QCheckBox::clicked, this, &ReportCriteriaDialog::updateDateRangeEnabled);

    m_dateFieldGroup = new QGroupBox(QStringLiteral("Sorgulanacak Tarih Alanı"), this);
    m_dateFieldGroup->setObjectName(QStringLiteral("dateFieldGroup"));
    auto *fieldGrid = new QGridLayout(m_dateFieldGroup);
    // Vade Tarihi is index 0 and checked by default. choices() and settings() treat index 1 as
    // filtering by entry date.
    radio(m_dateFieldGroup, fieldGrid, QStringLiteral("dueDateRadio"), QStringLiteral("Vade Tarihi"), 0)
        ->setChecked(true);
    radio(m_dateFieldGroup, fieldGrid, QStringLiteral("entryDateRadio"),
          company ? QStringLiteral("Kayit Tarihi") : QStringLiteral("Kayıt Tarihi"), 1);
    left->addWidget(m_dateFieldGroup);

    auto *dates = new QGridLayout;
    // Each row is a caption, a colon and a ShortYearDateEdit in columns 0 to 2 of one grid row.
    // The lambda returns the edit so it can be stored as a member.
    auto dateRow = [&](int row, const QString &caption, const QString &name) {
        auto *label = new QLabel(caption, this);
        auto *colon = new QLabel(QStringLiteral(":"), this);
        auto *edit = new ShortYearDateEdit(this);
        edit->setObjectName(name);
        dates->addWidget(label, row, 0);
        dates->addWidget(colon, row, 1);
        dates->addWidget(edit, row, 2);
        return edit;
    };
    m_startDateEdit = dateRow(0, company ? QStringLiteral("Baslangiç tarihi") : QStringLiteral("Başlangıç tarihi"),
                              QStringLiteral("startDateEdit"));
    m_endDateEdit = dateRow(1, company ? QStringLiteral("Bitis tarihi") : QStringLiteral("Bitiş tarihi"),
                            QStringLiteral("endDateEdit"));
    left->addLayout(dates);

    m_outputGroup = new QGroupBox(QStringLiteral("Rapor Türü"), this);
    m_outputGroup->setObjectName(QStringLiteral("outputGroup"));
    auto *outputGrid = new QGridLayout(m_outputGroup);
    // Indices 0, 1 and 2 map to FirstLayout, SecondLayout and Export in output(). restore checks
    // int(s.output), so the order of the enum and of these indices must stay the same.
    radio(m_outputGroup, outputGrid, QStringLiteral("firstLayoutRadio"), QStringLiteral("1. Rapor"), 0)
        ->setChecked(true);
    radio(m_outputGroup, outputGrid, QStringLiteral("secondLayoutRadio"), QStringLiteral("2.Rapor"), 1);
    radio(m_outputGroup, outputGrid, QStringLiteral("exportRadio"), QStringLiteral("Export"), 2);
    left->addWidget(m_outputGroup);
    left->addStretch();
}

// listBlock builds the heading with its two buttons and the list, and stores them through the
// reference parameters. The member pointers therefore exist only after both calls, which is why
// the connects come last.
void ReportCriteriaDialog::buildListBlocks(QHBoxLayout *top)
{
    const bool company = m_reg == Register::Company;
    auto listBlock = [&](const QString &heading, const QString &listName, const QString &allName,
                         const QString &noneName, QListWidget *&list, QToolButton *&all, QToolButton *&none) {
        auto *box = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(heading, this), 1);
        all = smallButton(this, allName, QStringLiteral("✓"), QStringLiteral("Tümünü seç"));
        none = smallButton(this, noneName, QStringLiteral("✗"), QStringLiteral("Tüm seçimi kaldir"));
        head->addWidget(all);
        head->addWidget(none);
        box->addLayout(head);
        list = new QListWidget(this);
        list->setObjectName(listName);
        // The delegate is parented to the list, so it lives as long as the list does.
        list->setItemDelegate(new CheckListRowDelegate(list));
        // Every row is one check box line in one font: the height is measured once, not per row
        // (the customer list may hold thousands).
        list->setUniformItemSizes(true);
        box->addWidget(list);
        top->addLayout(box);
    };
    listBlock(QStringLiteral("Raporlanacak Türler"), QStringLiteral("statusList"),
              QStringLiteral("checkAllStatusesButton"), QStringLiteral("uncheckAllStatusesButton"), m_statusList,
              m_checkAllStatusesButton, m_uncheckAllStatusesButton);
    listBlock(company ? QStringLiteral("Raporlanacak Bankalar") : QStringLiteral("Raporlanacak Müsteriler"),
              QStringLiteral("nameList"), QStringLiteral("checkAllNamesButton"),
              QStringLiteral("uncheckAllNamesButton"), m_nameList, m_checkAllNamesButton, m_uncheckAllNamesButton);

    // Each button affects only the list it sits above.
    connect(m_checkAllStatusesButton, &QToolButton::clicked, this, [this] { setAllChecked(m_statusList, true); });
    connect(m_uncheckAllStatusesButton, &QToolButton::clicked, this, [this] { setAllChecked(m_statusList, false); });
    connect(m_checkAllNamesButton, &QToolButton::clicked, this, [this] { setAllChecked(m_nameList, true); });
    connect(m_uncheckAllNamesButton, &QToolButton::clicked, this, [this] { setAllChecked(m_nameList, false); });
}

void ReportCriteriaDialog::buildSortBlock(QGridLayout *bottom)
{
    const bool company = m_reg == Register::Company;
    bottom->addWidget(new QLabel(company ? QStringLiteral("Siralanacak Alan") : QStringLiteral("Sıralanacak Alan"),
                                 this),
                      0, 0);
    // Index 0 is "(yok)" and indices 1 and up are the fields. The company register has 7 entries
    // and the customer register 9, and the same index means a different field in each. choices()
    // passes the bare index to the query builder.
    m_sortFieldCombo = new QComboBox(this);
    m_sortFieldCombo->setObjectName(QStringLiteral("sortFieldCombo"));
    m_sortFieldCombo->setToolTip(QStringLiteral("Siralanacak sütun"));
    if (company)
        m_sortFieldCombo->addItems({QStringLiteral("(yok)"), QStringLiteral("Vade Tarihi"),
                                    QStringLiteral("Çek Tutari"), QStringLiteral("Çek Durumu"),
                                    QStringLiteral("Çek Numarasi"), QStringLiteral("Çeki Alan"),
                                    QStringLiteral("Kayit Tarihi")});
    else
        m_sortFieldCombo->addItems({QStringLiteral("(yok)"), QStringLiteral("Vade Tarihi"),
                                    QStringLiteral("Çek Tutari"), QStringLiteral("Çek Durumu"),
                                    QStringLiteral("Çek Numarasi"), QStringLiteral("Hesap Sahibi"),
                                    QStringLiteral("Ciro Eden"), QStringLiteral("Kime Ciro"),
                                    QStringLiteral("Kayit Tarihi")});
    // Index -1 leaves no field selected, which is distinct from the explicit "(yok)".
    m_sortFieldCombo->setCurrentIndex(-1);
    bottom->addWidget(m_sortFieldCombo, 0, 1);

    auto *sortBox = new QGroupBox(QStringLiteral("Siralama"), this);
    sortBox->setObjectName(QStringLiteral("sortOrderGroup"));
    auto *sortLayout = new QHBoxLayout(sortBox);
    m_ascendingRadio = new QRadioButton(QStringLiteral("A - z"), sortBox);
    m_ascendingRadio->setObjectName(QStringLiteral("ascendingRadio"));
    m_ascendingRadio->setToolTip(QStringLiteral("Artan siralama"));
    m_ascendingRadio->setChecked(true);
    m_descendingRadio = new QRadioButton(QStringLiteral("z - A"), sortBox);
    m_descendingRadio->setObjectName(QStringLiteral("descendingRadio"));
    m_descendingRadio->setToolTip(QStringLiteral("Azalan siralama"));
    sortLayout->addWidget(m_ascendingRadio);
    sortLayout->addWidget(m_descendingRadio);
    bottom->addWidget(sortBox, 0, 2);
    // Presses on the group box outside its two radios also start a window move.
    sortBox->installEventFilter(this);
}

void ReportCriteriaDialog::buildButtons(QVBoxLayout *root)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = new QPushButton(QStringLiteral("Tamam"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK is pressed by Enter, which goes through confirm and its date
    // check.
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    root->addLayout(buttons);

    // OK goes through confirm rather than straight to accept, so the date check always runs first.
    connect(m_okButton, &QPushButton::clicked, this, &ReportCriteriaDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &ReportCriteriaDialog::reject);
}

void ReportCriteriaDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Coming back from the task bar is no new showing: the user's checks stay.
    if (!event->spontaneous())
        resetForShowing();
}

// Both dates become today, so a fresh showing covers one day. The scope guard clears m_loading on
// every exit, including an exception out of fillList.
void ReportCriteriaDialog::resetForShowing()
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    m_startDateEdit->setDate(Clock::today());
    m_endDateEdit->setDate(Clock::today());
    const bool company = m_reg == Register::Company;
    // The status list shows only the statuses of this dialog's register.
    fillList(m_statusList, m_dataModule.statuses(m_reg), Column::StatusName);
    fillList(m_nameList, company ? m_dataModule.bankAccounts : m_dataModule.customers,
             company ? Column::BankName : Column::CustomerName);
}

// Clears the list, and leaves it empty when there is no table. Opens an inactive table, adds one
// checkable, unchecked row per record with the given field's text, then moves the table back to
// its first record.
void ReportCriteriaDialog::fillList(QListWidget *list, Dataset *table, const QString &field)
{
    list->clear();
    if (!table)
        return;
    if (!table->isActive())
        table->open();
    table->first();
    while (!table->eof()) {
        auto *item = new QListWidgetItem(table->fieldValue(field).toString(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        table->next();
        // A long list loads without freezing the screen.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The cursor would otherwise stay at eof on a dataset that other code also reads.
    table->first();
}

void ReportCriteriaDialog::setAllChecked(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Disabling keeps the dates' values. choices() still reports them, together with dateRange false.
void ReportCriteriaDialog::updateDateRangeEnabled()
{
    const bool on = m_dateRangeCheck->isChecked();
    m_startDateEdit->setEnabled(on);
    m_endDateEdit->setEnabled(on);
    m_dateFieldGroup->setEnabled(on);
}

// Equal dates pass. An end date before the start date warns and leaves the dialog open with every
// choice intact.
void ReportCriteriaDialog::confirm()
{
    if (m_endDateEdit->date() < m_startDateEdit->date()) {
        Msg::warning(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."));
        return;
    }
    accept();
}

// F12 acts as Cancel. Other keys go to QDialog, which handles Escape and the default button.
void ReportCriteriaDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A left press on the dialog, one of its labels or the sort group box asks the window system to
// move the window. Nothing happens when the window has no native handle yet. The event is not
// consumed, so the pressed widget still gets it.
bool ReportCriteriaDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (QWindow *w = windowHandle())
            w->startSystemMove();
    }
    return QDialog::eventFilter(watched, event);
}

// Returns the itemIndex of the first checked radio in the group, or -1 when none is checked.
int ReportCriteriaDialog::checkedIndex(const QGroupBox *group)
{
    for (const QRadioButton *b : group->findChildren<QRadioButton *>())
        if (b->isChecked())
            return b->property("itemIndex").toInt();
    return -1;
}

// Auto-exclusive radios uncheck the group's others. An index that matches no button leaves the
// group unchanged.
void ReportCriteriaDialog::checkIndex(QGroupBox *group, int index)
{
    for (QRadioButton *b : group->findChildren<QRadioButton *>())
        if (b->property("itemIndex").toInt() == index)
            b->setChecked(true);
}

// Any index other than 1 or 2, including -1 when nothing is checked, gives the first layout.
ReportOutput ReportCriteriaDialog::output() const
{
    switch (checkedIndex(m_outputGroup)) {
    case 1: return ReportOutput::SecondLayout;
    case 2: return ReportOutput::Export;
    default: return ReportOutput::FirstLayout;
    }
}

QString ReportCriteriaDialog::reportTitle() const
{
    return m_titleEdit->text();
}

// Returns the checked rows' texts in list order, and an empty list when none is checked.
QStringList ReportCriteriaDialog::checkedTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

// Reads the dates even when the date range is off. It is up to the query builder to ignore them
// then.
ReportSql::CustomChoices ReportCriteriaDialog::choices() const
{
    ReportSql::CustomChoices c;
    c.dateRange = m_dateRangeCheck->isChecked();
    c.byEntryDate = checkedIndex(m_dateFieldGroup) == 1;
    c.start = m_startDateEdit->date();
    c.end = m_endDateEdit->date();
    c.statuses = checkedTexts(m_statusList);
    c.names = checkedTexts(m_nameList);
    c.currencyIndex = m_currencyCombo->currentIndex();
    c.sortIndex = m_sortFieldCombo->currentIndex();
    c.descending = m_descendingRadio->isChecked();
    return c;
}

// The dates and the check lists are left out because every showing resets them.
ReportCriteriaSettings ReportCriteriaDialog::settings() const
{
    ReportCriteriaSettings s;
    s.dateRange = m_dateRangeCheck->isChecked();
    s.byEntryDate = checkedIndex(m_dateFieldGroup) == 1;
    s.output = output();
    s.sortIndex = m_sortFieldCombo->currentIndex();
    s.descending = m_descendingRadio->isChecked();
    s.currencyIndex = m_currencyCombo->currentIndex();
    s.title = m_titleEdit->text();
    return s;
}

// resetForShowing does not touch any widget set here, so restoring before the dialog is shown
// keeps these values.
void ReportCriteriaDialog::restore(const ReportCriteriaSettings &s)
{
    m_dateRangeCheck->setChecked(s.dateRange);
    updateDateRangeEnabled();
    checkIndex(m_dateFieldGroup, s.byEntryDate ? 1 : 0);
    checkIndex(m_outputGroup, int(s.output));
    m_sortFieldCombo->setCurrentIndex(s.sortIndex);
    (s.descending ? m_descendingRadio : m_ascendingRadio)->setChecked(true);
    m_currencyCombo->setCurrentIndex(s.currencyIndex);
    m_titleEdit->setText(s.title);
}

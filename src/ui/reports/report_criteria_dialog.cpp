#include "ui/reports/report_criteria_dialog.h"

#include "config/clock.h"
#include "data/dataset.h"
#include "data/data_module.h"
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
#include <QScopeGuard>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
QRadioButton *radio(QGroupBox *box, QGridLayout *grid, const QString &name, const QString &text, int index)
{
    auto *b = new QRadioButton(text, box);
    b->setObjectName(name);
    b->setProperty("itemIndex", index);
    grid->addWidget(b, index / 2, index % 2);
    return b;
}

QToolButton *smallButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
} // namespace

ReportCriteriaDialog::ReportCriteriaDialog(ReportSql::Register reg, QWidget *parent)
    : QDialog(parent), m_reg(reg)
{
    buildUi();
}

void ReportCriteriaDialog::buildUi()
{
    const bool firma = m_reg == ReportSql::Register::Firma;
    setWindowTitle(firma ? QStringLiteral("Firma Çek Raporu") : QStringLiteral("Müsteri Çek Raporu"));
    setModal(true);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top);

    // Left: date range and output.
    auto *left = new QVBoxLayout;
    top->addLayout(left);
    Label4 = new QCheckBox(firma ? QStringLiteral("Raporlanacak Tarih Araligi")
                                 : QStringLiteral("Raporlanacak Tarih Aralığı"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setChecked(true);
    left->addWidget(Label4);

    SECX2 = new QGroupBox(QStringLiteral("Sorgulanacak Tarih Alanı"), this);
    SECX2->setObjectName(QStringLiteral("SECX2"));
    auto *g2 = new QGridLayout(SECX2);
    radio(SECX2, g2, QStringLiteral("SECX2_0"), QStringLiteral("Vade Tarihi"), 0)->setChecked(true);
    radio(SECX2, g2, QStringLiteral("SECX2_1"), firma ? QStringLiteral("Kayit Tarihi") : QStringLiteral("Kayıt Tarihi"), 1);
    left->addWidget(SECX2);

    auto *dates = new QGridLayout;
    auto dateRow = [&](int row, const QString &caption, const char *name) {
        auto *label = new QLabel(caption, this);
        auto *colon = new QLabel(QStringLiteral(":"), this);
        auto *edit = new ShortYearDateEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        dates->addWidget(label, row, 0);
        dates->addWidget(colon, row, 1);
        dates->addWidget(edit, row, 2);
        return edit;
    };
    BA = dateRow(0, firma ? QStringLiteral("Baslangiç tarihi") : QStringLiteral("Başlangıç tarihi"), "BA");
    BI = dateRow(1, firma ? QStringLiteral("Bitis tarihi") : QStringLiteral("Bitiş tarihi"), "BI");
    left->addLayout(dates);

    SECX1 = new QGroupBox(QStringLiteral("Rapor Türü"), this);
    SECX1->setObjectName(QStringLiteral("SECX1"));
    auto *g1 = new QGridLayout(SECX1);
    radio(SECX1, g1, QStringLiteral("SECX1_0"), QStringLiteral("1. Rapor"), 0)->setChecked(true);
    radio(SECX1, g1, QStringLiteral("SECX1_1"), QStringLiteral("2.Rapor"), 1);
    radio(SECX1, g1, QStringLiteral("SECX1_2"), QStringLiteral("Export"), 2);
    left->addWidget(SECX1);
    left->addStretch();

    // Right: the two check lists with their buttons.
    auto listBlock = [&](const QString &heading, const char *name, const char *allName, const char *noneName,
                         QListWidget *&list, QToolButton *&all, QToolButton *&none) {
        auto *box = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(heading, this), 1);
        all = smallButton(this, allName, QStringLiteral("✓"), QStringLiteral("Tümünü seç"));
        none = smallButton(this, noneName, QStringLiteral("✗"), QStringLiteral("Tüm seçimi kaldir"));
        head->addWidget(all);
        head->addWidget(none);
        box->addLayout(head);
        list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(name));
        box->addWidget(list);
        top->addLayout(box);
    };
    listBlock(QStringLiteral("Raporlanacak Türler"), "secim", "SpeedButton1", "SpeedButton2", secim,
              SpeedButton1, SpeedButton2);
    listBlock(firma ? QStringLiteral("Raporlanacak Bankalar") : QStringLiteral("Raporlanacak Müsteriler"),
              "secim2", "SpeedButton3", "SpeedButton4", secim2, SpeedButton3, SpeedButton4);

    // Below: sort, currency, title.
    auto *bottom = new QGridLayout;
    root->addLayout(bottom);
    bottom->addWidget(new QLabel(firma ? QStringLiteral("Siralanacak Alan") : QStringLiteral("Sıralanacak Alan"), this), 0, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Siralanacak sütun"));
    if (firma)
        ComboBox1->addItems({QStringLiteral("(yok)"), QStringLiteral("Vade Tarihi"), QStringLiteral("Çek Tutari"),
                             QStringLiteral("Çek Durumu"), QStringLiteral("Çek Numarasi"), QStringLiteral("Çeki Alan"),
                             QStringLiteral("Kayit Tarihi")});
    else
        ComboBox1->addItems({QStringLiteral("(yok)"), QStringLiteral("Vade Tarihi"), QStringLiteral("Çek Tutari"),
                             QStringLiteral("Çek Durumu"), QStringLiteral("Çek Numarasi"), QStringLiteral("Hesap Sahibi"),
                             QStringLiteral("Ciro Eden"), QStringLiteral("Kime Ciro"), QStringLiteral("Kayit Tarihi")});
    ComboBox1->setCurrentIndex(-1);
    bottom->addWidget(ComboBox1, 0, 1);

    auto *sortBox = new QGroupBox(QStringLiteral("Siralama"), this);
    sortBox->setObjectName(QStringLiteral("SiralamaBox"));
    auto *sortLayout = new QHBoxLayout(sortBox);
    RadioButton1 = new QRadioButton(QStringLiteral("A - z"), sortBox);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Artan siralama"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("z - A"), sortBox);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Azalan siralama"));
    sortLayout->addWidget(RadioButton1);
    sortLayout->addWidget(RadioButton2);
    bottom->addWidget(sortBox, 0, 2);
    sortBox->installEventFilter(this);

    bottom->addWidget(new QLabel(QStringLiteral("Para Türü"), this), 1, 0);
    PARATUR = new QComboBox(this);
    PARATUR->setObjectName(QStringLiteral("PARATUR"));
    PARATUR->addItems({QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
    PARATUR->setCurrentIndex(-1);
    bottom->addWidget(PARATUR, 1, 1);

    bottom->addWidget(new QLabel(QStringLiteral("Rapor Başlığı"), this), 2, 0);
    Edit1 = new QLineEdit(firma ? QStringLiteral("FIRMA ÇEK RAPORU") : QStringLiteral("MÜŞTERİ ÇEK RAPORU"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    bottom->addWidget(Edit1, 2, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("Tamam"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    root->addLayout(buttons);

    connect(Label4, &QCheckBox::clicked, this, &ReportCriteriaDialog::Label4Click);
    connect(Button1, &QPushButton::clicked, this, &ReportCriteriaDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ReportCriteriaDialog::Button2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &ReportCriteriaDialog::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &ReportCriteriaDialog::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &ReportCriteriaDialog::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &ReportCriteriaDialog::SpeedButton4Click);

    // The dialog can be dragged by its body and labels.
    for (QLabel *label : findChildren<QLabel *>())
        label->installEventFilter(this);

    installEventFilter(this);
    setFixedSize(sizeHint().expandedTo(QSize(640, 420)));
}

void ReportCriteriaDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Coming back from the task bar is no new showing: the user's checks stay.
    if (!event->spontaneous())
        FormShow();
}

void ReportCriteriaDialog::FormShow()
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    BA->setDate(Clock::today());
    BI->setDate(Clock::today());
    if (!g_dataModule)
        return;
    const bool firma = m_reg == ReportSql::Register::Firma;
    fillList(secim, firma ? g_dataModule->companyStatuses : g_dataModule->customerStatuses,
             QStringLiteral("CEK_ADI"));
    fillList(secim2, firma ? g_dataModule->bankAccounts : g_dataModule->customers,
             firma ? QStringLiteral("BANKA_ADI") : QStringLiteral("ADI_SOYADI"));
}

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
    table->first();
}

void ReportCriteriaDialog::setAllChecked(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ReportCriteriaDialog::SpeedButton1Click() { setAllChecked(secim, true); }
void ReportCriteriaDialog::SpeedButton2Click() { setAllChecked(secim, false); }
void ReportCriteriaDialog::SpeedButton3Click() { setAllChecked(secim2, true); }
void ReportCriteriaDialog::SpeedButton4Click() { setAllChecked(secim2, false); }

void ReportCriteriaDialog::Label4Click()
{
    const bool on = Label4->isChecked();
    BA->setEnabled(on);
    BI->setEnabled(on);
    SECX2->setEnabled(on);
}

void ReportCriteriaDialog::Button1Click()
{
    if (BI->date() < BA->date()) {
        Msg::warning(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."));
        return;
    }
    accept();
}

void ReportCriteriaDialog::Button2Click()
{
    reject();
}

void ReportCriteriaDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ReportCriteriaDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (QWindow *w = windowHandle())
            w->startSystemMove();
    }
    return QDialog::eventFilter(watched, event);
}

int ReportCriteriaDialog::checkedIndex(const QGroupBox *group)
{
    for (const QRadioButton *b : group->findChildren<QRadioButton *>())
        if (b->isChecked())
            return b->property("itemIndex").toInt();
    return -1;
}

int ReportCriteriaDialog::outputIndex() const
{
    return checkedIndex(SECX1);
}

QString ReportCriteriaDialog::reportTitle() const
{
    return Edit1->text();
}

ReportSql::CustomChoices ReportCriteriaDialog::choices() const
{
    ReportSql::CustomChoices c;
    c.dateRange = Label4->isChecked();
    c.byEntryDate = checkedIndex(SECX2) == 1;
    c.start = BA->date();
    c.end = BI->date();
    auto checked = [](const QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    };
    c.statuses = checked(secim);
    c.names = checked(secim2);
    c.currencyIndex = PARATUR->currentIndex();
    c.sortIndex = ComboBox1->currentIndex();
    c.descending = RadioButton2->isChecked();
    return c;
}

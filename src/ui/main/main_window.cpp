#include "ui/main/main_window.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "data/engine.h"
#include "ui/common/message_service.h"
#include "ui/common/palette.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"
#include "ui/main/query_bar.h"
#include "ui/main/record_commands.h"
#include "ui/main/register_page.h"
#include "ui/main/widget_builders.h"
#include "ui/reports/report_commands.h"
#include "ui/settings/warning_settings_dialog.h"
#include "warnings/due_warnings.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString SettingsFileName = QStringLiteral("Ayarlar.ini");
const QString GridSettingsFileName = QStringLiteral("GridAyarlari.ini");
// Ayarlar.ini keys of the field chosen in each page's query bar.
const QString QuerySection = QStringLiteral("CEK");
QString fieldIndexKey(Register reg)
{
    return reg == Register::Company ? QStringLiteral("SearhFields1") : QStringLiteral("SearhFields2");
}
} // namespace

MainWindow::MainWindow(DataModule &data, QWidget *parent)
    : QMainWindow(parent), m_data(data)
{
    setObjectName(QStringLiteral("mainWindow"));
    buildUi();
    m_settingsDialog = new WarningSettingsDialog(this);
    // The shown count is the grid's row count at every moment: a filter keystroke, a query, Esc
    // and the rows a record command brings or takes all reach the grid through these signals.
    for (Register reg : Registers::all) {
        Dataset *ds = page(reg)->dataset();
        if (!ds)
            continue;
        auto follow = [this, reg] { followShownRows(reg); };
        connect(ds, &Dataset::rowsReset, this, follow);
        connect(ds, &Dataset::rowInserted, this, follow);
        connect(ds, &Dataset::rowRemoved, this, follow);
    }
    // After the command that opened a dataset, not in the middle of it.
    for (Dataset *ds : m_data.datasets())
        connect(ds, &Dataset::opened, this, &MainWindow::showDataNotices, Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // The datasets belong to the data module and outlive this window; while its children go,
    // nothing may be counted or coloured from them.
    m_registersActive = false;
}

RegisterPage *MainWindow::page(Register reg) const
{
    return reg == Register::Company ? m_companyPage : m_customerPage;
}

QueryBar *MainWindow::queryBar(Register reg) const
{
    return page(reg)->queryBar();
}

QTableView *MainWindow::grid(Register reg) const
{
    return page(reg)->grid();
}

Register MainWindow::currentRegister() const
{
    return m_pages && m_pages->currentWidget() == m_customerPage ? Register::Customer : Register::Company;
}

// ---- building the window ---------------------------------------------------------------------

void MainWindow::buildUi()
{
    setWindowTitle(Product::Name + QStringLiteral(" v") + Product::Version + QStringLiteral(" [ ")
                   + Product::WebAddress + QStringLiteral(" - ÜCRETSİZ BİR YAZILIMDIR ]"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(959, 583);
    centreOnScreen(this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *root = new QVBoxLayout(central);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    setCentralWidget(central);
    // The window cannot be made smaller than its strips and tool bars need: below that their
    // controls would overlap or be cut off. The least size follows the layout, as texts change.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    root->addWidget(buildTopBar(central));

    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_companyPage = new RegisterPage(Register::Company, *this, m_data.companyCheques, m_pages);
    m_customerPage = new RegisterPage(Register::Customer, *this, m_data.customerCheques, m_pages);
    m_pages->addWidget(m_companyPage);
    m_pages->addWidget(m_customerPage);
    for (const QString &name : {QStringLiteral("companyReportPage"), QStringLiteral("customerReportPage")}) {
        auto *report = new QWidget(m_pages);
        report->setObjectName(name);
        m_pages->addWidget(report);
    }
    m_pages->setCurrentWidget(m_companyPage);
    root->addWidget(m_pages, 1);
    root->addWidget(buildStatusStrip(central));

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setObjectName(QStringLiteral("blinkTimer"));
    m_blinkTimer->setInterval(750);
    connect(m_blinkTimer, &QTimer::timeout, this, &MainWindow::blinkDueCount);
    addShortcuts();
}

QFrame *MainWindow::buildTopBar(QWidget *parent)
{
    QFrame *bar = WidgetBuilders::panel(parent, QStringLiteral("topBar"), 35, QFrame::Raised);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    m_companyPageButton = WidgetBuilders::flatButton(bar, QStringLiteral("companyPageButton"), QStringLiteral("Firma Çek Takibi"));
    m_customerPageButton = WidgetBuilders::flatButton(bar, QStringLiteral("customerPageButton"), QStringLiteral("Müşteri Çek Takibi"));
    auto *settingsButton = WidgetBuilders::flatButton(bar, QStringLiteral("warningSettingsButton"),
                                                 QStringLiteral("Çek Uyarı Sistemi Ayarları"));
    auto *webButton = WidgetBuilders::flatButton(bar, QStringLiteral("webButton"), Product::WebAddress);
    for (QToolButton *b : {m_companyPageButton, m_customerPageButton, settingsButton, webButton})
        b->setFont(bold);
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    for (QToolButton *b : {m_companyPageButton, m_customerPageButton}) {
        b->setFixedWidth(121);
        b->setCheckable(true);
        m_pageButtons->addButton(b);
    }
    m_companyPageButton->setChecked(true);
    row->addWidget(m_companyPageButton);
    row->addWidget(m_customerPageButton);
    row->addWidget(settingsButton);
    row->addStretch(1);
    row->addWidget(webButton);
    connect(m_companyPageButton, &QToolButton::clicked, this, [this] { showRegister(Register::Company); });
    connect(m_customerPageButton, &QToolButton::clicked, this, [this] { showRegister(Register::Customer); });
    connect(settingsButton, &QToolButton::clicked, this, &MainWindow::openWarningSettings);
    connect(webButton, &QToolButton::clicked, this, &MainWindow::openWebSite);
    WindowDrag::install(bar);
    return bar;
}

QFrame *MainWindow::buildStatusStrip(QWidget *parent)
{
    QFrame *strip = WidgetBuilders::panel(parent, QStringLiteral("statusStrip"), 19, QFrame::Sunken);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 0, 4, 0);
    QFont bold = font();
    bold.setBold(true);
    m_shownCountLabel = new QLabel(QStringLiteral("Gösterilen Çek Sayısı :"), strip);
    m_shownCountLabel->setObjectName(QStringLiteral("shownCountLabel"));
    m_dueCountLabel = new QLabel(QStringLiteral("?????"), strip);
    m_dueCountLabel->setObjectName(QStringLiteral("dueCountLabel"));
    for (QLabel *l : {m_shownCountLabel, m_dueCountLabel}) {
        l->setFont(bold);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Palette::StatusGreen);
        l->setPalette(pal);
    }
    row->addWidget(m_shownCountLabel);
    row->addSpacing(12);
    row->addWidget(m_dueCountLabel);
    row->addStretch(1);
    m_dueCountLabel->installEventFilter(this);
    for (QWidget *handle : std::initializer_list<QWidget *>{strip, m_shownCountLabel, m_dueCountLabel})
        WindowDrag::install(handle);
    return strip;
}

// The window-wide keys.
void MainWindow::addShortcuts()
{
    struct Key { const char *name; Qt::Key key; void (MainWindow::*handler)(); };
    const Key keys[] = {
        {"newChequeAction", Qt::Key_F2, &MainWindow::newCheque},
        {"editChequeAction", Qt::Key_F5, &MainWindow::editCheque},
        {"deleteChequeAction", Qt::Key_F9, &MainWindow::deleteCheque},
        {"runQueryAction", Qt::Key_F11, &MainWindow::runQuery},
    };
    auto add = [this](const char *name, Qt::Key key) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    for (const Key &k : keys)
        connect(add(k.name, k.key), &QAction::triggered, this, k.handler);
    connect(add("closeAction", Qt::Key_F12), &QAction::triggered, this, &QWidget::close);

    // Re-reading the whole register is asked for, never done behind a save; the item sits in
    // each grid's pop-up menu, the key (one no window of the program uses) works anywhere here.
    QAction *refresh = add("refreshAction", Qt::Key_F6);
    refresh->setText(QStringLiteral("Yenile"));
    refresh->setToolTip(QStringLiteral("Çek listesini veritabanından yeniden oku"));
    connect(refresh, &QAction::triggered, this, &MainWindow::refreshRegister);
    for (Register reg : Registers::all)
        page(reg)->addRefreshItem(refresh);
}

// ---- show and close ----------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_showDone && !event->spontaneous())
        runShowSequence();
}

void MainWindow::runShowSequence()
{
    if (m_showDone)
        return;
    m_showDone = true;

    try {
        setDatabasePaths();
    } catch (const AppError &e) {
        MessageService::instance().message(QStringLiteral("Hata"),
                                           QStringLiteral("Hata Oluştu > \r\r\r\nHata > ") + e.message(),
                                           MessageService::Icon::Error, MessageService::Ok);
    }

    try {
        restoreQueryChoices();
        openTablesForStart();
        loadCheckSettings();
        m_registersActive = true;
        updateCounters();
        loadGridLayouts();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
    showDataNotices();
}

// Today in the date pickers, the stored field of each query bar and the stored status menu marks.
void MainWindow::restoreQueryChoices()
{
    const IniFile ini(programFile(SettingsFileName));
    for (Register reg : Registers::all) {
        QueryBar *bar = queryBar(reg);
        bar->setDates(Clock::today());
        bar->setFieldIndex(ini.readInteger(QuerySection, fieldIndexKey(reg), 0));
    }
    for (Register reg : {Register::Customer, Register::Company})
        if (auto *a = findChild<QAction *>(RecordCommands::cashBookActionName(reg)))
            a->setChecked(ini.readBool(QStringLiteral("AYARLAR"), RecordCommands::cashBookSettingKey(reg), false));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    runCloseSequence();
    event->accept();
}

void MainWindow::runCloseSequence()
{
    if (m_closeDone)
        return;
    m_closeDone = true;
    // Each step runs even when an earlier one failed, so that a refused settings write never
    // keeps the registers open.
    auto step = [](auto &&fn) {
        try {
            fn();
        } catch (const AppError &e) {
            Msg::error(e.message());
        }
    };
    step([this] {
        IniFile ini(programFile(SettingsFileName));
        for (Register reg : Registers::all)
            ini.writeInteger(QuerySection, fieldIndexKey(reg), queryBar(reg)->fieldIndex());
    });
    step([this] { saveGridLayouts(); });
    m_registersActive = false;
    m_blinkTimer->stop();
    step([this] { closeTables(); });
}

void MainWindow::setDatabasePaths()
{
    m_data.setDatabasePaths(programDir());
}

QList<Dataset *> MainWindow::tablesInOpeningOrder() const
{
    return {m_data.customerStatuses, m_data.companyStatuses, m_data.companyCheques, m_data.bankAccounts,
            m_data.recipients,       m_data.customerCheques, m_data.customers};
}

void MainWindow::closeTables()
{
    for (Dataset *ds : tablesInOpeningOrder())
        ds->close();
}

// Everything but the register that is not on screen: the window paints the register in front
// without first reading the other one, which can be as large. That one is read right after the
// first paint of the front grid, or when its page is shown, whichever comes first.
void MainWindow::openTablesForStart()
{
    const Register front = currentRegister();
    const Register other = front == Register::Company ? Register::Customer : Register::Company;
    Dataset *deferred = page(other)->dataset();
    // A register whose table is missing fails now, in the show sequence, as any other table
    // would, not later in the middle of the user's work.
    if (Engine *engine = m_data.engine(); !engine || !engine->hasTable(Registers::table(other)))
        deferred = nullptr;
    for (Dataset *ds : tablesInOpeningOrder()) {
        if (ds != deferred)
            ds->open();
    }
    if (!deferred)
        return;
    m_deferredRegister = other;
    grid(front)->viewport()->installEventFilter(this);
}

void MainWindow::openDeferredRegister()
{
    if (!m_deferredRegister)
        return;
    const Register reg = *m_deferredRegister;
    m_deferredRegister.reset();
    grid(Register::Company)->viewport()->removeEventFilter(this);
    grid(Register::Customer)->viewport()->removeEventFilter(this);
    // Closed since, or never opened because the start stopped early: nothing to catch up.
    if (!m_registersActive || m_closeDone)
        return;
    try {
        if (Dataset *ds = page(reg)->dataset(); ds && !ds->isActive())
            ds->open();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
}

// ---- grid layouts --------------------------------------------------------------------------

void MainWindow::loadGridLayouts()
{
    const IniFile ini(programFile(GridSettingsFileName));
    // From here on the close sequence may write the layouts: had the sequence stopped before
    // they were read, saving would replace the user's layouts by the built-in ones.
    m_layoutsLoaded = true;
    if (!ini.exists())
        return;
    for (Register reg : Registers::all)
        page(reg)->loadLayout(ini);
}

void MainWindow::saveGridLayouts()
{
    if (!m_layoutsLoaded)
        return;
    IniFile ini(programFile(GridSettingsFileName));
    for (Register reg : Registers::all)
        page(reg)->saveLayout(ini);
}

// ---- warnings ----------------------------------------------------------------------------------

void MainWindow::loadCheckSettings()
{
    const QStringList errors = CheckSettingsLoader::load(m_checkSettings, programFile(SettingsFileName));
    for (Register reg : Registers::all)
        queryBar(reg)->setLiveQuery(m_checkSettings.liveQuery);
    m_warningDate = DueWarnings::warningDate(Clock::today(), m_checkSettings.earlyWarningDays);
    repaintGrids();

    // An unreadable colour is reported, but its key has already fallen back to its default.
    if (!errors.isEmpty())
        Msg::error(errors.join(QStringLiteral("\r\n")));
}

int MainWindow::countDueCheques(Register reg, const QDate &date)
{
    return DueWarnings::countDueCheques(m_data.dueCount, page(reg)->dataset(), Registers::table(reg), date);
}

Register MainWindow::countedRegister() const
{
    return m_companyPageButton->isChecked() ? Register::Company : Register::Customer;
}

int MainWindow::shownRows(Register reg) const
{
    const Dataset *ds = page(reg)->dataset();
    return ds && ds->isActive() ? ds->recordCount() : 0;
}

void MainWindow::followShownRows(Register reg)
{
    // Before the show sequence has counted, and once the close sequence has begun, the strip
    // keeps what it shows.
    if (!m_registersActive || reg != countedRegister())
        return;
    m_shownCountLabel->setText(DueWarnings::shownCountText(shownRows(reg)));
}

void MainWindow::updateCounters()
{
    const Register reg = countedRegister();
    const QDate date = m_warningDate.isValid()
        ? m_warningDate
        : DueWarnings::warningDate(Clock::today(), m_checkSettings.earlyWarningDays);
    const int due = countDueCheques(reg, date);
    m_shownCountLabel->setText(DueWarnings::shownCountText(shownRows(reg)));
    m_dueCountLabel->setText(DueWarnings::dueCountText(due, date));
    if (due > 0) {
        if (!m_blinkTimer->isActive())
            m_blinkTimer->start();
        m_dueCountLabel->setToolTip(DueWarnings::DueHint);
    } else {
        m_blinkTimer->stop();
        m_dueCountLabel->setToolTip(QString());
    }
    repaintGrids();
}

void MainWindow::blinkDueCount()
{
    setDueCountColour(DueWarnings::nextBlinkColor(m_dueCountLabel->palette().color(QPalette::WindowText)));
}

void MainWindow::setDueCountColour(const QColor &color)
{
    QPalette pal = m_dueCountLabel->palette();
    pal.setColor(QPalette::WindowText, color);
    m_dueCountLabel->setPalette(pal);
}

void MainWindow::showDataNotices()
{
    if (Engine *engine = m_data.engine()) {
        for (const QString &text : engine->takeNotices())
            Msg::warning(text);
    }
}

void MainWindow::repaintGrids()
{
    for (Register reg : Registers::all)
        page(reg)->repaintGrid();
}

// ---- commands ------------------------------------------------------------------------------------

void MainWindow::showRegister(Register reg)
{
    (reg == Register::Company ? m_companyPageButton : m_customerPageButton)->setChecked(true);
    setDueCountColour(Palette::StatusGreen);
    if (m_deferredRegister == reg)
        openDeferredRegister();
    m_pages->setCurrentWidget(page(reg));
    updateCounters();
    if (auto *text = page(reg)->findChild<QLineEdit *>(QLatin1String(QueryBar::TextEditName)))
        text->setFocus();
}

void MainWindow::openWarningSettings()
{
    loadCheckSettings();
    m_settingsDialog->setSettings(m_checkSettings);
    m_settingsDialog->exec();
    loadCheckSettings();
    updateCounters();
}

void MainWindow::openWebSite()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(Product::WebAddress));
}

void MainWindow::reportDueOnWarningDate()
{
    ReportCommands::run(reportContext(currentRegister()), ReportCommands::Command::DueOnWarningDate);
}

ReportCommands::Context MainWindow::reportContext(Register reg)
{
    ReportCommands::Context c;
    c.reg = reg;
    c.dataModule = &m_data;
    c.parent = this;
    c.warningDate = m_warningDate;
    c.dayCount = m_checkSettings.earlyWarningDays;
    return c;
}

void MainWindow::newCheque()
{
    page(currentRegister())->newCheque();
}

void MainWindow::editCheque()
{
    page(currentRegister())->editCheque();
}

void MainWindow::deleteCheque()
{
    page(currentRegister())->deleteCheque();
}

void MainWindow::refreshRegister()
{
    Dataset *ds = page(currentRegister())->dataset();
    if (!m_registersActive || !ds || !ds->isActive())
        return;
    try {
        ds->refresh();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
    updateCounters();
}

void MainWindow::runQuery()
{
    queryBar(currentRegister())->run();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dueCountLabel && event->type() == QEvent::MouseButtonDblClick) {
        reportDueOnWarningDate();
        return true;
    }
    // The first paint of the front grid: its rows are on screen, now read the other register.
    if (event->type() == QEvent::Paint && m_deferredRegister && watched == grid(currentRegister())->viewport()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::openDeferredRegister);
    }
    return QMainWindow::eventFilter(watched, event);
}

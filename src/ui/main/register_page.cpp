/*
 * Builds one register page: a tool bar with record, report, definition, navigation and query
 * controls, the cheque grid, and a read-only strip showing the current cheque's description. The
 * page holds no data of its own. Record commands go through RecordCommands with the main window's
 * data module. Query behaviour lives in a QueryBar that finds the tool bar's controls by object
 * name. The grid shows the dataset through a RegisterGridModel, which calls back into the page for
 * row colours and the sort marker. m_sortField is shared by the header click and the title-image
 * hook, and everything tied to the dataset is set up only when one is given.
 */
#include "ui/main/register_page.h"

#include "config/clock.h"
#include "config/ini_file.h"
#include "data/dataset.h"
#include "domain/columns.h"
#include "domain/money.h"
#include "ui/common/grid_layout.h"
#include "ui/common/palette.h"
#include "ui/common/register_grid_model.h"
#include "ui/common/short_year_date_edit.h"
#include "ui/common/window_drag.h"
#include "ui/definitions/definition_commands.h"
#include "ui/main/main_window.h"
#include "ui/main/query_bar.h"
#include "ui/main/record_commands.h"
#include "ui/main/widget_builders.h"
#include "ui/reports/report_commands.h"
#include "warnings/due_warnings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The amount a register column must show whole at its default width.
QString wideAmount()
{
    // The argument is in cents, so 125'000'000 is 1,250,000.00. Only its formatted text is used,
    // as the Amount column's sample.
    return Money::fromCents(125'000'000).format();
}

QList<GridColumn> companyColumns()
{
    // Each entry gives the column, a default width figure and the title, in the order the model
    // receives them. Only Amount carries a sample text.
    return {
        {Column::EntryDate, 12, QStringLiteral("KAYIT TARİHİ")},
        {Column::DueDate, 11, QStringLiteral("VADE TARİHİ")},
        {Column::Amount, 10, QStringLiteral("ÇEK TUTARI"), wideAmount()},
        {Column::Currency, 4, QStringLiteral("PT")},
        {Column::CompanyRecipient, 40, QStringLiteral("ÇEKİ ALAN")},
        {Column::CompanyBank, 40, QStringLiteral("BANKA ADI")},
        {Column::CompanyBranch, 40, QStringLiteral("BANKA ŞUBESİ")},
        {Column::CompanyAccountNumber, 30, QStringLiteral("HESAP NUMARASI")},
        {Column::ChequeNumber, 30, QStringLiteral("ÇEK NUMARASI")},
        {Column::CompanyStatus, 15, QStringLiteral("ÇEK DURUMU")},
    };
}

// The customer list adds the endorsement, collection, drawer and tracking columns. Its shared date
// columns are narrower than the company ones.
QList<GridColumn> customerColumns()
{
    return {
        {Column::EntryDate, 10, QStringLiteral("KAYIT TARİHİ")},
        {Column::DueDate, 10, QStringLiteral("VADE TARİHİ")},
        {Column::Amount, 10, QStringLiteral("ÇEK TUTARI"), wideAmount()},
        {Column::Currency, 4, QStringLiteral("PT")},
        {Column::CustomerAccountHolder, 40, QStringLiteral("HESAP SAHİBİ")},
        {Column::CustomerBank, 30, QStringLiteral("BANKA ADI")},
        {Column::CustomerBranch, 30, QStringLiteral("ŞUBE ADI")},
        {Column::CustomerAccountNumber, 30, QStringLiteral("HESAP NUMARASI")},
        {Column::ChequeNumber, 30, QStringLiteral("ÇEK NUMARASI")},
        {Column::CustomerStatus, 20, QStringLiteral("ÇEKİN DURUMU")},
        {Column::CustomerEndorser, 40, QStringLiteral("CİRO EDEN")},
        {Column::CustomerEndorsedTo, 40, QStringLiteral("KİME CİRO EDİLDİ")},
        {Column::CustomerCollectionBank, 30, QStringLiteral("BANKA ADI (TAHSİL)")},
        {Column::CustomerCollectionBranch, 30, QStringLiteral("ŞUBE ADI (TAHSİL)")},
        {Column::CustomerDrawer, 40, QStringLiteral("KEŞİDECİ")},
        {Column::CustomerTrackingNumber, 15, QStringLiteral("ÇEK TAKİP NO")},
    };
}

// A small upward arrow, the sort marker of the column titles.
QIcon sortMarker()
{
    // Paints a filled triangle on a transparent 10×10 pixmap. Its apex is at the top centre (5,1)
    // and its base runs along y=8, which makes it point up.
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(5, 1);
    path.lineTo(9, 8);
    path.lineTo(1, 8);
    path.closeSubpath();
    p.fillPath(path, QColor(58, 110, 165));
    return QIcon(pm);
}

// A tool button whose menu opens on a click, without the menu arrow.
void attachMenu(QToolButton *button, QMenu *menu)
{
    button->setMenu(menu);
    // InstantPopup opens the menu on any click, so the button needs no clicked handler of its own.
    // The style sheet removes the arrow the style would otherwise draw.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
}

} // namespace

RegisterPage::RegisterPage(Register reg, MainWindow &window, Dataset *dataset, QWidget *parent)
    : QWidget(parent), m_register(reg), m_window(window), m_dataset(dataset)
{
    setObjectName(reg == Register::Company ? QStringLiteral("companyPage") : QStringLiteral("customerPage"));
    WidgetBuilders::setBackground(this, Palette::PageBody);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The tool bar is built before bindDataset runs, so the named query controls already exist
    // when the QueryBar looks them up on this page.
    column->addWidget(buildToolbar());
    buildGrid();
    column->addWidget(m_grid, 1);
    column->addWidget(buildNoteStrip());

    m_statusMenu = new QMenu(this);
    m_statusMenu->setObjectName(QStringLiteral("statusMenu"));
    // Filled once here. The refresh item comes later through addRefreshItem, after the cash-book
    // check item.
    RecordCommands::populateStatusMenu(m_window.dataModule(), m_statusMenu, m_register, &m_window);

    // Without a dataset the page gets no model, no note updates and no query bar, and m_model
    // stays null. repaintGrid and the destructor check m_model for this case.
    if (m_dataset)
        bindDataset();
}

RegisterPage::~RegisterPage()
{
    // The grid model calls back into this page for row colours and title images. The QWidget
    // destructor still hides the grid, and its header then asks for titles, when this page is
    // no more than a QWidget: the hooks must not outlive this body.
    if (m_model) {
        m_model->setColourHook({});
        m_model->setTitleImageHook({}, QIcon());
    }
}

// ---- building the page -------------------------------------------------------------------------

QFrame *RegisterPage::buildToolbar()
{
    QFrame *toolbar = WidgetBuilders::panel(this, QStringLiteral("toolbar"), 33, QFrame::Raised);
    // The tool bar asks for no more than its controls' least widths (the text box takes what is
    // left), so the window keeps its 959 pixels; narrower than that least it would overlap them.
    toolbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Of the two tool bars only the company one drags the window, as it always has.
    if (m_register == Register::Company)
        WindowDrag::install(toolbar);
    // The groups go left to right in this order. The query controls come last, so the text box's
    // stretch takes whatever width is left.
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    addRecordButtons(toolbar, row);
    addMenuButtons(toolbar, row);
    addNavigationButtons(toolbar, row);
    addQueryControls(toolbar, row);
    return toolbar;
}

namespace {
// Shared styling for every tool bar button: an 8-point font and the tool bar text colour, set
// before the button joins the row. Callers may override either afterwards, as addRecordButtons and
// addNavigationButtons do.
QToolButton *toolbarButton(QFrame *toolbar, QBoxLayout *row, const QString &name, const QString &text,
                           const QString &hint = QString())
{
    QToolButton *b = WidgetBuilders::flatButton(toolbar, name, text, hint);
    b->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Palette::ToolbarText);
    b->setPalette(pal);
    row->addWidget(b);
    return b;
}
} // namespace

void RegisterPage::addRecordButtons(QFrame *toolbar, QBoxLayout *row)
{
    // The hints name the shortcut keys, but no key is bound to these buttons here.
    QToolButton *newButton = toolbarButton(toolbar, row, QStringLiteral("newButton"), QStringLiteral("Yeni Çek"),
                                           QStringLiteral("Kısayol : F2"));
    QToolButton *editButton = toolbarButton(toolbar, row, QStringLiteral("editButton"),
                                            QStringLiteral("Çek Düzenle"), QStringLiteral("Kısayol : F5"));
    QToolButton *deleteButton = toolbarButton(toolbar, row, QStringLiteral("deleteButton"),
                                              QStringLiteral("Çek Sil"), QStringLiteral("Kısayol : F9"));
    // The record commands' captions: a blue a shade apart from the rest of the toolbar.
    for (QToolButton *b : {newButton, editButton, deleteButton}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(58, 109, 165));
        b->setPalette(pal);
    }
    // These slots are the same ones the grid's double-click and Enter reach, so every route ends
    // in the same RecordCommands call.
    connect(newButton, &QToolButton::clicked, this, &RegisterPage::newCheque);
    connect(editButton, &QToolButton::clicked, this, &RegisterPage::editCheque);
    connect(deleteButton, &QToolButton::clicked, this, &RegisterPage::deleteCheque);
}

void RegisterPage::addMenuButtons(QFrame *toolbar, QBoxLayout *row)
{
    // "Raporlar": the register's report menu, its items named as the commands know them.
    QMenu *reportMenu = ReportCommands::createMenu(m_register, [this] { return m_window.reportContext(m_register); }, this);
    attachMenu(toolbarButton(toolbar, row, QStringLiteral("reportButton"), QStringLiteral("Raporlar")), reportMenu);

    // "Tanımlar".
    auto *definitions = new QMenu(this);
    definitions->setObjectName(QStringLiteral("definitionsMenu"));
    // Each action is connected with the page as context, so its lambda, which captures this, is
    // dropped together with the page.
    auto add = [&](const char *name, const QString &text, auto command) {
        QAction *a = definitions->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, command);
    };
    // The company page gets three definition commands and the customer page two. Both lists end
    // with the status definitions of their own register.
    if (m_register == Register::Company) {
        add("companyBanksAction", QStringLiteral("Firma Banka Tanımları"), [this] { DefinitionCommands::showCompanyBanks(m_window.dataModule(), &m_window); });
        add("recipientsAction", QStringLiteral("Çeki Alan Şah. / Firma Tanımları"),
            [this] { DefinitionCommands::showRecipients(m_window.dataModule(), &m_window); });
        definitions->addSeparator();
        add("statusDefinitionsAction", QStringLiteral("Çek Durum Tanımları"),
            [this] { DefinitionCommands::showStatusDefinitions(m_window.dataModule(), Register::Company, &m_window); });
    } else {
        add("customerBankInfoAction", QStringLiteral("Şahis/Firma Banka Bilgi Tanımları"),
            [this] { DefinitionCommands::showCustomerBankInfo(m_window.dataModule()); });
        definitions->addSeparator();
        add("statusDefinitionsAction", QStringLiteral("Çek Durum Tanımları"),
            [this] { DefinitionCommands::showStatusDefinitions(m_window.dataModule(), Register::Customer, &m_window); });
    }
    attachMenu(toolbarButton(toolbar, row, QStringLiteral("definitionsButton"), QStringLiteral("Tanımlar")),
               definitions);
}

void RegisterPage::addNavigationButtons(QFrame *toolbar, QBoxLayout *row)
{
    // The array index is the step that navigate expects: 0 first, 1 prior, 2 next, 3 last. The
    // loop bound of 4 must match the array's length.
    struct Step { const char *name; const char *text; QString hint; };
    const Step steps[] = {
        {"firstButton", "<", QStringLiteral("İlk Kayıt")},
        {"priorButton", "<<", QStringLiteral("Önceki Kayıt")},
        {"nextButton", ">>", QStringLiteral("Sonraki Kayıt")},
        {"lastButton", ">", QStringLiteral("Son Kayıt")},
    };
    for (int i = 0; i < 4; ++i) {
        QToolButton *b = toolbarButton(toolbar, row, QLatin1String(steps[i].name), QLatin1String(steps[i].text),
                                       steps[i].hint);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        // i is captured by value, so each button keeps its own step.
        connect(b, &QToolButton::clicked, this, [this, i] { navigate(i); });
    }
}

void RegisterPage::navigate(int step)
{
    // A missing or closed dataset makes the buttons do nothing; they never open it.
    if (!m_dataset || !m_dataset->isActive())
        return;
    switch (step) {
    case 0: m_dataset->first(); break;
    case 1: m_dataset->prior(); break;
    case 2: m_dataset->next(); break;
    // default covers 3 and any other value, so every unknown step goes to the last row.
    default: m_dataset->last(); break;
    }
}

// The query bar's controls; their behaviour is the page's QueryBar, which finds them by name.
void RegisterPage::addQueryControls(QFrame *toolbar, QBoxLayout *row)
{
    row->addSpacing(8);
    auto *caption = new QLabel(QStringLiteral("Sorgula :"), toolbar);
    caption->setObjectName(QStringLiteral("queryLabel"));
    row->addWidget(caption);
    auto *fields = new QComboBox(toolbar);
    fields->setObjectName(QLatin1String(QueryBar::FieldBoxName));
    fields->setMaxVisibleItems(15);
    fields->setMinimumWidth(100);
    row->addWidget(fields);
    auto *text = new QLineEdit(toolbar);
    text->setObjectName(QLatin1String(QueryBar::TextEditName));
    text->setMinimumWidth(60);
    // Stretch 1 makes the text box the only control that grows. 60 pixels is the least width it
    // shrinks to.
    row->addWidget(text, 1);
    auto makeDate = [&](const char *name, const QString &hint) {
        auto *d = new ShortYearDateEdit(toolbar);
        d->setObjectName(QLatin1String(name));
        d->setToolTip(hint);
        // Both pickers start disabled. The QueryBar enables them to follow the chosen operator.
        d->setEnabled(false);
        row->addWidget(d);
        return d;
    };
    QDateEdit *start = makeDate(QueryBar::DueFromEditName, QStringLiteral("Vade Tarihi [Başlangıç]"));
    QDateEdit *end = makeDate(QueryBar::DueToEditName, QStringLiteral("Vade Tarihi [Bitiş]"));
    // Only the company page gives its pickers today's date here. The customer pickers keep the
    // editor's default until setDates is called.
    if (m_register == Register::Company) {
        start->setDate(Clock::today());
        end->setDate(Clock::today());
    }
    auto *op = new QComboBox(toolbar);
    op->setObjectName(QLatin1String(QueryBar::OperatorBoxName));
    op->setMinimumWidth(44);
    row->addWidget(op);
    // The run button shows no text, only a standard icon. Its tool tip is the only place the
    // shortcuts appear.
    QToolButton *run = toolbarButton(toolbar, row, QLatin1String(QueryBar::RunButtonName), QString(),
                                     QStringLiteral("Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu"));
    run->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    run->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void RegisterPage::buildGrid()
{
    m_grid = new QTableView(this);
    // Stored name: the section of this grid's layout in GridAyarlari.ini.
    m_grid->setObjectName(m_register == Register::Company ? QStringLiteral("GridFirmaCek")
                                                          : QStringLiteral("GridMusteriCek"));
    // The lambda maps the clicked point from viewport coordinates to global ones and pops the
    // status menu there. It shows nothing while the menu is missing or empty.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_statusMenu && !m_statusMenu->isEmpty())
            m_statusMenu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    // Double-click anywhere on the grid, rows or not: an empty register then gets the edit
    // command's own warning.
    m_grid->viewport()->installEventFilter(this);
    // Two filters are needed because double-clicks arrive at the viewport and key presses at the
    // view itself. eventFilter tells them apart by watched.
    m_grid->installEventFilter(this);
}

QWidget *RegisterPage::buildNoteStrip()
{
    auto *strip = new QWidget(this);
    strip->setFixedHeight(41);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *caption = new QLabel(QStringLiteral("  Aktif Çek Açıklaması"), strip);
    caption->setObjectName(QStringLiteral("noteCaption"));
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    WidgetBuilders::setBackground(caption, Palette::NoteCaption);
    // The caption, like the company tool bar, lets the window be dragged.
    WindowDrag::install(caption);
    row->addWidget(caption);
    m_noteEdit = new QPlainTextEdit(strip);
    m_noteEdit->setObjectName(QStringLiteral("noteEdit"));
    // The note only mirrors the current cheque's description and is never written back to the
    // dataset.
    m_noteEdit->setReadOnly(true);
    m_noteEdit->setFrameShape(QFrame::NoFrame);
    m_noteEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = m_noteEdit->palette();
    pal.setColor(QPalette::Base, Palette::NoteMemo);
    m_noteEdit->setPalette(pal);
    row->addWidget(m_noteEdit, 1);
    return strip;
}

void RegisterPage::bindDataset()
{
    // The model is parented to the page and shows the dataset's rows with the register's own
    // column list.
    m_model = new RegisterGridModel(m_dataset,
                                    m_register == Register::Company ? companyColumns() : customerColumns(), this);
    // The hook passes false for highlighted and returns whether cellColours set either colour.
    // When rowColours gives nothing, or the registers are inactive, the model gets false.
    m_model->setColourHook([this](int row, QColor &background, QColor &text) {
        cellColours(row, false, background, text);
        return background.isValid() || text.isValid();
    });
    // titleImage returns 0 only for the current sort column, so the marker appears on that one
    // title alone.
    m_model->setTitleImageHook([this](const QString &field) { return titleImage(field) == 0; }, sortMarker());
    configureRegisterGrid(m_grid, m_model);
    // A click maps the logical section to its field name, so sorting still follows the right
    // column after the user moves columns.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { sortBy(m_model->fieldName(logical)); });

    // The note is the context: the data module may outlive it while the window is torn down.
    auto refreshNote = [this] { updateNote(); };
    // Every signal that can change the current row or what it holds refreshes the note. closed
    // clears it, since updateNote writes empty text for an inactive dataset.
    connect(m_dataset, &Dataset::currentRowChanged, m_noteEdit, refreshNote);
    connect(m_dataset, &Dataset::rowsReset, m_noteEdit, refreshNote);
    connect(m_dataset, &Dataset::rowChanged, m_noteEdit, refreshNote);
    connect(m_dataset, &Dataset::opened, m_noteEdit, refreshNote);
    connect(m_dataset, &Dataset::closed, m_noteEdit, refreshNote);

    // Created last, once every named query control is on the tool bar, with the page as both the
    // control holder and the parent.
    m_queryBar = new QueryBar(m_register, this, m_dataset, this);
}

void RegisterPage::updateNote()
{
    QString text;
    // A closed or empty register shows an empty note.
    if (m_dataset && m_dataset->isActive() && !m_dataset->isEmpty())
        text = m_dataset->fieldText(Column::Description);
    // The comparison keeps the text, and its scroll position, in place when the current row
    // changes but its description does not.
    if (m_noteEdit->toPlainText() != text)
        m_noteEdit->setPlainText(text);
}

// ---- commands ----------------------------------------------------------------------------------

void RegisterPage::newCheque()
{
    // Each command gets the window, so the counters are refreshed after a change.
    RecordCommands::newCheque(m_window.dataModule(), &m_window, m_register);
}

void RegisterPage::editCheque()
{
    RecordCommands::editCheque(m_window.dataModule(), &m_window, m_register);
}

void RegisterPage::deleteCheque()
{
    RecordCommands::deleteCheque(m_window.dataModule(), &m_window, m_register);
}

bool RegisterPage::eventFilter(QObject *watched, QEvent *event)
{
    // Any double-click on the viewport opens the edit command, even on blank space below the rows,
    // and the event is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_grid->viewport()) {
        editCheque();
        return true;
    }
    // Return and Enter on the grid open the cheque for editing and are swallowed. Every other key
    // goes on to the view.
    if (event->type() == QEvent::KeyPress && watched == m_grid) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editCheque();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- grid colouring, sorting and layout --------------------------------------------------------

void RegisterPage::cellColours(int row, bool highlighted, QColor &background, QColor &text)
{
    // While the window's registers are inactive, background and text are left as the caller passed
    // them, which the hook reads as no colouring.
    if (!m_window.registersActive())
        return;
    Dataset *ds = m_dataset;
    // A row outside 0 to recordCount-1 gets no colours.
    if (!ds || !ds->isActive() || row < 0 || row >= ds->recordCount())
        return;
    // The field indexes are looked up on every call. A missing column gives -1, and then an empty
    // status or a null date is still passed to rowColours.
    const int statusField = ds->fieldIndex(Registers::statusColumn(m_register));
    const int dueField = ds->fieldIndex(Column::DueDate);
    const QString status = statusField >= 0 ? ds->value(row, statusField).toString() : QString();
    const QDate due = dueField >= 0 ? ds->value(row, dueField).toDate() : QDate();
    // The rule compares the due date with today on each call, so colours can change from one day
    // to the next without a reload.
    const auto colours = ChequeColouring::rowColours(m_window.checkSettings(), m_register, status, due,
                                                     Clock::today(), highlighted);
    if (colours) {
        background = colours->background;
        text = colours->text;
    }
}

void RegisterPage::sortBy(const QString &field)
{
    // The field is stored before the checks, so the header marker moves even when nothing is
    // sorted.
    m_sortField = field;
    if (!m_window.registersActive() || !m_dataset)
        return;
    // The register holds its rows in memory: re-sorting them there gives the order a reopen
    // with "ORDER BY <field>" would, rewrites that SQL line, and keeps the filter.
    m_dataset->sortBy(field);
    // After a sort the register stands on its first row. The repaint makes the marker and the row
    // colours follow the new order.
    m_dataset->first();
    repaintGrid();
}

int RegisterPage::titleImage(const QString &field)
{
    // Until a column is clicked, Serial counts as the sort column, so the marker starts on that
    // title.
    if (m_sortField.isEmpty())
        m_sortField = Column::Serial;
    // Field names are compared without regard to case. 0 means the marker is shown and -1 means
    // none.
    return field.compare(m_sortField, Qt::CaseInsensitive) == 0 ? 0 : -1;
}

// addAction with an existing action does not take ownership, so the refresh action stays owned by
// its creator. A separator sets it apart from the cash-book check item.
void RegisterPage::addRefreshItem(QAction *refresh)
{
    m_statusMenu->addSeparator();
    m_statusMenu->addAction(refresh);
}

void RegisterPage::repaintGrid()
{
    if (m_model)
        m_model->repaint();
}

// The grid's object name is the section key, so the company and customer layouts stay apart within
// one ini file.
void RegisterPage::loadLayout(const IniFile &ini)
{
    GridLayout::load(m_grid, ini, m_grid->objectName());
}

void RegisterPage::saveLayout(IniFile &ini) const
{
    GridLayout::save(m_grid, ini, m_grid->objectName());
}

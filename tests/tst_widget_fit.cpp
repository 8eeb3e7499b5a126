// What the user sees fits where it is drawn: grid titles with the sort marker and large amounts
// at the grids' default widths, captions of the forms and dialogs, the rows of the report check
// lists, and the main window's strips at its least size. Measured with the widgets' own fonts
// (the fonts installed here), never with guessed pixel counts.
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "register_metatype.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/common/register_grid_model.h"
#include "ui/definitions/bank_definitions_dialog.h"
#include "ui/definitions/customer_definitions_dialog.h"
#include "ui/definitions/recipient_definitions_dialog.h"
#include "ui/definitions/status_definitions_dialog.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/entry/customer_cheque_form.h"
#include "ui/entry/entry_mode.h"
#include "ui/entry/status_picker_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/register_page.h"
#include "ui/reports/company_report_criteria_dialog.h"
#include "ui/reports/customer_report_criteria_dialog.h"
#include "ui/settings/warning_settings_dialog.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetItem>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
const QDate Today(2026, 12, 13);

// One row for each register.
void addRegisterRows()
{
    QTest::addColumn<Register>("reg");
    QTest::newRow("company") << Register::Company;
    QTest::newRow("customer") << Register::Customer;
}

// Strips Qt mnemonic markers the way a caption is drawn: "&&" shows as one ampersand and a lone
// "&" is not drawn. Trace for "Save && &Close": the doubled ampersand becomes \x01 ("Save \x01
// &Close"), the lone "&" is removed ("Save \x01 Close"), and \x01 turns back into "&" ("Save &
// Close").
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Builds one fault line, naming the widget by its object name or, when that is empty, by its class
// name; for example "okButton 'Save': 40 < 52" means drawn at 40 pixels where 52 are needed.
QString describe(const QWidget *w, const QString &text, int width, int needed)
{
    return QStringLiteral("%1 '%2': %3 < %4")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
             text)
        .arg(width)
        .arg(needed);
}

// Every caption under `top` that is drawn narrower than its text needs, hidden ones included
// (a panel shown later draws them as they are).
QStringList clippedCaptions(const QWidget *top)
{
    // Rich-text labels are skipped because their size hint does not come from the plain text width
    // measured here.
    QStringList out;
    for (const QLabel *l : top->findChildren<QLabel *>()) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        // A wrapping label does not grow sideways, so its check is on height: the height needed at
        // its current width against the height it has.
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                out << describe(l, l->text(), l->height(), l->heightForWidth(l->width()));
        } else if (l->width() < l->sizeHint().width()) {
            out << describe(l, l->text(), l->width(), l->sizeHint().width());
        }
    }
    // Check boxes and radio buttons are held to their size hint and tool buttons to their text
    // width; any other button kind with text is not checked.
    for (const QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
        if (b->text().isEmpty())
            continue;
        if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
            if (b->width() < b->sizeHint().width())
                out << describe(b, b->text(), b->width(), b->sizeHint().width());
        } else if (qobject_cast<const QToolButton *>(b)) {
            // A caption button: its text and a pixel of frame at each side.
            const int needed = b->fontMetrics().horizontalAdvance(withoutMnemonic(b->text())) + 4;
            // Example: if "&Save" measures 30 pixels without the "&", needed is 34, and a button
            // 33 pixels wide is reported.
            if (b->width() < needed)
                out << describe(b, b->text(), b->width(), needed);
        }
    }
    // Grid titles are captions too.
    for (const QTableView *grid : top->findChildren<QTableView *>()) {
        // A hidden title row draws nothing, and without a model there are no titles to read.
        // Hidden columns are skipped below for the same reason.
        const QHeaderView *titles = grid->horizontalHeader();
        if (titles->isHidden() || !grid->model())
            continue;
        for (int c = 0; c < titles->count(); ++c)
            if (!titles->isSectionHidden(c) && titles->sectionSize(c) < titles->sectionSizeHint(c))
                out << describe(grid, grid->model()->headerData(c, Qt::Horizontal).toString(),
                                titles->sectionSize(c), titles->sectionSizeHint(c));
    }
    return out;
}

// The size a layout gives a widget at the least: what it honours for it.
QSize leastSize(QWidget *w)
{
    // QWidgetItem weighs the widget's minimum size, minimum size hint and size policy the way a
    // layout does, so the result is the smallest size a layout would grant it.
    QWidgetItem item(w);
    return item.minimumSize();
}

// Visible children of `container` that overlap each other, stick out of it, or are drawn
// smaller than their least size.
QStringList crowdedChildren(QWidget *container)
{
    // Only visible direct children that are not windows of their own are compared, so dialogs
    // parented to the container are left out.
    QStringList out;
    QList<QWidget *> shown;
    for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !w->isWindow())
            shown << w;
    const QString where = container->objectName();
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *w = shown[i];
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                        : w->objectName();
        // Direct children report their geometry in the container's coordinates, so it can be
        // tested against the container's own rect directly.
        if (!container->rect().contains(w->geometry()))
            out << QStringLiteral("%1/%2 outside %3").arg(where, name).arg(container->width());
        // A scrolling area shows its content at any size.
        const QSize least = qobject_cast<QAbstractScrollArea *>(w) ? QSize() : leastSize(w);
        // Example: least size 80x24 and actual 76x24 gives "topBar/searchEdit cut: 76x24 < 80x24".
        if (w->width() < least.width() || w->height() < least.height())
            out << QStringLiteral("%1/%2 cut: %3x%4 < %5x%6")
                       .arg(where, name)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(least.width())
                       .arg(least.height());
        // Each pair is compared once, j running only above i. Widgets that merely meet edge to
        // edge do not intersect as QRects, so they are not reported.
        for (int j = i + 1; j < shown.size(); ++j)
            if (w->geometry().intersects(shown[j]->geometry()))
                out << QStringLiteral("%1/%2 overlaps %3").arg(where, name, shown[j]->objectName());
    }
    return out;
}
} // namespace

// Each test gets a new database and message service from init and has them torn down by cleanup,
// so tests do not share data, the ini file's grid settings, or a window.
class TestWidgetFit : public QObject
{
    Q_OBJECT

private:
    // The window is built on this database's data module, which is why cleanup drops the window
    // before the database.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedMessageService> m_msg;
    std::unique_ptr<MainWindow> m_win;

    // Replaces any earlier window. Returns null when the window is never exposed, and every caller
    // verifies the result before using it.
    MainWindow *showWindow()
    {
        m_win = std::make_unique<MainWindow>(m_db->dataModule());
        m_win->show();
        if (!QTest::qWaitForWindowExposed(m_win.get()))
            return nullptr;
        return m_win.get();
    }

    // Gives null when the grid's model is not a RegisterGridModel, and the tests dereference the
    // result without checking.
    static RegisterGridModel *gridModel(QTableView *grid) { return qobject_cast<RegisterGridModel *>(grid->model()); }

private slots:
    void init()
    {
        // Fixes today's date before the database is built, so every date derived from today is the
        // same on each run; cleanup clears it with an empty date.
        Clock::setToday(Today);
        m_db = std::make_unique<TestDatabase>();
        m_msg = std::make_unique<ScriptedMessageService>();
    }

    void cleanup()
    {
        // Reverse order of creation: the window first, since it still refers to the database's
        // data module.
        m_win.reset();
        m_msg.reset();
        m_db.reset();
        Clock::setToday(QDate());
    }

    // At the default widths a column's whole title fits with the sort marker beside it.
    void gridTitleFitsWithSortMarker_data()
    {
        QTest::addColumn<Register>("reg");
        QTest::addColumn<QString>("field");
        // These fields are columns in both registers; the rows after the loop cover fields that
        // only one register has.
        const char *shared[] = {"KAYIT_TARIHI", "VADE_TARIHI", "CEK_TUTARI", "PARATURU", "CEK_NUMARASI"};
        for (const char *field : shared) {
            QTest::addRow("company %s", field) << Register::Company << QString::fromLatin1(field);
            QTest::addRow("customer %s", field) << Register::Customer << QString::fromLatin1(field);
        }
        QTest::newRow("company HESAP_NUMARASI") << Register::Company << QStringLiteral("HESAP_NUMARASI");
        QTest::newRow("company CEK_DURUMU") << Register::Company << QStringLiteral("CEK_DURUMU");
        for (const char *field : {"HESAPNO", "CEK_DURUM", "KIME_CIRO", "TAHSIL_BANKA", "TAHSIL_SUBE", "CEK_TAKIP_NO"})
            QTest::addRow("customer %s", field) << Register::Customer << QString::fromLatin1(field);
    }

    void gridTitleFitsWithSortMarker()
    {
        QFETCH(Register, reg);
        QFETCH(QString, field);
        MainWindow *win = showWindow();
        QVERIFY(win);
        win->showRegister(reg);
        QTableView *grid = win->grid(reg);
        RegisterGridModel *model = gridModel(grid);
        const int column = model->columnOfField(field);
        QVERIFY(column >= 0);
        // Sorting puts the sort marker into the column's title as its decoration, and the next
        // check fails if no marker is there.
        win->page(reg)->sortBy(field);
        const QIcon sortMarker = model->headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
        QVERIFY(!sortMarker.isNull());

        const QHeaderView *titles = grid->horizontalHeader();
        const QStyle *style = titles->style();
        // If the model gives no font for the title, the empty variant converts to a
        // default-constructed QFont, that is, the application font.
        const QFont titleFont = model->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>();
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        const int extent = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, titles);
        // actualSize can come out smaller than the requested extent when the icon has no larger
        // image, so the marker's real width is used.
        const int marker = sortMarker.actualSize(QSize(extent, extent)).width();
        const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        // Margin, marker, margin, text, margin: as the title is painted.
        const int needed = margin + marker + margin + QFontMetrics(titleFont).horizontalAdvance(title) + margin;
        QVERIFY2(titles->sectionSize(column) >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(titles->sectionSize(column)).arg(needed)));
        // Qt's own measure of the title as it stands, marker included.
        QVERIFY(titles->sectionSize(column) >= titles->sectionSizeHint(column));
    }

    // An amount of 1.250.000,00 shows whole at the default width, so the cell offers no hint.
    void gridAmountFits_data() { addRegisterRows(); }

    void gridAmountFits()
    {
        QFETCH(Register, reg);
        // The cheque is added before the window is built, so the grid shows it when it loads.
        if (reg == Register::Company)
            m_db->addCompanyCheque({{"CEK_TUTARI", 1250000.0}});
        else
            m_db->addCustomerCheque({{"CEK_TUTARI", 1250000.0}});
        MainWindow *win = showWindow();
        QVERIFY(win);
        win->showRegister(reg);
        // Waits, up to the default timeout, for the grid to hold the one row.
        QTRY_COMPARE(win->grid(reg)->model()->rowCount(), 1);
        QTableView *grid = win->grid(reg);
        RegisterGridModel *model = gridModel(grid);
        const int column = model->columnOfField(QStringLiteral("CEK_TUTARI"));
        const QModelIndex cell = model->index(0, column);
        const QString text = cell.data().toString();
        // 1250000 shown with thousand separators and two decimals is 12 characters; this confirms
        // that format before its width is measured.
        QVERIFY(text.startsWith(QLatin1Char('1')) && text.size() == 12);

        // Item views leave the focus frame margin plus one pixel on each side of a cell's text.
        // Example: margin 2 gives 3 per side, so text 80 pixels wide needs 86, and a column of 100
        // less one pixel of grid line leaves 99, which passes.
        const int textMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        const int needed = QFontMetrics(grid->font()).horizontalAdvance(text) + 2 * textMargin;
        const int gridLine = grid->showGrid() ? 1 : 0;
        QVERIFY2(grid->columnWidth(column) - gridLine >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(grid->columnWidth(column) - gridLine).arg(needed)));

        // A tooltip event sent to the cell's centre stands for the user hovering; a tooltip that
        // then shows is taken as the cut-off hint. It is hidden at once so it cannot carry over
        // into the next test.
        grid->scrollTo(cell);
        const QRect rect = grid->visualRect(cell);
        QHelpEvent help(QEvent::ToolTip, rect.center(), grid->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        const bool hinted = QToolTip::isVisible();
        QToolTip::hideText();
        QVERIFY2(!hinted, "the amount cell is cut off");
    }

    // A width the user set and saved stays exactly as saved, narrower than the default or not.
    void savedWidthKept()
    {
        {
            // The inner block ends this IniFile's life before the window is built and reads the
            // same file. Each entry holds field, width and title separated by ";;".
            IniFile grids(programFile(QStringLiteral("GridAyarlari.ini")));
            grids.writeSectionValues(QStringLiteral("GridFirmaCek"),
                                     {{QStringLiteral("Column0"), QStringLiteral("VADE_TARIHI;;41;;VADE TARİHİ")},
                                      {QStringLiteral("Column1"), QStringLiteral("CEK_TUTARI;;57;;ÇEK TUTARI")},
                                      {QStringLiteral("Column2"), QStringLiteral("CEKI_ALAN;;333;;ÇEKİ ALAN")}});
        }
        MainWindow *win = showWindow();
        QVERIFY(win);
        RegisterGridModel *model = gridModel(win->grid(Register::Company));
        QTableView *grid = win->grid(Register::Company);
        // Two saved widths lie below the defaults and one above, and all three must come back
        // exact.
        QCOMPARE(grid->columnWidth(model->columnOfField(QStringLiteral("VADE_TARIHI"))), 41);
        QCOMPARE(grid->columnWidth(model->columnOfField(QStringLiteral("CEK_TUTARI"))), 57);
        QCOMPARE(grid->columnWidth(model->columnOfField(QStringLiteral("CEKI_ALAN"))), 333);
        // Closing and destroying the window gives it every chance to write its widths; the read
        // afterwards shows the saved entry is unchanged.
        win->close();
        m_win.reset();
        const IniFile grids(programFile(QStringLiteral("GridAyarlari.ini")));
        QCOMPARE(grids.readString(QStringLiteral("GridFirmaCek"), QStringLiteral("Column1"), QString()),
                 QStringLiteral("CEK_TUTARI;;57;;ÇEK TUTARI"));
    }

    // No caption of a form or dialog is drawn narrower than its text.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("window");
        // Each name is matched in captionsFit; any name not matched there falls through to the
        // customer report criteria dialog.
        for (const char *name : {"companyForm", "customerForm", "bankDefinitions", "customerDefinitions",
                                 "recipientDefinitions", "statusDefinitions", "warningSettings", "afterSave",
                                 "statusPicker", "companyCriteria", "customerCriteria"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void captionsFit()
    {
        QFETCH(QString, window);
        DataModule &data = m_db->dataModule();
        // Reopens the entry dataset on the whole table and appends a new record, so the form built
        // next in New mode has a record to edit.
        auto prepareEntry = [](Dataset *entry, const QString &table) {
            entry->close();
            entry->setSql(QStringLiteral("select * from ") + table);
            entry->open();
            entry->append();
        };
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("companyForm")) {
            prepareEntry(data.companyChequeEntry, QStringLiteral("firma_cek"));
            w = std::make_unique<CompanyChequeForm>(data, EntryMode::New);
        } else if (window == QLatin1String("customerForm")) {
            prepareEntry(data.customerChequeEntry, QStringLiteral("museri_cek"));
            w = std::make_unique<CustomerChequeForm>(data, EntryMode::New);
        } else if (window == QLatin1String("bankDefinitions")) {
            w = std::make_unique<BankDefinitionsDialog>(data);
        } else if (window == QLatin1String("customerDefinitions")) {
            w = std::make_unique<CustomerDefinitionsDialog>(data);
        } else if (window == QLatin1String("recipientDefinitions")) {
            w = std::make_unique<RecipientDefinitionsDialog>(data);
        } else if (window == QLatin1String("statusDefinitions")) {
            w = std::make_unique<StatusDefinitionsDialog>(data);
        } else if (window == QLatin1String("warningSettings")) {
            w = std::make_unique<WarningSettingsDialog>();
        } else if (window == QLatin1String("afterSave")) {
            w = std::make_unique<AfterSaveDialog>();
        } else if (window == QLatin1String("statusPicker")) {
            w = std::make_unique<StatusPickerDialog>(data);
        } else if (window == QLatin1String("companyCriteria")) {
            w = std::make_unique<CompanyReportCriteriaDialog>(data);
        } else {
            w = std::make_unique<CustomerReportCriteriaDialog>(data);
        }
        w->show();
        // Waiting for exposure means the layouts have set final geometry before any caption is
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList clipped = clippedCaptions(w.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        w->hide();
        // Cancels the appended record left by a form test so the shared data module is not left in
        // editing state; datasets that are not active or not editing are left alone.
        for (Dataset *entry : {data.companyChequeEntry, data.customerChequeEntry})
            if (entry->isActive() && entry->isEditing())
                entry->cancel();
    }

    // The rows of the report check lists leave room for the dots and accents of capital
    // Turkish letters: the text, centred in its row as it is painted, stays inside the row.
    void checkListRowsFitCapitals_data() { addRegisterRows(); }

    void checkListRowsFitCapitals()
    {
        QFETCH(Register, reg);
        // Capitals with marks above and below the letters make the ink reach past plain capitals
        // at both ends.
        m_db->addBankAccount(QStringLiteral("İŞ BANKASI"));
        m_db->addCustomerInfo(QStringLiteral("ÖZGÜR ÇAĞLAR ŞİMŞEK"));
        std::unique_ptr<ReportCriteriaDialog> dialog;
        if (reg == Register::Company)
            dialog = std::make_unique<CompanyReportCriteriaDialog>(m_db->dataModule());
        else
            dialog = std::make_unique<CustomerReportCriteriaDialog>(m_db->dataModule());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        int rows = 0;
        for (const char *name : {"statusList", "nameList"}) {
            auto *list = dialog->findChild<QListWidget *>(QLatin1String(name));
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem *item = list->item(i);
                const QRect row = list->visualItemRect(item);
                const QFontMetrics fm(item->font());
                // Rects are measured from the baseline, so ink above it has a negative top; their
                // union covers both the font's nominal box and the glyphs' real ink.
                const QRect ink = fm.boundingRect(item->text()).united(fm.tightBoundingRect(item->text()));
                // Example: a row at top 40, 20 high, with font height 16 and ascent 13, gives
                // baseline 40 + 2 + 13 = 55. Ink top -15 reaches 40, which is inside; ink bottom 4
                // reaches 59, which is the row's last pixel (40 + 20 - 1), also inside.
                const int baseline = row.top() + (row.height() - fm.height()) / 2 + fm.ascent();
                QVERIFY2(row.height() >= fm.height(), qPrintable(item->text()));
                QVERIFY2(baseline + ink.top() >= row.top(),
                         qPrintable(QStringLiteral("%1: top %2 above the row's %3")
                                        .arg(item->text()).arg(baseline + ink.top()).arg(row.top())));
                QVERIFY2(baseline + ink.bottom() <= row.bottom(),
                         qPrintable(QStringLiteral("%1: bottom %2 below the row's %3")
                                        .arg(item->text()).arg(baseline + ink.bottom()).arg(row.bottom())));
                ++rows;
            }
        }
        // Stops the test from passing when the lists are empty and no row was ever checked.
        QVERIFY(rows >= 4);
    }

    // At its least size the window's strips and tool bars hold every control whole, none over
    // another; it cannot be made smaller than that.
    void mainWindowLeastSize_data() { addRegisterRows(); }

    void mainWindowLeastSize()
    {
        QFETCH(Register, reg);
        MainWindow *win = showWindow();
        QVERIFY(win);
        win->showRegister(reg);
        // Without a set minimum the window could shrink to nothing, and the crowding checks would
        // mean nothing.
        QVERIFY(win->minimumWidth() > 0 && win->minimumHeight() > 0);
        // Asking for a size below the minimum is clamped to the minimum. The resize may land
        // later, hence the wait, and the event processing afterwards lets the layouts place
        // children at that size.
        win->resize(200, 100);
        QTRY_COMPARE(win->size(), win->minimumSize());
        QApplication::processEvents();

        RegisterPage *page = win->page(reg);
        QWidget *central = win->centralWidget();
        // Each strip is found by object name; the note caption's parent is the strip that holds
        // it.
        QList<QWidget *> containers = {central, win->findChild<QWidget *>(QStringLiteral("topBar")),
                                       win->findChild<QWidget *>(QStringLiteral("statusStrip")), page,
                                       page->findChild<QWidget *>(QStringLiteral("toolbar")),
                                       page->findChild<QWidget *>(QStringLiteral("noteCaption"))->parentWidget()};
        QStringList faults;
        for (QWidget *container : containers) {
            // Fails when one of the named strips is not found.
            QVERIFY(container);
            faults << crowdedChildren(container);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestWidgetFit)
#include "tst_widget_fit.moc"

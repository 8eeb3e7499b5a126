#pragma once

#include "domain/cheque_register.h"
#include "ui/reports/report_commands.h"
#include "warnings/check_settings.h"

#include <QDate>
#include <QMainWindow>
#include <optional>

class DataModule;
class Dataset;
class QButtonGroup;
class QFrame;
class QLabel;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolButton;
class QueryBar;
class RegisterPage;
class WarningSettingsDialog;

// The main window: the two register pages, the status strip with the due counters, and the
// show and close sequences that open and close the registers. It owns the warning settings
// dialog; the data module is lent to it by the start-up.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(DataModule &data, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The register whose page is in front.
    Register currentRegister() const;
    RegisterPage *page(Register reg) const;
    QueryBar *queryBar(Register reg) const;
    QTableView *grid(Register reg) const;
    WarningSettingsDialog *warningSettingsDialog() const { return m_settingsDialog; }
    DataModule &dataModule() const { return m_data; }

    // True between a show sequence that opened the registers and the close sequence.
    bool registersActive() const { return m_registersActive; }
    void setRegistersActive(bool active) { m_registersActive = active; }
    const CheckSettings &checkSettings() const { return m_checkSettings; }
    // Today plus the early-warning days, as of the last loadCheckSettings.
    QDate warningDate() const { return m_warningDate; }

    // Steps other windows call.
    void setDatabasePaths();
    void closeTables();
    // The show sequence's opening: every table but the register not on screen.
    void openTablesForStart();
    void loadCheckSettings();
    void updateCounters();
    // Rows of the register's table due exactly on `date`.
    int countDueCheques(Register reg, const QDate &date);

    // The show sequence; runs once, from the first show. Public so that it can be driven
    // directly.
    void runShowSequence();
    // The close sequence; runs from closeEvent.
    void runCloseSequence();

    // What the report commands need of this window for the register `reg`.
    ReportCommands::Context reportContext(Register reg);

    // Commands.
    void showRegister(Register reg);
    void openWarningSettings();
    void openWebSite();
    void reportDueOnWarningDate();
    void blinkDueCount();
    // F2, F5, F9, F11 and F6 act on the page in front.
    void newCheque();
    void editCheque();
    void deleteCheque();
    void runQuery();
    // Reads the register again from the database, keeping its filter, sort and current cheque.
    void refreshRegister();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QFrame *buildTopBar(QWidget *parent);
    QFrame *buildStatusStrip(QWidget *parent);
    void addShortcuts();
    void restoreQueryChoices();
    void repaintGrids();
    void loadGridLayouts();
    void saveGridLayouts();
    void setDueCountColour(const QColor &color);
    // The register whose counts the status strip shows: the one whose page button is down.
    Register countedRegister() const;
    // Rows the register's grid shows now (0 while it is closed).
    int shownRows(Register reg) const;
    // The shown count follows the rows of `reg`'s grid, when that register is the one counted.
    void followShownRows(Register reg);
    QList<Dataset *> tablesInOpeningOrder() const;
    void openDeferredRegister();
    // Shows what the data layer has to tell the user (values it could not read).
    void showDataNotices();

    DataModule &m_data;
    RegisterPage *m_companyPage = nullptr;
    RegisterPage *m_customerPage = nullptr;
    WarningSettingsDialog *m_settingsDialog = nullptr;
    QToolButton *m_companyPageButton = nullptr;
    QToolButton *m_customerPageButton = nullptr;
    QButtonGroup *m_pageButtons = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_shownCountLabel = nullptr;
    QLabel *m_dueCountLabel = nullptr;
    QTimer *m_blinkTimer = nullptr;

    CheckSettings m_checkSettings;
    QDate m_warningDate;
    bool m_registersActive = false;
    bool m_showDone = false;
    bool m_closeDone = false;
    bool m_layoutsLoaded = false;
    // The register left closed by the show sequence until it is first needed.
    std::optional<Register> m_deferredRegister;
};

#pragma once

#include "ui/reports/report_commands.h"
#include "warnings/check_settings.h"

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class Dataset;
class QAction;
class QButtonGroup;
class QDateEdit;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolButton;
class QueryBar;
class RegisterGridModel;

// The main window: the two register pages with their grids and query bars, the status strip
// with the due counters, and the show and close sequences that open and close the registers.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // "FIRMA" or "MUSTERI": the register page in front.
    QString CekTuru() const;

    // Steps other windows call.
    void SetDatabasePaths();
    void SetTablesActive(bool active);
    void LoadCheckSettings();
    void UpdateCounters();
    // Rows of `table` ("firma_cek" / "museri_cek") due exactly on `date`.
    int CountDueCheques(const QString &table, const QDate &date);

    // The show sequence; runs once, from the first show. Public so that it can be driven
    // directly.
    void FormShow();
    // The close sequence; runs from closeEvent.
    void FormClose();

    bool RegistersActive = false;
    QDate WarningDate;      // today plus GUN, recomputed by LoadCheckSettings

    // Warning preferences, loaded by LoadCheckSettings.
    qint16 GUN = 0;         // early-warning day count
    bool RENK_DURUMU = true;
    bool KASA_GRS_GOSTER = true;
    bool ES_ANLI_SORGULA = false;
    bool TAHSIL_RENK = false;
    QColor VADEDOL{0, 0, 255};
    QColor SECILEN{255, 255, 0};
    QColor TAHSIL_YAZI{0, 0, 0};
    QColor TAHSIL_ZEMIN{0, 0, 0};

    // Sort column of each register; empty until first set.
    QString FirmaSortField;
    QString MusteriSortField;

    // The query bar of a page ("FIRMA" / "MUSTERI"); null before the registers are bound.
    QueryBar *queryBar(const QString &cekTuru) const;
    // The register grid of a page.
    QTableView *grid(const QString &cekTuru) const;

    // Handlers, named as the program names them.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton13Click();
    void Label7DblClick();
    // What the report commands need of this window for the register `kind`.
    ReportCommands::Context reportContext(const QString &kind);
    void UYARTimer();
    void newxExecute();
    void editxExecute();
    void deletexExecute();
    void F11Execute();
    // Colours of one cell of a register row; `row` is the row being painted.
    void GridFirmaCekCalcCellColors(int row, bool highlighted, QColor &background, QColor &text);
    void GridMusteriCekCalcCellColors(int row, bool highlighted, QColor &background, QColor &text);
    void GridFirmaCekTitleButtonClick(const QString &field);
    void GridMusteriCekTitleButtonClick(const QString &field);
    // Index of the title image of a column (0: the sort marker), -1 for none.
    int GridFirmaCekCalcTitleImage(const QString &field);
    int GridMusteriCekCalcTitleImage(const QString &field);
    void GridFirmaCekDblClick();
    void GridMusteriCekDblClick();
    // Enter runs the register's edit command; returns true when the key was used.
    bool GridFirmaCekKeyDown(QKeyEvent *event);
    bool GridMusteriCekKeyDown(QKeyEvent *event);
    // Query bar handlers of each page (company, then customer); the page's QueryBar does the work.
    void SpeedButton4Click();
    void SpeedButton12Click();
    void SearhText1Change();
    void SearhText2Change();
    bool SearhText1KeyDown(QKeyEvent *event);
    bool SearhText2KeyDown(QKeyEvent *event);
    void SearhFields1Change();
    void SearhFields2Change();
    void ftsecChange();
    void mtsecChange();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Page;
    void buildUi();
    QWidget *buildPage(Page &p);
    void bindRegisters();
    void bindPage(Page &p, Dataset *dataset);
    void updateMemo(Page &p);
    void selectPage(bool company);
    void cellColors(bool company, int row, bool highlighted, QColor &background, QColor &text);
    void titleClick(bool company, const QString &field);
    int titleImage(bool company, const QString &field);
    void repaintGrids();
    void loadGridLayouts();
    void saveGridLayouts();
    void setLabel7Color(const QColor &color);
    CheckSettings checkSettings() const;
    Page &page(bool company);
    const Page &page(bool company) const;
    bool companyInFront() const;

    struct Page
    {
        bool company = true;
        QString name;                 // "FIRMA" / "MUSTERI"
        QWidget *widget = nullptr;
        QTableView *grid = nullptr;
        RegisterGridModel *model = nullptr;
        QPlainTextEdit *memo = nullptr;
        QueryBar *queryBar = nullptr;
        Dataset *dataset = nullptr;
        QMenu *statusMenu = nullptr;
    };
    Page m_firma;
    Page m_musteri;

    QFrame *Panel1 = nullptr;
    QFrame *Panel10 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton13 = nullptr;
    QButtonGroup *m_pageButtons = nullptr;
    QStackedWidget *SAYFALAR = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label7 = nullptr;
    QTimer *UYAR = nullptr;
    QList<QIcon> img1;       // title images; 0 is the sort marker
    bool m_showDone = false;
    bool m_closeDone = false;
    bool m_layoutsLoaded = false;
};

extern MainWindow *cekformu;

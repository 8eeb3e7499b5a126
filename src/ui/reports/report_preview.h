#pragma once

#include "reports/report_document.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QTimer;
class QToolBar;
class ReportPageView;

// The preview window of the report engine: pages, zooms, prints, saves and loads prepared
// reports, and hands a report as PDF to the mail program through Mail.ini. Pages are built in
// steps on the event loop, so the window shows progress and the build can be stopped.
class ReportPreview : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the layout's pages from `data` while the window is shown.
    ReportPreview(const ReportLayout &layout, const QString &title, ReportData data,
                  const QDate &reportDate, QWidget *parent = nullptr);
    // Shows a prepared report (a loaded file).
    explicit ReportPreview(ReportDocument document, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument &document() const;
    bool isBuilding() const;
    int currentPage() const { return m_page; }   // 0-based
    int pageCount() const;
    double zoom() const { return m_zoom; }

    // Mail hand-off values, read from the tmp_auto preset when the window was created.
    QString mailFile1, mailFile2, mailTo, mailSubject, mailMessage;

    // Called once a followed program has ended: its exit code, and whether it crashed.
    using Finished = std::function<void(int exitCode, bool crashed)>;
    // Starts another program without a shell: the program and its argument list. Returns
    // whether it started. With `finished` the program is followed and `finished` is called once
    // it has ended; without, it is left to run on its own. Tests replace it, so that none starts
    // a mail program; nullptr restores startProgram.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments,
                                        const Finished &finished)>;
    static void setLauncher(Launcher launcher);
    // The real launcher; programs start in programDir.
    static bool startProgram(const QString &program, const QStringList &arguments, const Finished &finished);
    // Called once a shown preview has built its pages (or the build was stopped); tests use it
    // to read and close previews that report commands open.
    using ReadyHook = std::function<void(ReportPreview *)>;
    static void setReadyHook(ReadyHook hook);

    // Shows the preview maximised and waits, keeping the user interface alive, until it is
    // closed. A modal preview blocks the other windows meanwhile. Deletes the preview.
    static void showAndWait(ReportPreview *preview, bool modal);

    // Tool bar handlers.
    void zoomToFit();
    void zoomToWidth();
    void zoomToActualSize();
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    void goToPage();
    void copyPage();
    void setUpPrinter();
    void printPages();
    void loadReport();
    void saveReport();
    void sendReport();
    void stopBuilding();
    void closePreview();

    void showPage(int index);
    // Builds every remaining page now.
    void finishBuilding();

signals:
    void ready();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class ZoomMode { Fixed, Fit, Width };
    void setupUi();
    void readMailPreset();
    void buildStep();
    void buildDone();
    void setZoom(double zoom, ZoomMode mode);
    void applyZoomMode();
    void updateStatus();
    void setDocument(ReportDocument doc);

    std::unique_ptr<ReportBuilder> m_builder;
    ReportDocument m_doc;
    std::unique_ptr<QPrinter> m_printer;
    QTimer *m_buildTimer = nullptr;
    QToolBar *m_toolBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QLabel *m_progressPanel = nullptr;
    QLabel *m_pagePanel = nullptr;
    QLabel *m_blankPanel = nullptr;
    QAction *m_cancelAction = nullptr;
    QAction *m_sendAction = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    ZoomMode m_zoomMode = ZoomMode::Fixed;
    bool m_readyAnnounced = false;
};

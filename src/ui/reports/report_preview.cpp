/*
 * Shows a report in a preview window, one page at a time and at a chosen zoom, with print, copy,
 * save, load and mail actions. A preview either receives a whole document or builds one with a
 * ReportBuilder. The builder runs on a zero-interval timer, RowsPerStep rows per tick, from the
 * first showing on. document() returns the builder's document while a builder exists, and the
 * owned one otherwise. Printing, saving and sending first call finishBuilding. buildDone emits
 * ready and calls the ready hook once per window, guarded by m_readyAnnounced. showAndWait runs a
 * local event loop until the preview closes, then deletes it.
 */
#include "ui/reports/report_preview.h"

#include "ui/reports/mail_handoff.h"

#include "config/app_error.h"
#include "config/atomic_file.h"
#include "config/ini_file.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "reports/report_renderer.h"
#include "ui/common/message_service.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The page in front, painted at the window's zoom.
class ReportPageView : public QWidget
{
public:
    explicit ReportPageView(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("pageView")); }

    // Renders the page into an image at the widget's DPI times the zoom, and sizes the widget to
    // the paper. The paper size is converted as millimetres / 25.4 × DPI × zoom. For example, an
    // A4 width of 210 mm at 96 DPI and zoom 1 gives about 793.7, so 794 pixels.
    void show(const ReportDocument *doc, int page, double zoom)
    {
        m_doc = doc;
        m_page = page;
        m_zoom = zoom;
        const QSizeF mm = ReportRenderer::pageLayout(*doc).fullRect(QPageLayout::Millimeter).size();
        // Rendering is held to at least 10 DPI. At zoom 0.1 on a 96 DPI screen, 9.6 becomes 10.
        m_image = ReportRenderer::renderPage(*doc, page, std::max(10, qRound(logicalDpiX() * zoom)));
        setFixedSize(qRound(mm.width() / 25.4 * logicalDpiX() * zoom),
                     qRound(mm.height() / 25.4 * logicalDpiY() * zoom));
        update();
    }

protected:
    // Fills the widget white, stretches the rendered image over the whole widget, and draws a gray
    // one-pixel frame.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_image.isNull())
            p.drawImage(rect(), m_image);
        p.setPen(Qt::gray);
        // Shrinking the rectangle by one keeps the right and bottom edges of the frame inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const ReportDocument *m_doc = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_image;
};

namespace {
// This launcher is empty until setLauncher gives it a function, and it is shared by every preview.
ReportPreview::Launcher &launcher()
{
    static ReportPreview::Launcher l;
    return l;
}

// The ready hook is shared by every preview and is called with the preview that became ready.
ReportPreview::ReadyHook &readyHook()
{
    static ReportPreview::ReadyHook h;
    return h;
}

// A launcher that has been set takes the place of startProgram for every program this file starts.
bool launch(const QString &program, const QStringList &arguments,
            const ReportPreview::Finished &finished = nullptr)
{
    if (launcher())
        return launcher()(program, arguments, finished);
    return ReportPreview::startProgram(program, arguments, finished);
}

// The tmp_auto section holds a one-shot preset read when a preview is set up. The auto section
// gets the values written when a report is sent. Both arrays indexed by MailKeys list their values
// in this key order.
const QString MailSectionPreset = QStringLiteral("tmp_auto");
const QString MailSectionSend = QStringLiteral("auto");
const QStringList MailKeys = {QStringLiteral("file1"), QStringLiteral("file2"), QStringLiteral("to"),
                              QStringLiteral("subject"), QStringLiteral("message")};
// Rows the builder handles per timer tick, between which the event loop runs.
constexpr int RowsPerStep = 400;
} // namespace

void ReportPreview::setLauncher(Launcher l)
{
    launcher() = std::move(l);
}

// Without a finished callback, the program starts detached in the program directory and its end is
// never reported. With a callback, a QProcess forwards the program's output, gets the null device
// as input, and hands the exit code and a crash flag to the callback. It returns false, after
// deleting the process, when the program does not start.
bool ReportPreview::startProgram(const QString &program, const QStringList &arguments, const Finished &finished)
{
    if (!finished)
        return QProcess::startDetached(program, arguments, programDir());
    // Owned by the application, not the preview: the program may outlive the window.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(programDir());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exitCode, QProcess::ExitStatus status) {
                         // deleteLater defers deletion, so the process is still valid while this
                         // handler runs.
                         process->deleteLater();
                         finished(exitCode, status == QProcess::CrashExit);
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

void ReportPreview::setReadyHook(ReadyHook hook)
{
    readyHook() = std::move(hook);
}

// Building does not start here. It starts on the first showing, in showEvent.
ReportPreview::ReportPreview(const ReportLayout &layout, const QString &title, ReportData data,
                             const QDate &reportDate, QWidget *parent)
    : QMainWindow(parent)
{
    m_builder = std::make_unique<ReportBuilder>(layout, title, std::move(data), reportDate);
    setupUi();
}

// There is no builder here, so the progress panel reads 100% from the start.
ReportPreview::ReportPreview(ReportDocument document, QWidget *parent)
    : QMainWindow(parent), m_doc(std::move(document))
{
    setupUi();
}

ReportPreview::~ReportPreview() = default;

const ReportDocument &ReportPreview::document() const
{
    return m_builder ? m_builder->document() : m_doc;
}

// Reflects only the timer. It is false before the first showing and after a stop, even when the
// builder has not finished.
bool ReportPreview::isBuilding() const
{
    return m_buildTimer->isActive();
}

int ReportPreview::pageCount() const
{
    return int(document().pages.size());
}

void ReportPreview::setupUi()
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(QStringLiteral("Report Preview : ") + document().reportTitle);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    m_toolBar = addToolBar(QStringLiteral("Rapor"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // Creates an action with a name, hint and handler, and gives its tool bar button the same
    // object name, so either can be found by it.
    auto add = [this](const char *name, const QString &text, const QString &hint, void (ReportPreview::*handler)()) {
        QAction *a = m_toolBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, handler);
        if (QWidget *w = m_toolBar->widgetForAction(a))
            w->setObjectName(QString::fromLatin1(name));
        return a;
    };
    add("zoomFitButton", QStringLiteral("Sığdır"), QStringLiteral("Ekrana Sığdır"), &ReportPreview::zoomToFit);
    add("zoomToWidthButton", QStringLiteral("Genişlik"), QStringLiteral("Genişliği Sığdır"), &ReportPreview::zoomToWidth);
    add("zoom100Button", QStringLiteral("%100"), QStringLiteral("Rapor Görünümü %100"), &ReportPreview::zoomToActualSize);
    m_toolBar->addSeparator();
    add("firstPageButton", QStringLiteral("|<"), QStringLiteral("İlk Sayfa"), &ReportPreview::showFirstPage);
    add("previousPageButton", QStringLiteral("<"), QStringLiteral("Önceki Sayfa"), &ReportPreview::showPreviousPage);
    add("nextPageButton", QStringLiteral(">"), QStringLiteral("Sonraki Sayfa"), &ReportPreview::showNextPage);
    add("lastPageButton", QStringLiteral(">|"), QStringLiteral("Son Sayfa"), &ReportPreview::showLastPage);
    m_toolBar->addSeparator();
    add("goToPageButton", QStringLiteral("Git"), QStringLiteral("Sayfaya Git"), &ReportPreview::goToPage);
    // The layouts switch the search panel off, so the search button stays hidden.
    QAction *find = m_toolBar->addAction(QStringLiteral("Ara"));
    find->setObjectName(QStringLiteral("findButton"));
    find->setToolTip(QStringLiteral("Rapor İçinde Veri Ara"));
    find->setVisible(false);
    m_toolBar->addSeparator();
    add("copyButton", QStringLiteral("Kopyala"), QStringLiteral("Rapor Kopyala"), &ReportPreview::copyPage);
    add("printSetupButton", QStringLiteral("Ayarlar"), QStringLiteral("Yazıcı Ayarları"), &ReportPreview::setUpPrinter);
    add("printButton", QStringLiteral("Yazdır"), QStringLiteral("Yazdır"), &ReportPreview::printPages);
    add("loadReportButton", QStringLiteral("Yükle"), QStringLiteral("Rapor Yükle"), &ReportPreview::loadReport);
    add("saveReportButton", QStringLiteral("Kaydet"), QStringLiteral("Rapor Kaydet"), &ReportPreview::saveReport);
    // Kept so readMailPreset can show or hide the send action, depending on whether Mail.ini
    // exists.
    m_sendAction = add("sendReportButton", QStringLiteral("E-Posta Gönder"), QStringLiteral("E-Posta Gönder"),
                       &ReportPreview::sendReport);
    m_toolBar->addSeparator();
    // The stop action stays disabled until showEvent starts building, and buildDone disables it
    // again.
    m_cancelAction = add("stopButton", QStringLiteral("Durdur"), QStringLiteral("Yüklemeyi durdur"),
                         &ReportPreview::stopBuilding);
    m_cancelAction->setEnabled(false);
    QAction *exit = add("closeButton", QStringLiteral("&Close"), QStringLiteral("Close Preview"), &ReportPreview::closePreview);
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(exit)))
        button->setAutoRaise(true);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView(m_scroll);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);

    m_progressPanel = new QLabel(QStringLiteral("0%"), this);
    m_progressPanel->setObjectName(QStringLiteral("progressPanel"));
    m_pagePanel = new QLabel(QStringLiteral("Page"), this);
    m_pagePanel->setObjectName(QStringLiteral("pagePanel"));
    m_blankPanel = new QLabel(QString(), this);
    m_blankPanel->setObjectName(QStringLiteral("blankPanel"));
    statusBar()->addWidget(m_progressPanel);
    statusBar()->addWidget(m_pagePanel);
    statusBar()->addWidget(m_blankPanel, 1);

    // Escape calls close(), which goes through closeEvent just as the Close button does.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    m_buildTimer = new QTimer(this);
    // With a zero interval, each timeout runs once the event loop has no other pending work.
    m_buildTimer->setInterval(0);
    connect(m_buildTimer, &QTimer::timeout, this, &ReportPreview::buildStep);

    // readMailPreset uses m_sendAction, so it must run after the tool bar is built.
    readMailPreset();
    if (!m_builder)
        m_progressPanel->setText(QStringLiteral("100%"));
}

void ReportPreview::readMailPreset()
{
    IniFile ini(programFile(QStringLiteral("Mail.ini")));
    // Without Mail.ini the send action is hidden, and the preset fields stay empty.
    if (!ini.exists()) {
        m_sendAction->setVisible(false);
        return;
    }
    m_sendAction->setVisible(true);
    // The pointers follow MailKeys' order: file1, file2, to, subject, message.
    QString *values[] = {&mailFile1, &mailFile2, &mailTo, &mailSubject, &mailMessage};
    for (int i = 0; i < MailKeys.size(); ++i)
        *values[i] = ini.readString(MailSectionPreset, MailKeys.at(i), QString());
    // The preset serves one preview only.
    for (const QString &key : MailKeys)
        ini.writeString(MailSectionPreset, key, QString());
}

// On the first showing with an unfinished builder, this starts the build timer and enables Durdur.
// Otherwise, while ready has not been announced, it queues buildDone, which then runs after the
// show has finished. Every showing also redraws the current page at the current zoom.
void ReportPreview::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_builder && !m_builder->finished() && !m_buildTimer->isActive() && !m_readyAnnounced) {
        m_cancelAction->setEnabled(true);
        m_buildTimer->start();
    } else if (!m_readyAnnounced) {
        QTimer::singleShot(0, this, &ReportPreview::buildDone);
    }
    if (m_view && pageCount() > 0)
        showPage(m_page);
}

// In Fit or Width mode the zoom follows the window's size. A fixed zoom is left as it is.
void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyZoomMode();
}

// Redraws when the first pages appear, or when the page in view was the last one built so far and
// new pages came. For example, with 3 pages before and m_page 2, a step that adds pages redraws
// page 3, which may have grown. Other steps update only the status panels.
void ReportPreview::buildStep()
{
    const int before = pageCount();
    const bool done = m_builder->step(RowsPerStep);
    if (before == 0 || (before <= m_page + 1 && pageCount() != before))
        showPage(m_page);
    updateStatus();
    if (done) {
        m_buildTimer->stop();
        buildDone();
    }
}

// Runs every remaining step at once, in chunks of 100000 rows, without returning to the event
// loop. It does nothing when there is no builder or it has already finished.
void ReportPreview::finishBuilding()
{
    if (!m_builder || m_builder->finished())
        return;
    m_buildTimer->stop();
    while (!m_builder->step(100000)) {
    }
    buildDone();
}

// Leaves the builder unfinished. The document keeps the pages built so far, and the percent panel
// shows how far it got.
void ReportPreview::stopBuilding()
{
    if (!isBuilding())
        return;
    m_buildTimer->stop();
    buildDone();
}

// Shared by a finished build, a stop and a forced finish. Ready and the hook fire only on the
// first call.
void ReportPreview::buildDone()
{
    m_cancelAction->setEnabled(false);
    updateStatus();
    if (pageCount() > 0)
        showPage(m_page);
    if (!m_readyAnnounced) {
        m_readyAnnounced = true;
        emit ready();
        if (readyHook())
            readyHook()(this);
    }
}

void ReportPreview::updateStatus()
{
    // A preview given a whole document always shows 100%. The page panel keeps its old text until
    // there is a page.
    const int percent = m_builder ? m_builder->percent() : 100;
    m_progressPanel->setText(QString::number(percent) + QLatin1Char('%'));
    if (pageCount() > 0)
        m_pagePanel->setText(QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(pageCount()));
}

// A request past either end lands on the first or last page, so "next" on the last page stays
// there. With no pages, nothing happens.
void ReportPreview::showPage(int index)
{
    if (pageCount() == 0)
        return;
    m_page = std::clamp(index, 0, pageCount() - 1);
    m_view->show(&document(), m_page, m_zoom);
    updateStatus();
}

void ReportPreview::setZoom(double zoom, ZoomMode mode)
{
    m_zoomMode = mode;
    // The zoom is held between 10% and 800%.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    showPage(m_page);
}

// Measures the page at 100% in pixels and compares it with the viewport minus an 8-pixel margin.
// Width mode uses the width ratio, and Fit uses the smaller of the width and height ratios. For
// example, an A4 page of about 794×1123 pixels in a 1000×800 viewport gives 992/794 ≈ 1.25 by
// width and 792/1123 ≈ 0.71 by height, so Fit picks 0.71.
void ReportPreview::applyZoomMode()
{
    if (m_zoomMode == ZoomMode::Fixed || !m_scroll)
        return;
    const QSizeF mm = ReportRenderer::pageLayout(document()).fullRect(QPageLayout::Millimeter).size();
    const double w100 = mm.width() / 25.4 * m_view->logicalDpiX();
    const double h100 = mm.height() / 25.4 * m_view->logicalDpiY();
    const QSize area = m_scroll->viewport()->size() - QSize(8, 8);
    const double byWidth = area.width() / w100;
    const double zoom = m_zoomMode == ZoomMode::Width ? byWidth : std::min(byWidth, area.height() / h100);
    // A change of 0.001 or less is ignored, so a resize that keeps the ratio causes no new render.
    if (std::abs(zoom - m_zoom) > 1e-3) {
        m_zoom = std::clamp(zoom, 0.1, 8.0);
        showPage(m_page);
    }
}

void ReportPreview::zoomToFit()
{
    m_zoomMode = ZoomMode::Fit;
    applyZoomMode();
}

void ReportPreview::zoomToWidth()
{
    m_zoomMode = ZoomMode::Width;
    applyZoomMode();
}

void ReportPreview::zoomToActualSize()
{
    setZoom(1.0, ZoomMode::Fixed);
}

void ReportPreview::showFirstPage() { showPage(0); }
void ReportPreview::showPreviousPage() { showPage(m_page - 1); }
void ReportPreview::showNextPage() { showPage(m_page + 1); }
void ReportPreview::showLastPage() { showPage(pageCount() - 1); }

// The prompt starts at the current page, counted from 1. Cancelling does nothing. While building,
// the accepted range covers only the pages built so far.
void ReportPreview::goToPage()
{
    QString value = QString::number(m_page + 1);
    if (!MessageService::instance().inputQuery(QStringLiteral("Sayfaya Git"), QStringLiteral("Sayfa numarası:"), value))
        return;
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > pageCount()) {
        Msg::warning(QStringLiteral("\r\nSayfa numarası 1 ile %1 arasında olmalıdır.").arg(pageCount()));
        return;
    }
    showPage(n - 1);
}

// The copied image is rendered at 150 DPI, whatever the zoom in view.
void ReportPreview::copyPage()
{
    if (pageCount() == 0)
        return;
    QApplication::clipboard()->setImage(ReportRenderer::renderPage(document(), m_page, 150));
}

// The printer is made on first use and kept for the window's life, so page setup choices carry
// over to printPages. The document's orientation is applied each time.
void ReportPreview::setUpPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageOrientation(document().orientation);
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void ReportPreview::printPages()
{
    // Building finishes first, so the dialog's page range and the printed pages cover the whole
    // report.
    finishBuilding();
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageOrientation(document().orientation);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // from and to stay 0 unless the user picked a page range or the current page. The current page
    // is passed counted from 1.
    int from = 0, to = 0;
    if (m_printer->printRange() == QPrinter::PageRange) {
        from = m_printer->fromPage();
        to = m_printer->toPage();
    } else if (m_printer->printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    m_printer->setDocName(document().reportTitle);
    m_printer->setFullPage(true);
    if (!ReportRenderer::paintPages(document(), *m_printer, from, to))
        Msg::warning(QStringLiteral("\r\nRapor yazıcıya gönderilemedi."));
}

// Dropping the builder makes document() return m_doc. The timer is stopped before the reset, so no
// step runs against a builder that no longer exists.
void ReportPreview::setDocument(ReportDocument doc)
{
    m_buildTimer->stop();
    m_builder.reset();
    m_doc = std::move(doc);
    setWindowTitle(QStringLiteral("Report Preview : ") + m_doc.reportTitle);
    m_page = 0;
    updateStatus();
    showPage(0);
}

// A file that will not open, or contents that ReportDocument::load rejects with an AppError, only
// produce a warning. The document in view stays.
void ReportPreview::loadReport()
{
    const QString path = MessageService::instance().openFileName(
        QStringLiteral("Rapor Yükle"), programDir(), QStringLiteral("Rapor dosyası (*.vrp)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Msg::warning(QStringLiteral("\r\nDosya açılamadı: ") + path);
        return;
    }
    try {
        setDocument(ReportDocument::load(&file));
    } catch (const AppError &e) {
        Msg::warning(QStringLiteral("\r\n") + e.message());
    }
}

// A .pdf suffix, in any case, writes a PDF. Any other name is saved in the report format.
void ReportPreview::saveReport()
{
    finishBuilding();
    const QString path = MessageService::instance().saveFileName(
        QStringLiteral("Rapor Kaydet"), document().reportTitle + QStringLiteral(".vrp"),
        QStringLiteral("Rapor dosyası (*.vrp);;PDF dosyası (*.pdf)"));
    if (path.isEmpty())
        return;
    bool ok = false;
    QString cause;
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        ok = ReportRenderer::writePdf(document(), path, &cause);
    } else {
        // Beside the chosen file first: a failed save leaves an older report of that name whole.
        try {
            AtomicFile file(path);
            ok = document().save(file.device());
            // A failure recorded by the file is thrown so that its cause reaches the message
            // below.
            if (!ok && file.hasFailed())
                throw file.failure();
            if (ok)
                file.commit();
        } catch (const FileWriteError &e) {
            ok = false;
            cause = e.cause();
        }
    }
    if (!ok)
        Msg::warning(QStringLiteral("\r\nRapor kaydedilemedi: ") + path
                     + (cause.isEmpty() ? QString() : QStringLiteral("\r\n") + cause));
}

// The PDF goes to the preset file1 path, or to Rapor.PDF in the program directory, after
// MailHandoff::mailPdfPath has processed it. An empty result stops the send without a message. The
// old file goes first, then the PDF is written, the mail values are stored under auto, and the
// report is handed to the mail program.
void ReportPreview::sendReport()
{
    const QString pdf = MailHandoff::mailPdfPath(mailFile1.isEmpty() ? programFile(QStringLiteral("Rapor.PDF")) : mailFile1);
    if (pdf.isEmpty())
        return;
    // A link is removed even when it leads nowhere, so that the PDF is never written through it.
    if ((QFileInfo::exists(pdf) || QFileInfo(pdf).isSymLink()) && !QFile::remove(pdf)) {
        MessageService::instance().message(Product::ApplicationTitle,
                                           QStringLiteral("Geçici dosya diskten silinemedi: ") + pdf,
                                           MessageService::Icon::None, MessageService::Ok);
        return;
    }
    finishBuilding();
    // A PDF that was not written must not be handed on as if it had been.
    QString cause;
    if (!ReportRenderer::writePdf(document(), pdf, &cause)) {
        Msg::warning(QStringLiteral("\r\nPDF dosyası yazılamadı: ") + pdf
                     + (cause.isEmpty() ? QString() : QStringLiteral("\r\n") + cause));
        return;
    }
    // An empty subject is sent as "Rapor", both in Mail.ini and to xdg-email.
    if (mailSubject.isEmpty())
        mailSubject = QStringLiteral("Rapor");

    IniFile ini(programFile(QStringLiteral("Mail.ini")));
    // file1 is written as the PDF just made, not the preset value.
    const QString values[] = {pdf, mailFile2, mailTo, mailSubject, mailMessage};
    for (int i = 0; i < MailKeys.size(); ++i)
        ini.writeString(MailSectionSend, MailKeys.at(i), values[i]);

    // A mail program of our own that will not start (one made for another system) must not
    // leave the user with nothing: the desktop's mail client is asked instead.
    const QString mailer = programFile(ProgramFileName::MailProgram);
    if (QFileInfo::exists(mailer) && launch(mailer, {}))
        return;
    // No mail program of our own: offer the message to the desktop's mail client instead.
    // xdg-email refuses an empty --subject or --body, so an empty one is left out.
    QStringList args;
    if (!mailSubject.isEmpty())
        args << QStringLiteral("--subject") << mailSubject;
    if (!mailMessage.isEmpty())
        args << QStringLiteral("--body") << mailMessage;
    args << QStringLiteral("--attach") << pdf;
    if (!mailFile2.isEmpty())
        args << QStringLiteral("--attach") << mailFile2;
    // Addresses may be separated by semicolons, commas or whitespace. "a@x; b@y" gives two
    // addresses.
    for (const QString &address : mailTo.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts))
        if (!address.startsWith(QLatin1Char('-')))   // never let a recipient pass as an option
            args << address;
    // The hand-off may end after the preview has closed, so its outcome is reported without it.
    const bool started = launch(QStringLiteral("xdg-email"), args, [pdf](int exitCode, bool crashed) {
        if (crashed || exitCode != 0)
            MailHandoff::warnDesktopMailFailed(MailHandoff::desktopMailFailure(exitCode, crashed), pdf);
    });
    // A program that does not start is reported at once. A start that succeeds reports only
    // through the callback above.
    if (!started)
        MailHandoff::warnDesktopMailFailed(QStringLiteral("xdg-email başlatılamadı (bulunamadı ya da çalıştırılamadı)"), pdf);
}

void ReportPreview::closePreview()
{
    close();
}

// The timer stops before the window closes, so no build step runs afterwards. closed is emitted
// only when the close is accepted.
void ReportPreview::closeEvent(QCloseEvent *event)
{
    m_buildTimer->stop();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// Shows the preview maximized at 100% and waits in a local event loop until it is closed or
// destroyed. Then it deletes the preview, unless the preview has already been destroyed, which the
// QPointer detects.
void ReportPreview::showAndWait(ReportPreview *preview, bool modal)
{
    QPointer<ReportPreview> guard(preview);
    QEventLoop loop;
    connect(preview, &ReportPreview::closed, &loop, &QEventLoop::quit);
    connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (modal)
        preview->setWindowModality(Qt::ApplicationModal);
    preview->setZoom(1.0, ZoomMode::Fixed);
    preview->showMaximized();
    // A preview that did not become visible skips the loop, which would otherwise never be quit,
    // and is still deleted.
    if (preview->isVisible())
        loop.exec();
    if (guard)
        delete guard.data();
}

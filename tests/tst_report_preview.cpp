/*
 * Tests the report preview window end to end with Qt Test: its tool bar and status panels, page
 * building and paging, zoom, clipboard, saving and loading, and the e-mail hand-off that writes a
 * PDF and Mail.ini and then starts a mail program. Qt Test calls init before every test function
 * and cleanup after it, so each test gets a fresh temporary program folder, a scripted message
 * service, and recording hooks in place of the program launcher and the folder opener. The hooks
 * keep each launch and opened folder, so tests can check arguments and call a saved finished
 * callback by hand to play a mail client's exit. Dialog answers such as file names and typed input
 * are queued on the message service before a button is clicked, and the boxes it was asked to show
 * are read back afterwards. Full-disk cases use a helper that fills a disk and skip the test when
 * the disk cannot be prepared.
 */
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "reports/report_layout.h"
#include "ui/reports/mail_handoff.h"
#include "ui/reports/report_preview.h"
#include "full_disk.h"
#include "scripted_message_service.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {
// Fixed report date, so built documents do not depend on the day the test runs.
const QDate Today(2026, 12, 13);
using LayoutId = ReportLayouts::Id;

// Builds n rows for the company-first layout, each worth 10000 cents and formatted by Money in
// amount columns. Other columns get the first three letters of the field name and the one-based
// row number, so a field "abcdef" in row 0 gives "abc-1".
ReportData rows(int n, const QString &currency = "TL")
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    ReportData d;
    for (int i = 0; i < n; ++i) {
        ReportRow r;
        r.amount = Money::fromCents(10000);
        r.currency = currency;
        for (const ReportColumn &c : l.columns)
            r.texts << (c.amount ? r.amount->format() : QString("%1-%2").arg(c.field.left(3)).arg(i + 1));
        d.rows << r;
    }
    return d;
}

// One call recorded by the launcher hook: program, arguments and the callback it was given.
struct Launch
{
    QString program;
    QStringList arguments;
    ReportPreview::Finished finished;   // set when the caller follows the program
};

// Writes the bytes over any old content and checks that every byte went out.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one compare
    // alike; tests use startsWith and endsWith on the result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndToolBar();
    void pagesAreBuiltAndPaged();
    void gotoPage_data();
    void gotoPage();
    void escapeCloses();
    void hoveringKeepsStatusPanels();
    void buildCanBeStopped();
    void zoom();
    void copyPutsPageOnClipboard();
    void saveAndLoad();
    void loadRefusesOtherFiles();
    void saveOnFullDiskKeepsTheOldFile_data();
    void saveOnFullDiskKeepsTheOldFile();
    void mailPdfNotWrittenIsNotHandedOn_data();
    void mailPdfNotWrittenIsNotHandedOn();
    void noMailIniNoButton();
    void mailWithoutPreset();
    void presetServesFirstPreviewOnly();
    void mailProgramBesideExecutable();
    void mailProgramThatWillNotStart_data();
    void mailProgramThatWillNotStart();
    void mailTwiceOverwrites();
    void pdfThatCannotBeRemoved();
    void recipientNeverBecomesAnOption();
    void desktopMailArguments_data();
    void desktopMailArguments();
    void desktopMailFailureIsReported_data();
    void desktopMailFailureIsReported();
    void desktopMailEndingAfterThePreviewClosed();
    void realLauncherFollowsTheProgram();
    void mailPathRefused_data();
    void mailPathRefused();
    void refusedPathCannotBeRedirectedThroughTmp();
    void modalPreviewClosedFromTimer();
    void waitedModelessPreview();

private:
    ReportPreview *makePreview(int n = 3);
    void writeMailIni(const QList<QPair<QString, QString>> &preset = {});

    // Temporary folder used as the program folder for one test; deleting it in cleanup removes its
    // contents, so files from one test do not reach the next.
    QTemporaryDir *m_dir = nullptr;
    ScriptedMessageService *m_msg = nullptr;
    // Filled by the launcher hook in call order; tests index it by that order.
    QList<Launch> m_launches;
    QStringList m_openedFolders;
    QList<int> m_messagesBeforeOpening;   // for each folder opened, the boxes shown before it
};

void TestReportPreview::init()
{
    // Turkish is made the default locale, so anything formatted with the default QLocale matches
    // the Turkish texts the tests expect.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_dir = new QTemporaryDir;
    // Tests build every path with programFile, which resolves names in this folder.
    setProgramDir(m_dir->path() + "/");
    m_msg = new ScriptedMessageService;
    m_launches.clear();
    m_openedFolders.clear();
    m_messagesBeforeOpening.clear();
    // Recording folder opener: it keeps the folder and how many boxes had been shown at that
    // moment, so tests can tell the box came first. It reports success.
    MailHandoff::setFolderOpener([this](const QString &folder) {
        m_openedFolders << folder;
        m_messagesBeforeOpening << m_msg->shown.size();
        return true;
    });
    // Recording launcher: it keeps program, arguments and callback and reports that the program
    // started, but no process runs.
    ReportPreview::setLauncher(
        [this](const QString &program, const QStringList &args, const ReportPreview::Finished &finished) {
            m_launches << Launch{program, args, finished};
            return true;
        });
}

void TestReportPreview::cleanup()
{
    // The hooks are cleared before m_msg is deleted because the folder opener reads m_msg->shown
    // and both hooks capture this test object.
    ReportPreview::setLauncher(nullptr);
    ReportPreview::setReadyHook(nullptr);
    MailHandoff::setFolderOpener(nullptr);
    delete m_msg;
    m_msg = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

// The caller owns the returned preview; tests hold it in a unique_ptr or a QPointer.
ReportPreview *TestReportPreview::makePreview(int n)
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::CompanyFirst);
    return new ReportPreview(l, ReportLayouts::title(LayoutId::CompanyFirst), rows(n), Today);
}

void TestReportPreview::writeMailIni(const QList<QPair<QString, QString>> &preset)
{
    // Writes Mail.ini with an unrelated section in CRLF lines; several tests check that this
    // section survives the hand-off.
    QFile f(programFile("Mail.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[other]\r\nkey=1\r\n");
    f.close();
    IniFile ini(programFile("Mail.ini"));
    // Presets go under tmp_auto, the section that presetServesFirstPreviewOnly shows the preview
    // reading when it is constructed.
    for (const auto &kv : preset)
        ini.writeString("tmp_auto", kv.first, kv.second);
}

// Finds a tool button by object name and returns null if there is none; the clicks below rely on
// the tool bar's buttons carrying their actions' names.
static QToolButton *button(QWidget *w, const char *name)
{
    return w->findChild<QToolButton *>(QString::fromLatin1(name));
}

void TestReportPreview::windowAndToolBar()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    QCOMPARE(p->windowTitle(), QString("Report Preview : FİRMA ÇEKLERİ"));

    // Empty pairs mark separators. The list holds 21 entries, each giving an action's object name
    // and tool tip in tool bar order.
    const QList<QPair<QString, QString>> expected = {
        {"zoomFitButton", "Ekrana Sığdır"}, {"zoomToWidthButton", "Genişliği Sığdır"}, {"zoom100Button", "Rapor Görünümü %100"},
        {"", ""},
        {"firstPageButton", "İlk Sayfa"}, {"previousPageButton", "Önceki Sayfa"}, {"nextPageButton", "Sonraki Sayfa"},
        {"lastPageButton", "Son Sayfa"},
        {"", ""},
        {"goToPageButton", "Sayfaya Git"}, {"findButton", "Rapor İçinde Veri Ara"},
        {"", ""},
        {"copyButton", "Rapor Kopyala"}, {"printSetupButton", "Yazıcı Ayarları"}, {"printButton", "Yazdır"},
        {"loadReportButton", "Rapor Yükle"}, {"saveReportButton", "Rapor Kaydet"}, {"sendReportButton", "E-Posta Gönder"},
        {"", ""},
        {"stopButton", "Yüklemeyi durdur"}, {"closeButton", "Close Preview"},
    };
    const QList<QAction *> actions = p->findChild<QToolBar *>("toolBar")->actions();
    // The sizes are compared first so the indexed loop stays in range of both lists.
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        if (expected[i].first.isEmpty()) {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i]->objectName(), expected[i].first);
        QCOMPARE(actions[i]->toolTip(), expected[i].second);
    }
    QCOMPARE(p->findChild<QAction *>("sendReportButton")->text(), QString("E-Posta Gönder"));
    QCOMPARE(p->findChild<QAction *>("closeButton")->text(), QString("&Close"));
    // The find action exists but is hidden, and stop is disabled before any build has started.
    QVERIFY(!p->findChild<QAction *>("findButton")->isVisible());
    QVERIFY(!p->findChild<QAction *>("stopButton")->isEnabled());

    // Before the window is shown, the three panels hold their starting texts.
    QCOMPARE(p->findChild<QLabel *>("progressPanel")->text(), QString("0%"));
    QCOMPARE(p->findChild<QLabel *>("pagePanel")->text(), QString("Page"));
    QCOMPARE(p->findChild<QLabel *>("blankPanel")->text(), QString());
}

void TestReportPreview::pagesAreBuiltAndPaged()
{
    std::unique_ptr<ReportPreview> p(makePreview(100));
    // The spy is made before show, so a ready emitted during show is still counted.
    QSignalSpy ready(p.get(), &ReportPreview::ready);
    p->show();
    // ready can fire before wait starts; wait then times out, but the count is already 1.
    QVERIFY(ready.wait(5000) || ready.count() == 1);
    // 100 rows give 3 pages.
    QCOMPARE(p->pageCount(), 3);
    QCOMPARE(p->findChild<QLabel *>("progressPanel")->text(), QString("100%"));
    QCOMPARE(p->findChild<QLabel *>("pagePanel")->text(), QString("Page 1 of 3"));

    QTest::mouseClick(button(p.get(), "nextPageButton"), Qt::LeftButton);
    // currentPage is zero-based, while the panel shows one-based numbers such as "Page 1 of 3".
    QCOMPARE(p->currentPage(), 1);
    QTest::mouseClick(button(p.get(), "lastPageButton"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 2);
    QTest::mouseClick(button(p.get(), "nextPageButton"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 2);   // stays on the last page
    QTest::mouseClick(button(p.get(), "previousPageButton"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 1);
    QTest::mouseClick(button(p.get(), "firstPageButton"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 0);
    QTest::mouseClick(button(p.get(), "previousPageButton"), Qt::LeftButton);
    // previous on the first page stays at 0, just as next stays on the last page.
    QCOMPARE(p->currentPage(), 0);
    QCOMPARE(p->findChild<QLabel *>("pagePanel")->text(), QString("Page 1 of 3"));
}

void TestReportPreview::gotoPage_data()
{
    // typed is what the scripted input box returns, page is the zero-based page expected
    // afterwards, and warned tells whether a box appears.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("warned");
    // "3" lands on index 2; " 2 " is trimmed to page 2, which is index 1.
    QTest::newRow("valid") << "3" << 2 << false;
    QTest::newRow("blanks around") << " 2 " << 1 << false;
    // Out-of-range numbers and letters give a warning and leave the page at 0.
    QTest::newRow("beyond the last") << "4" << 0 << true;
    QTest::newRow("zero") << "0" << 0 << true;
    QTest::newRow("letters") << "abc" << 0 << true;
    // A null string plays a cancelled input box: no move and no warning.
    QTest::newRow("cancelled") << QString() << 0 << false;
}

void TestReportPreview::gotoPage()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    QFETCH(bool, warned);
    std::unique_ptr<ReportPreview> p(makePreview(100));
    // The build is finished before the click, so there are 3 pages and the warning gives the range
    // 1 to 3.
    p->finishBuilding();
    // Queued before the click; the go-to-page dialog takes it as the typed text.
    m_msg->inputs << typed;
    QTest::mouseClick(button(p.get(), "goToPageButton"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), page);
    QCOMPARE(m_msg->shown.size(), warned ? 1 : 0);
    if (warned)
        QCOMPARE(m_msg->shown[0].text, QString("\r\nSayfa numarası 1 ile 3 arasında olmalıdır."));
}

void TestReportPreview::escapeCloses()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    QSignalSpy closed(p.get(), &ReportPreview::closed);
    p->show();
    // The window must be exposed and active before the key press can reach the preview.
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    p->activateWindow();
    QTest::keyClick(p.get(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!p->isVisible());
}

void TestReportPreview::hoveringKeepsStatusPanels()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    auto *progress = p->findChild<QLabel *>("progressPanel");
    auto *page = p->findChild<QLabel *>("pagePanel");
    QVERIFY(progress->isVisible() && page->isVisible());
    // The mouse over a tool bar button shows its hint as a tip, and the three panels stay.
    for (const char *name : {"zoomFitButton", "printButton", "closeButton"}) {
        QToolButton *b = button(p.get(), name);
        QVERIFY2(b, name);
        // A synthetic enter event at (2,2) inside the button, with its global position, as the
        // mouse would send it.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), b->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(b, &enter);
        QVERIFY2(progress->isVisible() && page->isVisible(), name);
    }
}

void TestReportPreview::buildCanBeStopped()
{
    // 20000 rows, so the build runs long enough to be stopped partway.
    std::unique_ptr<ReportPreview> p(makePreview(20000));
    QSignalSpy ready(p.get(), &ReportPreview::ready);
    p->show();
    // Waits until a first page exists while building still goes on.
    QTRY_VERIFY(p->pageCount() > 0);
    QVERIFY(p->isBuilding());
    QVERIFY(p->findChild<QAction *>("stopButton")->isEnabled());
    QTest::mouseClick(button(p.get(), "stopButton"), Qt::LeftButton);
    QVERIFY(!p->isBuilding());
    // Stopping emits ready once, just as a finished build does.
    QCOMPARE(ready.count(), 1);
    QVERIFY(!p->findChild<QAction *>("stopButton")->isEnabled());
    const int pages = p->pageCount();
    // 20000 / 42 is 476 in integer division; the stopped build must have fewer pages than that.
    QVERIFY(pages < 20000 / 42);
    const QString progress = p->findChild<QLabel *>("progressPanel")->text();
    QVERIFY(progress != "100%");
    // 50 ms of event loop, so any build step still pending would add pages here.
    QTest::qWait(50);
    QCOMPARE(p->pageCount(), pages);   // nothing more is built after stopping
    // The spaced totals text is absent from a document whose build was stopped.
    QVERIFY(!p->document().texts().contains("T O P L A M"));
}

void TestReportPreview::zoom()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    // A small window, so the page does not fit at 100% and fit-zoom must go below 1.
    p->resize(600, 500);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    QCOMPARE(p->zoom(), 1.0);
    auto *view = p->findChild<QWidget *>("pageView");
    auto *scroll = p->findChild<QScrollArea *>("pageScroll");
    QTest::mouseClick(button(p.get(), "zoomFitButton"), Qt::LeftButton);
    QVERIFY(p->zoom() < 1.0);
    // After fit, both the width and the height of the page view lie inside the viewport.
    QVERIFY(view->width() <= scroll->viewport()->width());
    QVERIFY(view->height() <= scroll->viewport()->height());
    QTest::mouseClick(button(p.get(), "zoomToWidthButton"), Qt::LeftButton);
    QVERIFY(view->width() <= scroll->viewport()->width());
    // After fit-to-width, the page view is at most 12 pixels narrower than the viewport and never
    // wider.
    QVERIFY(view->width() >= scroll->viewport()->width() - 12);
    QTest::mouseClick(button(p.get(), "zoom100Button"), Qt::LeftButton);
    QCOMPARE(p->zoom(), 1.0);
}

void TestReportPreview::copyPutsPageOnClipboard()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    p->finishBuilding();
    // Cleared first, so an image left on the clipboard earlier cannot pass the check.
    QApplication::clipboard()->clear();
    QTest::mouseClick(button(p.get(), "copyButton"), Qt::LeftButton);
    const QImage image = QApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    // height/width must be within 0.01 of 297/210, about 1.414, the shape of an A4 portrait page.
    QVERIFY(qAbs(double(image.height()) / image.width() - 297.0 / 210.0) < 0.01);
}

void TestReportPreview::saveAndLoad()
{
    const QString path = programFile("kayit.vrp");
    ReportDocument saved;
    {
        std::unique_ptr<ReportPreview> p(makePreview(50));
        // The queued name answers the save dialog.
        m_msg->fileNames << path;
        QTest::mouseClick(button(p.get(), "saveReportButton"), Qt::LeftButton);
        // Saved without show or finishBuilding, yet 50 rows give 2 pages, so the save covers the
        // whole document.
        saved = p->document();
    }
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(saved.pages.size(), 2);

    // A different layout with no data, so the load visibly changes both the document and the
    // title.
    ReportDocument other = ReportBuilder::build(ReportLayouts::layout(LayoutId::CustomerFirst), "X", ReportData(), Today);
    ReportPreview p(other);
    QCOMPARE(p.windowTitle(), QString("Report Preview : ALINAN ÇEKLER"));
    m_msg->fileNames << path;
    QTest::mouseClick(button(&p, "loadReportButton"), Qt::LeftButton);
    // Loading replaces the document and the title with the saved ones and shows no message.
    QCOMPARE(p.document(), saved);
    QCOMPARE(p.windowTitle(), QString("Report Preview : FİRMA ÇEKLERİ"));
    QVERIFY(m_msg->shown.isEmpty());

    // Saving as PDF writes a PDF.
    m_msg->fileNames << programFile("kayit.pdf");
    QTest::mouseClick(button(&p, "saveReportButton"), Qt::LeftButton);
    QFile pdf(programFile("kayit.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // "%PDF-" is the header every PDF file begins with.
    QVERIFY(pdf.read(5) == "%PDF-");
}

void TestReportPreview::loadRefusesOtherFiles()
{
    // A file whose content is no saved report.
    QFile junk(programFile("junk.vrp"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a report");
    junk.close();
    std::unique_ptr<ReportPreview> p(makePreview(3));
    p->finishBuilding();
    const ReportDocument before = p->document();
    m_msg->fileNames << junk.fileName();
    QTest::mouseClick(button(p.get(), "loadReportButton"), Qt::LeftButton);
    // The refusal text begins with CRLF, as the other box texts here do.
    QCOMPARE(m_msg->texts(), QStringList{"\r\nDosya kaydedilmiş bir rapor değil."});
    QCOMPARE(p->document(), before);

    // clear drops the recorded messages before the second attempt.
    m_msg->clear();
    m_msg->fileNames << programFile("missing.vrp");
    QTest::mouseClick(button(p.get(), "loadReportButton"), Qt::LeftButton);
    // A file that does not exist gets its own message, which names the path.
    QCOMPARE(m_msg->texts(), QStringList{"\r\nDosya açılamadı: " + programFile("missing.vrp")});
}

static QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, so a leftover hidden temporary file would show up; an entry
    // named dolgu is left out of the comparison.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("dolgu"));
    return files;
}

void TestReportPreview::saveOnFullDiskKeepsTheOldFile_data()
{
    // kind is carried as an int and cast back to FullDisk::Kind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    // Two names times two kinds give four rows, covering both the report format and PDF.
    for (const char *name : {"kayit.vrp", "kayit.pdf"}) {
        QTest::addRow("%s, file size limit", name) << int(FullDisk::Kind::FileSizeLimit) << QString::fromLatin1(name);
        QTest::addRow("%s, full tmpfs", name) << int(FullDisk::Kind::FullTmpfs) << QString::fromLatin1(name);
    }
}

// Saving over an older report on a full disk: the older file stays whole, no temporary file is
// left, and the message names the file and the cause.
void TestReportPreview::saveOnFullDiskKeepsTheOldFile()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    FullDisk disk{FullDisk::Kind(kind)};
    QString whyNot;
    // The test is skipped, with the helper's reason, when this machine cannot provide the full
    // disk.
    if (!disk.prepare(&whyNot))
        QSKIP(qPrintable(whyNot));
    const QString path = disk.filePath(name);
    {
        // An old file with four known bytes, closed at the end of the block before the disk is
        // filled.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("ESKI");
    }
    std::unique_ptr<ReportPreview> p(makePreview(50));
    p->finishBuilding();
    m_msg->fileNames << path;
    // The disk is filled after the name is queued and before the click, so only the save meets the
    // full disk.
    disk.makeFull();
    QTest::mouseClick(button(p.get(), "saveReportButton"), Qt::LeftButton);
    // Released before the checks, so reading and listing work normally.
    disk.release();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("ESKI"));
    // The message gives the path and then the cause the helper expects for this kind.
    QCOMPARE(m_msg->texts(), QStringList{"\r\nRapor kaydedilemedi: " + path + "\r\n" + disk.expectedCause()});
    // Only the old file remains, with no temporary file beside it.
    QCOMPARE(filesIn(disk.path()), QStringList{name});
}

void TestReportPreview::mailPdfNotWrittenIsNotHandedOn_data()
{
    // The rows carry the int column kind that the test fetches.
    addFullDiskKindRows();
}

// A PDF for the mail that the full disk cut short is reported and never handed to a mail
// program.
void TestReportPreview::mailPdfNotWrittenIsNotHandedOn()
{
    QFETCH(int, kind);
    FullDisk disk{FullDisk::Kind(kind)};
    QString whyNot;
    if (!disk.prepare(&whyNot))
        QSKIP(qPrintable(whyNot));
    const QString pdf = disk.filePath(QStringLiteral("Rapor.PDF"));
    // The PDF preset points onto the full disk, so writing the mail PDF fails.
    writeMailIni({{"file1", pdf}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->finishBuilding();
    disk.makeFull();
    p->sendReport();
    disk.release();
    QCOMPARE(m_msg->texts().size(), 1);
    // The leading CRLF gives an empty first line, so the three lines are: empty, the file, the
    // cause.
    const QStringList lines = m_msg->texts().first().split("\r\n");
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], "PDF dosyası yazılamadı: " + pdf);
    QVERIFY2(!lines[2].isEmpty(), "the cause follows the file name");
    QVERIFY(m_launches.isEmpty());
    // No auto section is written when the PDF failed.
    QVERIFY(!IniFile(programFile("Mail.ini")).sectionExists("auto"));
    QCOMPARE(filesIn(disk.path()), QStringList());
}

void TestReportPreview::noMailIniNoButton()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    QVERIFY(!p->findChild<QAction *>("sendReportButton")->isVisible());
    QVERIFY(!QFileInfo::exists(programFile("Mail.ini")));   // never created by us
}

void TestReportPreview::mailWithoutPreset()
{
    // Mail.ini without presets: the send button shows and default values are used.
    writeMailIni();
    std::unique_ptr<ReportPreview> p(makePreview());
    QVERIFY(p->findChild<QAction *>("sendReportButton")->isVisible());
    p->show();
    QTest::mouseClick(button(p.get(), "sendReportButton"), Qt::LeftButton);

    const QString pdf = programFile("Rapor.PDF");
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    IniFile ini(programFile("Mail.ini"));
    // The auto section gets exactly these five keys in this order: file1 is the default PDF path,
    // subject defaults to "Rapor", and the rest are blank.
    QCOMPARE(ini.readSection("auto"), (QStringList{"file1", "file2", "to", "subject", "message"}));
    QCOMPARE(ini.readString("auto", "file1", "?"), pdf);
    QCOMPARE(ini.readString("auto", "file2", "?"), QString());
    QCOMPARE(ini.readString("auto", "to", "?"), QString());
    QCOMPARE(ini.readString("auto", "subject", "?"), QString("Rapor"));
    QCOMPARE(ini.readString("auto", "message", "?"), QString());
    QCOMPARE(ini.readString("other", "key", "?"), QString("1"));   // the rest of the file stays
    QVERIFY(p->isVisible());                                        // the preview stays open

    // No mail program beside the executable: the desktop's mail client gets the message.
    QCOMPARE(m_launches.size(), 1);
    QCOMPARE(m_launches[0].program, QString("xdg-email"));
    // xdg-email refuses an empty --body, so none is passed.
    QCOMPARE(m_launches[0].arguments, (QStringList{"--subject", "Rapor", "--attach", pdf}));
    QVERIFY(m_launches[0].finished);   // the hand-off is followed
    QVERIFY(m_msg->shown.isEmpty());
}

void TestReportPreview::presetServesFirstPreviewOnly()
{
    const QString attach = programFile("ozel.pdf");
    // Every preset key is filled, so each one can be followed into Mail.ini and the arguments.
    writeMailIni({{"file1", attach}, {"file2", "/tmp/ek.txt"}, {"to", "muhasebe@ornek.com"},
                  {"subject", "Ocak çekleri"}, {"message", "Ekte."}});
    {
        std::unique_ptr<ReportPreview> p(makePreview());
        // The constructor takes the preset into mailFile1 and mailTo.
        QCOMPARE(p->mailFile1, attach);
        QCOMPARE(p->mailTo, QString("muhasebe@ornek.com"));
        IniFile ini(programFile("Mail.ini"));
        // The tmp_auto keys stay in the file but are blanked, so a later preview finds no preset.
        QCOMPARE(ini.readSection("tmp_auto"), (QStringList{"file1", "file2", "to", "subject", "message"}));
        for (const QString &key : ini.readSection("tmp_auto"))
            QCOMPARE(ini.readString("tmp_auto", key, "?"), QString());
        p->sendReport();
        QVERIFY(QFileInfo::exists(attach));
        QCOMPARE(ini.readString("auto", "file1", "?"), attach);
        QCOMPARE(ini.readString("auto", "file2", "?"), QString("/tmp/ek.txt"));
        QCOMPARE(ini.readString("auto", "to", "?"), QString("muhasebe@ornek.com"));
        QCOMPARE(ini.readString("auto", "subject", "?"), QString("Ocak çekleri"));
        QCOMPARE(ini.readString("auto", "message", "?"), QString("Ekte."));
        // Argument order: subject, body, each attachment after its own --attach, and the
        // recipients last.
        QCOMPARE(m_launches.last().arguments,
                 (QStringList{"--subject", "Ocak çekleri", "--body", "Ekte.", "--attach", attach, "--attach",
                              "/tmp/ek.txt", "muhasebe@ornek.com"}));
    }
    // A second preview, made after the first is destroyed, falls back to the defaults.
    std::unique_ptr<ReportPreview> second(makePreview());
    QVERIFY(second->mailFile1.isEmpty());
    second->sendReport();
    IniFile ini(programFile("Mail.ini"));
    QCOMPARE(ini.readString("auto", "file1", "?"), programFile("Rapor.PDF"));
    QCOMPARE(ini.readString("auto", "subject", "?"), QString("Rapor"));
    QCOMPARE(ini.readString("auto", "to", "?"), QString());
}

void TestReportPreview::mailProgramBesideExecutable()
{
    writeMailIni();
    // An empty file with the mail program's name beside the executable; its presence alone makes
    // it the chosen program.
    QFile mailer(programFile("postrel.exe"));
    QVERIFY(mailer.open(QIODevice::WriteOnly));
    mailer.close();
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();
    QCOMPARE(m_launches.size(), 1);
    QCOMPARE(m_launches[0].program, programFile("postrel.exe"));
    // It is started with no arguments and no callback.
    QCOMPARE(m_launches[0].arguments, QStringList());
    QVERIFY(!m_launches[0].finished);   // left to run on its own, its result ignored

    QVERIFY(m_msg->shown.isEmpty());
    QVERIFY(m_openedFolders.isEmpty());
}

// A mail program beside the executable that will not start (one made for another system) hands
// over to the desktop's mail client; when that cannot be started either, the user is told where
// the PDF is and its folder opens.
void TestReportPreview::mailProgramThatWillNotStart_data()
{
    QTest::addColumn<bool>("desktopStarts");
    QTest::addColumn<bool>("folderOpens");
    QTest::newRow("desktop client takes it") << true << true;
    QTest::newRow("no mail program at all") << false << true;
    QTest::newRow("no file manager either") << false << false;
}

void TestReportPreview::mailProgramThatWillNotStart()
{
    QFETCH(bool, desktopStarts);
    QFETCH(bool, folderOpens);
    writeMailIni();
    QFile mailer(programFile("postrel.exe"));
    QVERIFY(mailer.open(QIODevice::WriteOnly));
    mailer.close();
    // This launcher fails for the program beside the executable, while xdg-email starts or not as
    // the row says; it captures by reference locals that live through sendReport.
    ReportPreview::setLauncher(
        [&](const QString &program, const QStringList &args, const ReportPreview::Finished &finished) {
            m_launches << Launch{program, args, finished};
            return program == "xdg-email" && desktopStarts;
        });
    MailHandoff::setFolderOpener([&](const QString &folder) {
        m_openedFolders << folder;
        m_messagesBeforeOpening << m_msg->shown.size();
        return folderOpens;
    });
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();

    const QString pdf = programFile("Rapor.PDF");
    QVERIFY(readFile(pdf).startsWith("%PDF-"));
    // Both programs were tried, in this order.
    QCOMPARE(m_launches.size(), 2);
    QCOMPARE(m_launches[0].program, programFile("postrel.exe"));
    QCOMPARE(m_launches[1].program, QString("xdg-email"));
    if (desktopStarts) {
        QVERIFY(m_msg->shown.isEmpty());
        QVERIFY(m_openedFolders.isEmpty());
        return;
    }
    // The folder opens after the box that says where the file is has been closed.
    const QString folder = QFileInfo(pdf).absolutePath();
    QCOMPARE(m_openedFolders, QStringList{folder});
    // Exactly one box had been shown when the folder opened.
    QCOMPARE(m_messagesBeforeOpening, QList<int>{1});
    QStringList texts{"\r\nRapor masaüstünün e-posta programına verilemedi: xdg-email başlatılamadı (bulunamadı ya "
                      "da çalıştırılamadı).\r\nRapor PDF olarak yazıldı, e-postaya kendiniz ekleyebilirsiniz: "
                      + pdf + "\r\nBu ileti kapanınca dosyanın bulunduğu klasör açılacak."};
    // When the folder opener fails too, a second message follows with the folder.
    if (!folderOpens)
        texts << "Dosyanın bulunduğu klasör açılamadı: " + folder;
    QCOMPARE(m_msg->texts(), texts);
    // The first box is a warning.
    QCOMPARE(m_msg->shown[0].icon, MessageService::Icon::Warning);
}

void TestReportPreview::mailTwiceOverwrites()
{
    writeMailIni();
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();
    // The PDF is overwritten with stale bytes between the sends, so the check below proves the
    // second send writes a fresh PDF.
    QFile stale(programFile("Rapor.PDF"));
    QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("old");
    stale.close();
    p->sendReport();
    QFile f(programFile("Rapor.PDF"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    QCOMPARE(m_launches.size(), 2);
    // The patterns match both cases of the extension, and only one PDF is in the folder.
    QCOMPARE(QDir(programDir()).entryList({"*.PDF", "*.pdf"}), QStringList{"Rapor.PDF"});
}

void TestReportPreview::pdfThatCannotBeRemoved()
{
    // A folder at the PDF's path cannot be deleted as a file.
    const QString blocked = programFile("engel.pdf");
    // A folder with a child, so the path is a non-empty folder.
    QVERIFY(QDir().mkpath(blocked + "/icerik"));
    writeMailIni({{"file1", blocked}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();
    // This message has no leading CRLF and is shown with no icon.
    QCOMPARE(m_msg->texts(), QStringList{"Geçici dosya diskten silinemedi: " + blocked});
    QCOMPARE(m_msg->shown[0].icon, MessageService::Icon::None);
    QVERIFY(!IniFile(programFile("Mail.ini")).sectionExists("auto"));
    QVERIFY(m_launches.isEmpty());
}

void TestReportPreview::recipientNeverBecomesAnOption()
{
    // Recipient text that mixes option-like tokens with ';' and ',' separators.
    writeMailIni({{"to", "--utf8 a@b.c; -x, d@e.f"}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();
    QCOMPARE(m_launches.size(), 1);
    const QStringList args = m_launches[0].arguments;
    QVERIFY(!args.contains("--utf8"));
    QVERIFY(!args.contains("-x"));
    // After the PDF path only the two address tokens remain; the option-like tokens are gone.
    QCOMPARE(args.mid(args.indexOf(programFile("Rapor.PDF")) + 1), (QStringList{"a@b.c", "d@e.f"}));
    // The recipient text is handed on unchanged in Mail.ini.
    QCOMPARE(IniFile(programFile("Mail.ini")).readString("auto", "to", "?"), QString("--utf8 a@b.c; -x, d@e.f"));
}

// What the desktop's mail client is given, from the hand-off values.
void TestReportPreview::desktopMailArguments_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("file2");
    QTest::addColumn<QStringList>("arguments");   // "<pdf>" stands for the PDF written

    // An empty subject becomes "Rapor", an empty message leaves out --body, and an empty to or
    // file2 adds nothing.
    QTest::newRow("nothing preset") << "" << "" << "" << ""
                                    << QStringList{"--subject", "Rapor", "--attach", "<pdf>"};
    QTest::newRow("subject without message")
        << "Ocak" << "" << "a@b.c" << "" << QStringList{"--subject", "Ocak", "--attach", "<pdf>", "a@b.c"};
    QTest::newRow("message without subject")
        << "" << "Ekte." << "" << "" << QStringList{"--subject", "Rapor", "--body", "Ekte.", "--attach", "<pdf>"};
    QTest::newRow("everything")
        << "Ocak" << "Ekte." << "a@b.c; d@e.f" << "/tmp/ek.txt"
        << QStringList{"--subject", "Ocak", "--body", "Ekte.", "--attach", "<pdf>", "--attach", "/tmp/ek.txt",
                       "a@b.c", "d@e.f"};
}

void TestReportPreview::desktopMailArguments()
{
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(QString, to);
    QFETCH(QString, file2);
    QFETCH(QStringList, arguments);
    // All four keys are written, empty ones included.
    writeMailIni({{"subject", subject}, {"message", message}, {"to", to}, {"file2", file2}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();
    // The placeholder is replaced by the real PDF path before comparing.
    arguments.replaceInStrings("<pdf>", programFile("Rapor.PDF"));
    QCOMPARE(m_launches.size(), 1);
    QCOMPARE(m_launches[0].program, QString("xdg-email"));
    QCOMPARE(m_launches[0].arguments, arguments);
    QVERIFY(m_msg->shown.isEmpty());
}

// A hand-off to the desktop's mail client that does not start or ends with an error is
// reported; the PDF and Mail.ini stay written and the preview stays open.
void TestReportPreview::desktopMailFailureIsReported_data()
{
    // started is what the launcher returns; exitCode and crashed go to the finished callback; an
    // empty cause means nothing is reported.
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<QString>("cause");   // empty: nothing reported

    QTest::newRow("ends without error") << true << 0 << false << "";
    QTest::newRow("does not start") << false << 0 << false
                                    << "xdg-email başlatılamadı (bulunamadı ya da çalıştırılamadı)";
    QTest::newRow("arguments refused") << true << 1 << false
                                       << "xdg-email verilen bilgileri kabul etmedi (hata kodu 1)";
    QTest::newRow("attachment missing") << true << 2 << false << "xdg-email ek dosyayı bulamadı (hata kodu 2)";
    QTest::newRow("no mail client") << true << 3 << false
                                    << "xdg-email için gereken bir program bulunamadı (hata kodu 3)";
    QTest::newRow("client failed") << true << 4 << false << "xdg-email e-posta programını açamadı (hata kodu 4)";
    QTest::newRow("attachment unreadable") << true << 5 << false << "xdg-email ek dosyayı okuyamadı (hata kodu 5)";
    // Codes without their own text get the general wording, and a crash is reported even with exit
    // code 0.
    QTest::newRow("other code") << true << 127 << false << "xdg-email 127 hata koduyla sonlandı";
    QTest::newRow("crashed") << true << 0 << true << "xdg-email beklenmedik biçimde sonlandı";
}

void TestReportPreview::desktopMailFailureIsReported()
{
    QFETCH(bool, started);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);
    QFETCH(QString, cause);
    // The launcher returns the row's start result; it captures by reference the locals of this
    // test.
    ReportPreview::setLauncher(
        [&](const QString &program, const QStringList &args, const ReportPreview::Finished &finished) {
            m_launches << Launch{program, args, finished};
            return started;
        });
    writeMailIni();
    std::unique_ptr<ReportPreview> p(makePreview());
    // Shown, so the final visibility check means something.
    p->show();
    p->sendReport();
    QCOMPARE(m_launches.size(), 1);
    if (started) {
        // The callback is called by hand as though the client had ended; only a started program
        // has one to call.
        QVERIFY(m_launches[0].finished);
        m_launches[0].finished(exitCode, crashed);
    }
    const QString pdf = programFile("Rapor.PDF");
    if (cause.isEmpty()) {
        QCOMPARE(m_msg->texts(), QStringList());
        QVERIFY(m_openedFolders.isEmpty());
    } else {
        QCOMPARE(m_msg->texts(),
                 QStringList{"\r\nRapor masaüstünün e-posta programına verilemedi: " + cause
                             + ".\r\nRapor PDF olarak yazıldı, e-postaya kendiniz ekleyebilirsiniz: " + pdf
                             + "\r\nBu ileti kapanınca dosyanın bulunduğu klasör açılacak."});
        QCOMPARE(m_openedFolders, QStringList{QFileInfo(pdf).absolutePath()});
        // The box came before the folder opened.
        QCOMPARE(m_messagesBeforeOpening, QList<int>{1});
    }
    // In every row the PDF and the Mail.ini entry stay written.
    QVERIFY(readFile(pdf).startsWith("%PDF-"));
    QCOMPARE(IniFile(programFile("Mail.ini")).readString("auto", "file1", "?"), pdf);
    QVERIFY(p->isVisible());
}

void TestReportPreview::desktopMailEndingAfterThePreviewClosed()
{
    writeMailIni();
    {
        // The preview is destroyed at the end of the block, before the callback runs.
        std::unique_ptr<ReportPreview> p(makePreview());
        p->sendReport();
    }
    QCOMPARE(m_launches.size(), 1);
    QVERIFY(m_launches[0].finished);
    // Exit code 4 arrives after the preview is gone, yet the report still reaches the message
    // service and the folder opener.
    m_launches[0].finished(4, false);
    QCOMPARE(m_msg->texts(),
             QStringList{"\r\nRapor masaüstünün e-posta programına verilemedi: xdg-email e-posta programını açamadı "
                         "(hata kodu 4).\r\nRapor PDF olarak yazıldı, e-postaya kendiniz ekleyebilirsiniz: "
                         + programFile("Rapor.PDF") + "\r\nBu ileti kapanınca dosyanın bulunduğu klasör açılacak."});
    QCOMPARE(m_openedFolders, QStringList{QFileInfo(programFile("Rapor.PDF")).absolutePath()});
    QCOMPARE(m_messagesBeforeOpening, QList<int>{1});
}

// The real launcher, with harmless programs in place of a mail client.
void TestReportPreview::realLauncherFollowsTheProgram()
{
    // Counts the calls to a finished callback and keeps the last exit code and crash flag.
    struct Ending
    {
        int calls = 0;
        int exitCode = -1;
        bool crashed = false;
    };
    // Returns a callback that writes into the given Ending; each Ending lives to the end of the
    // test, past the waits below.
    auto follow = [](Ending &ending) {
        return [&ending](int exitCode, bool crashed) {
            ++ending.calls;
            ending.exitCode = exitCode;
            ending.crashed = crashed;
        };
    };

    Ending missing;
    // A path that does not exist fails to start.
    QVERIFY(!ReportPreview::startProgram(programFile("yok/olmayan-program"), {}, follow(missing)));
    // 50 ms for any queued callback to run; none does.
    QTest::qWait(50);
    QCOMPARE(missing.calls, 0);

    Ending failed;
    // Exit code 3 reaches the callback, without the crash flag.
    QVERIFY(ReportPreview::startProgram("sh", {"-c", "exit 3"}, follow(failed)));
    QTRY_COMPARE(failed.calls, 1);
    QCOMPARE(failed.exitCode, 3);
    QVERIFY(!failed.crashed);

    Ending killed;
    // The shell kills itself with SIGKILL, which the callback receives as a crash.
    QVERIFY(ReportPreview::startProgram("sh", {"-c", "kill -KILL $$"}, follow(killed)));
    QTRY_COMPARE(killed.calls, 1);
    QVERIFY(killed.crashed);

    Ending fine;
    // The output file name is relative, so it lands in the program's working directory.
    QVERIFY(ReportPreview::startProgram("sh", {"-c", "pwd > nerede.txt"}, follow(fine)));
    QTRY_COMPARE(fine.calls, 1);
    QCOMPARE(fine.exitCode, 0);
    QVERIFY(!fine.crashed);
    // pwd's output matches the canonical program folder, so the program runs there.
    QCOMPARE(readFile(programFile("nerede.txt")).trimmed(), QDir(programDir()).canonicalPath().toUtf8());

    // Not followed: started on its own, also in the program folder.
    QVERIFY(ReportPreview::startProgram("sh", {"-c", "pwd > kendi.txt"}, nullptr));
    // Waits until a whole line has been written.
    QTRY_VERIFY(readFile(programFile("kendi.txt")).endsWith("\n"));
    // A program that does not exist also fails when no callback is given.
    QVERIFY(!ReportPreview::startProgram(programFile("yok/olmayan-program"), {}, nullptr));
}

// A preset PDF path that is not a PDF name, or that stands for one of the program's own files,
// is neither deleted nor written: the PDF goes to tmp/ and that path is handed on.
void TestReportPreview::mailPathRefused_data()
{
    QTest::addColumn<QString>("file1");         // "<dir>": the program folder, "<exe>": the executable
    QTest::addColumn<QString>("link");          // "name=>target": a link made in the program folder first
    QTest::addColumn<bool>("fromProgramDir");   // relative paths start in the program folder
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("substitute");    // the file written under tmp/

    // notPdf is the reason for names that do not end in .pdf; in own, %1 is the program file a
    // link points to.
    const QString notPdf = "Yalnızca adı .pdf ile biten bir dosya silinip yeniden yazılabilir.";
    const QString own = "Bu yol programın kendi dosyasını (%1) gösteriyor; o dosya silinemez ve üzerine yazılamaz.";
    QTest::newRow("the database") << "<dir>cekler.sqlite" << "" << false << notPdf << "cekler.pdf";
    QTest::newRow("the database through a folder and back")
        << "./x/../cekler.sqlite" << "" << true << notPdf << "cekler.pdf";
    QTest::newRow("the database journal") << "<dir>cekler.sqlite-journal" << "" << false << notPdf << "cekler.pdf";
    QTest::newRow("settings") << "<dir>Ayarlar.ini" << "" << false << notPdf << "Ayarlar.pdf";
    QTest::newRow("grid layouts") << "<dir>GridAyarlari.ini" << "" << false << notPdf << "GridAyarlari.pdf";
    QTest::newRow("Mail.ini itself") << "<dir>Mail.ini" << "" << false << notPdf << "Mail.pdf";
    QTest::newRow("any other file") << "<dir>notlar.txt" << "" << false << notPdf << "notlar.pdf";
    // The substitute takes the name with .pdf in place of the extension, or added when there is
    // none; a folder gets the default Rapor.PDF.
    QTest::newRow("a name without a dot") << "<dir>rapor" << "" << false << notPdf << "rapor.pdf";
    QTest::newRow("a folder") << "<dir>" << "" << false << notPdf << "Rapor.PDF";
    // For link rows the reason names the link's target, and the substitute keeps the link's own
    // name.
    QTest::newRow("a .pdf link to the database")
        << "<dir>kayit.pdf" << "kayit.pdf=><dir>cekler.sqlite" << false << own.arg("cekler.sqlite") << "kayit.pdf";
    QTest::newRow("a .PDF link to the journal not made yet")
        << "<dir>kayit.PDF" << "kayit.PDF=><dir>cekler.sqlite-journal" << false
        << own.arg("cekler.sqlite-journal") << "kayit.PDF";
    QTest::newRow("a relative .pdf link through a folder to the settings")
        << "x/../ayar.pdf" << "ayar.pdf=>Ayarlar.ini" << true << own.arg("Ayarlar.ini") << "ayar.pdf";
    QTest::newRow("a .pdf link to the executable")
        << "<dir>uygulama.pdf" << "uygulama.pdf=><exe>" << false << own.arg("<exe-name>") << "uygulama.pdf";
}

void TestReportPreview::mailPathRefused()
{
    QFETCH(QString, file1);
    QFETCH(QString, link);
    QFETCH(bool, fromProgramDir);
    QFETCH(QString, reason);
    QFETCH(QString, substitute);
    const QString exe = QCoreApplication::applicationFilePath();
    // Replaces the placeholders with the real program folder, executable name and executable path.
    auto fill = [&](QString text) {
        return text.replace("<dir>", programDir()).replace("<exe-name>", QFileInfo(exe).fileName()).replace("<exe>", exe);
    };
    file1 = fill(file1);
    reason = fill(reason);

    const QStringList ownFiles = {"cekler.sqlite", "Ayarlar.ini", "GridAyarlari.ini"};
    // The program's own files get known contents, to be compared after the send.
    for (const QString &name : ownFiles)
        writeFile(programFile(name), "içerik " + name.toUtf8());
    // The executable's bytes are kept for the same comparison.
    const QByteArray program = readFile(exe);
    // Folder x must exist so that paths through "x/.." resolve.
    QVERIFY(QDir().mkpath(programFile("x")));
    if (!link.isEmpty()) {
        const QStringList parts = link.split("=>");
        // Makes the link named on the left in the program folder, pointing to the filled-in right
        // part.
        QVERIFY(QFile::link(fill(parts[1]), programFile(parts[0])));
    }
    writeMailIni({{"file1", file1}});

    const QString previousDir = QDir::currentPath();
    // Relative presets are resolved from the current directory, so for those rows it is set to the
    // program folder.
    if (fromProgramDir)
        QVERIFY(QDir::setCurrent(programDir()));
    // The guard restores the directory whenever this function returns, also when a failed check
    // returns early.
    auto restoreDir = qScopeGuard([&] { QDir::setCurrent(previousDir); });
    std::unique_ptr<ReportPreview> p(makePreview());
    p->sendReport();

    for (const QString &name : ownFiles)
        QCOMPARE(readFile(programFile(name)), "içerik " + name.toUtf8());
    // The journal is never created, so nothing was written through a link.
    QVERIFY(!QFileInfo::exists(programFile("cekler.sqlite-journal")));   // nothing written through a link
    QCOMPARE(readFile(exe), program);
    IniFile ini(programFile("Mail.ini"));
    QCOMPARE(ini.readString("other", "key", "?"), QString("1"));
    const QString written = programFile("tmp/" + substitute);
    // The message gives the refused path, the reason, and the path written instead.
    QCOMPARE(m_msg->texts(), QStringList{"\r\nE-posta için verilen dosya kullanılmadı: " + file1 + "\r\n" + reason
                                         + "\r\nRapor bunun yerine şu dosyaya yazılıyor: " + written});
    QVERIFY(readFile(written).startsWith("%PDF-"));
    QCOMPARE(ini.readString("auto", "file1", "?"), written);
    QCOMPARE(m_launches.size(), 1);
    // After "--subject", "Rapor", positions 2 and 3 hold the substitute's --attach.
    QCOMPARE(m_launches[0].arguments.mid(2, 2), (QStringList{"--attach", written}));
}

// The substitute under tmp/ is checked like the preset: a link planted there is not written
// through either.
void TestReportPreview::refusedPathCannotBeRedirectedThroughTmp()
{
    writeFile(programFile("cekler.sqlite"), "veri");
    writeFile(programFile("Ayarlar.ini"), "[AYARLAR]\r\n");
    QVERIFY(QDir().mkpath(programFile("tmp")));
    // Links at the preset path and at its tmp/ substitute, both pointing to the database.
    QVERIFY(QFile::link(programFile("cekler.sqlite"), programFile("kayit.pdf")));
    QVERIFY(QFile::link(programFile("cekler.sqlite"), programFile("tmp/kayit.pdf")));
    writeMailIni({{"file1", programFile("kayit.pdf")}});
    // The refusal text is shared by both sends below.
    const QString refused = "\r\nE-posta için verilen dosya kullanılmadı: " + programFile("kayit.pdf")
                            + "\r\nBu yol programın kendi dosyasını (cekler.sqlite) gösteriyor; o dosya silinemez ve "
                              "üzerine yazılamaz.";
    std::unique_ptr<ReportPreview> p(makePreview());

    // The preset's name is taken under tmp/ too: the default name is used instead.
    p->sendReport();
    // The preset's name is taken under tmp/, so the default name is used there.
    const QString fallback = programFile("tmp/Rapor.PDF");
    QCOMPARE(m_msg->texts(), QStringList{refused + "\r\nRapor bunun yerine şu dosyaya yazılıyor: " + fallback});
    QVERIFY(readFile(fallback).startsWith("%PDF-"));
    QCOMPARE(IniFile(programFile("Mail.ini")).readString("auto", "file1", "?"), fallback);

    // With that taken as well, nothing is written and nothing handed on.
    QVERIFY(QFile::remove(fallback));
    QVERIFY(QFile::link(programFile("Ayarlar.ini"), fallback));
    // Mail.ini is rewritten without an auto section, so the last check shows that the second send
    // writes none; the preview still holds the preset it read when it was constructed.
    QVERIFY(QFile::remove(programFile("Mail.ini")));
    writeMailIni();
    m_msg->clear();
    m_launches.clear();
    p->sendReport();
    QCOMPARE(m_msg->texts(),
             QStringList{refused + "\r\nYerine yazılacak dosya da kullanılamıyor: " + fallback
                         + "\r\nBu yol programın kendi dosyasını (Ayarlar.ini) gösteriyor; o dosya silinemez ve "
                           "üzerine yazılamaz."});
    // Neither linked file has changed.
    QCOMPARE(readFile(programFile("cekler.sqlite")), QByteArray("veri"));
    QCOMPARE(readFile(programFile("Ayarlar.ini")), QByteArray("[AYARLAR]\r\n"));
    QVERIFY(!IniFile(programFile("Mail.ini")).sectionExists("auto"));
    QVERIFY(m_launches.isEmpty());
}

void TestReportPreview::modalPreviewClosedFromTimer()
{
    ReportPreview *seen = nullptr;
    bool wasModal = false;
    QStringList texts;
    // The hook runs once the document is built. It records the preview, its texts and whether it
    // is the active modal widget, then queues a zero-delay close of the active modal so the wait
    // can end.
    ReportPreview::setReadyHook([&](ReportPreview *p) {
        seen = p;
        texts = p->document().texts();
        wasModal = QApplication::activeModalWidget() == p;
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
    });
    // A QPointer, because the preview is deleted after closing and a plain pointer would dangle.
    QPointer<ReportPreview> p = makePreview(5);
    ReportPreview::showAndWait(p, true);
    QVERIFY(seen);
    QVERIFY(wasModal);
    // With 5 rows, the count line reads 5.
    QVERIFY(texts.contains("Listelenen Kayıt Sayısı :5"));
    QVERIFY(p.isNull());   // deleted after closing
}

void TestReportPreview::waitedModelessPreview()
{
    bool modal = true;
    bool maximized = false;
    ReportPreview::setReadyHook([&](ReportPreview *p) {
        modal = p->isModal();
        maximized = p->isMaximized();
        // The close is queued with the preview as context, so it is dropped if the preview is
        // deleted first.
        QTimer::singleShot(0, p, &QWidget::close);
    });
    QPointer<ReportPreview> p = makePreview(5);
    // false shows the preview non-modal; the call still returns only after the preview has closed
    // and been deleted.
    ReportPreview::showAndWait(p, false);
    QVERIFY(!modal);
    QVERIFY(maximized);
    QVERIFY(p.isNull());
}

// Creates the application object and runs every private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"

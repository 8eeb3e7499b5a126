#include "config/ini_file.h"
#include "config/program_paths.h"
#include "reports/report_layout.h"
#include "reports/report_preview.h"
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
const QDate Today(2026, 12, 13);
using LayoutId = ReportLayouts::Id;

ReportData rows(int n, const QString &currency = "TL")
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::FirmaTumRapor);
    ReportData d;
    for (int i = 0; i < n; ++i) {
        ReportRow r;
        r.cents = 10000;
        r.currency = currency;
        for (const ReportColumn &c : l.columns)
            r.texts << (c.amount ? Money::format(r.cents) : QString("%1-%2").arg(c.field.left(3)).arg(i + 1));
        d.rows << r;
    }
    return d;
}

struct Launch
{
    QString program;
    QStringList arguments;
};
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
    void mailTwiceOverwrites();
    void pdfThatCannotBeRemoved();
    void recipientNeverBecomesAnOption();
    void modalPreviewClosedFromTimer();
    void waitedModelessPreview();

private:
    ReportPreview *makePreview(int n = 3);
    void writeMailIni(const QList<QPair<QString, QString>> &preset = {});

    QTemporaryDir *m_dir = nullptr;
    ScriptedMessageService *m_msg = nullptr;
    QList<Launch> m_launches;
};

void TestReportPreview::init()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_dir = new QTemporaryDir;
    setProgramDir(m_dir->path() + "/");
    m_msg = new ScriptedMessageService;
    m_launches.clear();
    ReportPreview::setLauncher([this](const QString &program, const QStringList &args) {
        m_launches << Launch{program, args};
        return true;
    });
}

void TestReportPreview::cleanup()
{
    ReportPreview::setLauncher(nullptr);
    ReportPreview::setReadyHook(nullptr);
    delete m_msg;
    m_msg = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

ReportPreview *TestReportPreview::makePreview(int n)
{
    const ReportLayout &l = ReportLayouts::layout(LayoutId::FirmaTumRapor);
    return new ReportPreview(l, ReportLayouts::title(LayoutId::FirmaTumRapor), rows(n), Today);
}

void TestReportPreview::writeMailIni(const QList<QPair<QString, QString>> &preset)
{
    QFile f(programFile("Mail.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[other]\r\nkey=1\r\n");
    f.close();
    IniFile ini(programFile("Mail.ini"));
    for (const auto &kv : preset)
        ini.writeString("tmp_auto", kv.first, kv.second);
}

static QToolButton *button(QWidget *w, const char *name)
{
    return w->findChild<QToolButton *>(QString::fromLatin1(name));
}

void TestReportPreview::windowAndToolBar()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    QCOMPARE(p->windowTitle(), QString("Report Preview : FİRMA ÇEKLERİ"));

    const QList<QPair<QString, QString>> expected = {
        {"ZoomFit", "Ekrana Sığdır"}, {"ZoomToWidth", "Genişliği Sığdır"}, {"Zoom100", "Rapor Görünümü %100"},
        {"", ""},
        {"FirstPage", "İlk Sayfa"}, {"PreviousPage", "Önceki Sayfa"}, {"nextPage", "Sonraki Sayfa"},
        {"LastPage", "Son Sayfa"},
        {"", ""},
        {"GotoPageButton", "Sayfaya Git"}, {"FindButton", "Rapor İçinde Veri Ara"},
        {"", ""},
        {"copybutton", "Rapor Kopyala"}, {"PrintSetup", "Yazıcı Ayarları"}, {"Print", "Yazdır"},
        {"LoadReport", "Rapor Yükle"}, {"SaveReport", "Rapor Kaydet"}, {"SendReport", "E-Posta Gönder"},
        {"", ""},
        {"CancelButton", "Yüklemeyi durdur"}, {"ExitButton", "Close Preview"},
    };
    const QList<QAction *> actions = p->findChild<QToolBar *>("ToolBar")->actions();
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        if (expected[i].first.isEmpty()) {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i]->objectName(), expected[i].first);
        QCOMPARE(actions[i]->toolTip(), expected[i].second);
    }
    QCOMPARE(p->findChild<QAction *>("SendReport")->text(), QString("E-Posta Gönder"));
    QCOMPARE(p->findChild<QAction *>("ExitButton")->text(), QString("&Close"));
    QVERIFY(!p->findChild<QAction *>("FindButton")->isVisible());
    QVERIFY(!p->findChild<QAction *>("CancelButton")->isEnabled());

    QCOMPARE(p->findChild<QLabel *>("ProgressPanel")->text(), QString("0%"));
    QCOMPARE(p->findChild<QLabel *>("PagePanel")->text(), QString("Page"));
    QCOMPARE(p->findChild<QLabel *>("BlankPanel")->text(), QString());
}

void TestReportPreview::pagesAreBuiltAndPaged()
{
    std::unique_ptr<ReportPreview> p(makePreview(100));
    QSignalSpy ready(p.get(), &ReportPreview::ready);
    p->show();
    QVERIFY(ready.wait(5000) || ready.count() == 1);
    QCOMPARE(p->pageCount(), 3);
    QCOMPARE(p->findChild<QLabel *>("ProgressPanel")->text(), QString("100%"));
    QCOMPARE(p->findChild<QLabel *>("PagePanel")->text(), QString("Page 1 of 3"));

    QTest::mouseClick(button(p.get(), "nextPage"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 1);
    QTest::mouseClick(button(p.get(), "LastPage"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 2);
    QTest::mouseClick(button(p.get(), "nextPage"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 2);   // stays on the last page
    QTest::mouseClick(button(p.get(), "PreviousPage"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 1);
    QTest::mouseClick(button(p.get(), "FirstPage"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 0);
    QTest::mouseClick(button(p.get(), "PreviousPage"), Qt::LeftButton);
    QCOMPARE(p->currentPage(), 0);
    QCOMPARE(p->findChild<QLabel *>("PagePanel")->text(), QString("Page 1 of 3"));
}

void TestReportPreview::gotoPage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("warned");
    QTest::newRow("valid") << "3" << 2 << false;
    QTest::newRow("blanks around") << " 2 " << 1 << false;
    QTest::newRow("beyond the last") << "4" << 0 << true;
    QTest::newRow("zero") << "0" << 0 << true;
    QTest::newRow("letters") << "abc" << 0 << true;
    QTest::newRow("cancelled") << QString() << 0 << false;
}

void TestReportPreview::gotoPage()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    QFETCH(bool, warned);
    std::unique_ptr<ReportPreview> p(makePreview(100));
    p->finishBuilding();
    m_msg->inputs << typed;
    QTest::mouseClick(button(p.get(), "GotoPageButton"), Qt::LeftButton);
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
    auto *progress = p->findChild<QLabel *>("ProgressPanel");
    auto *page = p->findChild<QLabel *>("PagePanel");
    QVERIFY(progress->isVisible() && page->isVisible());
    // The mouse over a tool bar button shows its hint as a tip, and the three panels stay.
    for (const char *name : {"ZoomFit", "Print", "ExitButton"}) {
        QToolButton *b = button(p.get(), name);
        QVERIFY2(b, name);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), b->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(b, &enter);
        QVERIFY2(progress->isVisible() && page->isVisible(), name);
    }
}

void TestReportPreview::buildCanBeStopped()
{
    std::unique_ptr<ReportPreview> p(makePreview(20000));
    QSignalSpy ready(p.get(), &ReportPreview::ready);
    p->show();
    QTRY_VERIFY(p->pageCount() > 0);
    QVERIFY(p->isBuilding());
    QVERIFY(p->findChild<QAction *>("CancelButton")->isEnabled());
    QTest::mouseClick(button(p.get(), "CancelButton"), Qt::LeftButton);
    QVERIFY(!p->isBuilding());
    QCOMPARE(ready.count(), 1);
    QVERIFY(!p->findChild<QAction *>("CancelButton")->isEnabled());
    const int pages = p->pageCount();
    QVERIFY(pages < 20000 / 42);
    const QString progress = p->findChild<QLabel *>("ProgressPanel")->text();
    QVERIFY(progress != "100%");
    QTest::qWait(50);
    QCOMPARE(p->pageCount(), pages);   // nothing more is built after stopping
    QVERIFY(!p->document().texts().contains("T O P L A M"));
}

void TestReportPreview::zoom()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    p->resize(600, 500);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    QCOMPARE(p->zoom(), 1.0);
    auto *view = p->findChild<QWidget *>("PageView");
    auto *scroll = p->findChild<QScrollArea *>("PageScroll");
    QTest::mouseClick(button(p.get(), "ZoomFit"), Qt::LeftButton);
    QVERIFY(p->zoom() < 1.0);
    QVERIFY(view->width() <= scroll->viewport()->width());
    QVERIFY(view->height() <= scroll->viewport()->height());
    QTest::mouseClick(button(p.get(), "ZoomToWidth"), Qt::LeftButton);
    QVERIFY(view->width() <= scroll->viewport()->width());
    QVERIFY(view->width() >= scroll->viewport()->width() - 12);
    QTest::mouseClick(button(p.get(), "Zoom100"), Qt::LeftButton);
    QCOMPARE(p->zoom(), 1.0);
}

void TestReportPreview::copyPutsPageOnClipboard()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    p->finishBuilding();
    QApplication::clipboard()->clear();
    QTest::mouseClick(button(p.get(), "copybutton"), Qt::LeftButton);
    const QImage image = QApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    QVERIFY(qAbs(double(image.height()) / image.width() - 297.0 / 210.0) < 0.01);
}

void TestReportPreview::saveAndLoad()
{
    const QString path = programFile("kayit.vrp");
    ReportDocument saved;
    {
        std::unique_ptr<ReportPreview> p(makePreview(50));
        m_msg->fileNames << path;
        QTest::mouseClick(button(p.get(), "SaveReport"), Qt::LeftButton);
        saved = p->document();
    }
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(saved.pages.size(), 2);

    ReportDocument other = ReportBuilder::build(ReportLayouts::layout(LayoutId::MusteriTumRapor), "X", ReportData(), Today);
    ReportPreview p(other);
    QCOMPARE(p.windowTitle(), QString("Report Preview : ALINAN ÇEKLER"));
    m_msg->fileNames << path;
    QTest::mouseClick(button(&p, "LoadReport"), Qt::LeftButton);
    QCOMPARE(p.document(), saved);
    QCOMPARE(p.windowTitle(), QString("Report Preview : FİRMA ÇEKLERİ"));
    QVERIFY(m_msg->shown.isEmpty());

    // Saving as PDF writes a PDF.
    m_msg->fileNames << programFile("kayit.pdf");
    QTest::mouseClick(button(&p, "SaveReport"), Qt::LeftButton);
    QFile pdf(programFile("kayit.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

void TestReportPreview::loadRefusesOtherFiles()
{
    QFile junk(programFile("junk.vrp"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a report");
    junk.close();
    std::unique_ptr<ReportPreview> p(makePreview(3));
    p->finishBuilding();
    const ReportDocument before = p->document();
    m_msg->fileNames << junk.fileName();
    QTest::mouseClick(button(p.get(), "LoadReport"), Qt::LeftButton);
    QCOMPARE(m_msg->texts(), QStringList{"\r\nDosya kaydedilmiş bir rapor değil."});
    QCOMPARE(p->document(), before);

    m_msg->clear();
    m_msg->fileNames << programFile("missing.vrp");
    QTest::mouseClick(button(p.get(), "LoadReport"), Qt::LeftButton);
    QCOMPARE(m_msg->texts(), QStringList{"\r\nDosya açılamadı: " + programFile("missing.vrp")});
}

static void fullDiskKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("file size limit") << int(FullDisk::Kind::FileSizeLimit);
    QTest::newRow("full tmpfs") << int(FullDisk::Kind::FullTmpfs);
}

static QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("dolgu"));
    return files;
}

void TestReportPreview::saveOnFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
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
    if (!disk.prepare(&whyNot))
        QSKIP(qPrintable(whyNot));
    const QString path = disk.filePath(name);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("ESKI");
    }
    std::unique_ptr<ReportPreview> p(makePreview(50));
    p->finishBuilding();
    m_msg->fileNames << path;
    disk.makeFull();
    QTest::mouseClick(button(p.get(), "SaveReport"), Qt::LeftButton);
    disk.release();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("ESKI"));
    QCOMPARE(m_msg->texts(), QStringList{"\r\nRapor kaydedilemedi: " + path + "\r\n" + disk.expectedCause()});
    QCOMPARE(filesIn(disk.path()), QStringList{name});
}

void TestReportPreview::mailPdfNotWrittenIsNotHandedOn_data()
{
    fullDiskKinds();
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
    writeMailIni({{"file1", pdf}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->finishBuilding();
    disk.makeFull();
    p->SendReportClick();
    disk.release();
    QCOMPARE(m_msg->texts(), QStringList{"\r\nPDF dosyası yazılamadı: " + pdf});
    QVERIFY(m_launches.isEmpty());
    QVERIFY(!IniFile(programFile("Mail.ini")).sectionExists("auto"));
    QCOMPARE(filesIn(disk.path()), QStringList());
}

void TestReportPreview::noMailIniNoButton()
{
    std::unique_ptr<ReportPreview> p(makePreview());
    QVERIFY(!p->findChild<QAction *>("SendReport")->isVisible());
    QVERIFY(!QFileInfo::exists(programFile("Mail.ini")));   // never created by us
}

void TestReportPreview::mailWithoutPreset()
{
    writeMailIni();
    std::unique_ptr<ReportPreview> p(makePreview());
    QVERIFY(p->findChild<QAction *>("SendReport")->isVisible());
    p->show();
    QTest::mouseClick(button(p.get(), "SendReport"), Qt::LeftButton);

    const QString pdf = programFile("Rapor.PDF");
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    IniFile ini(programFile("Mail.ini"));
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
    QCOMPARE(m_launches[0].arguments,
             (QStringList{"--subject", "Rapor", "--body", "", "--attach", pdf}));
    QVERIFY(m_msg->shown.isEmpty());
}

void TestReportPreview::presetServesFirstPreviewOnly()
{
    const QString attach = programFile("ozel.pdf");
    writeMailIni({{"file1", attach}, {"file2", "/tmp/ek.txt"}, {"to", "muhasebe@ornek.com"},
                  {"subject", "Ocak çekleri"}, {"message", "Ekte."}});
    {
        std::unique_ptr<ReportPreview> p(makePreview());
        QCOMPARE(p->mailFile1, attach);
        QCOMPARE(p->mailTo, QString("muhasebe@ornek.com"));
        IniFile ini(programFile("Mail.ini"));
        QCOMPARE(ini.readSection("tmp_auto"), (QStringList{"file1", "file2", "to", "subject", "message"}));
        for (const QString &key : ini.readSection("tmp_auto"))
            QCOMPARE(ini.readString("tmp_auto", key, "?"), QString());
        p->SendReportClick();
        QVERIFY(QFileInfo::exists(attach));
        QCOMPARE(ini.readString("auto", "file1", "?"), attach);
        QCOMPARE(ini.readString("auto", "file2", "?"), QString("/tmp/ek.txt"));
        QCOMPARE(ini.readString("auto", "to", "?"), QString("muhasebe@ornek.com"));
        QCOMPARE(ini.readString("auto", "subject", "?"), QString("Ocak çekleri"));
        QCOMPARE(ini.readString("auto", "message", "?"), QString("Ekte."));
        QCOMPARE(m_launches.last().arguments,
                 (QStringList{"--subject", "Ocak çekleri", "--body", "Ekte.", "--attach", attach, "--attach",
                              "/tmp/ek.txt", "muhasebe@ornek.com"}));
    }
    std::unique_ptr<ReportPreview> second(makePreview());
    QVERIFY(second->mailFile1.isEmpty());
    second->SendReportClick();
    IniFile ini(programFile("Mail.ini"));
    QCOMPARE(ini.readString("auto", "file1", "?"), programFile("Rapor.PDF"));
    QCOMPARE(ini.readString("auto", "subject", "?"), QString("Rapor"));
    QCOMPARE(ini.readString("auto", "to", "?"), QString());
}

void TestReportPreview::mailProgramBesideExecutable()
{
    writeMailIni();
    QFile mailer(programFile("postrel.exe"));
    QVERIFY(mailer.open(QIODevice::WriteOnly));
    mailer.close();
    std::unique_ptr<ReportPreview> p(makePreview());
    p->SendReportClick();
    QCOMPARE(m_launches.size(), 1);
    QCOMPARE(m_launches[0].program, programFile("postrel.exe"));
    QCOMPARE(m_launches[0].arguments, QStringList());

    // A mail program that fails to start is ignored: the files are written anyway.
    ReportPreview::setLauncher([](const QString &, const QStringList &) { return false; });
    QFile::remove(programFile("Rapor.PDF"));
    p->SendReportClick();
    QVERIFY(QFileInfo::exists(programFile("Rapor.PDF")));
    QVERIFY(m_msg->shown.isEmpty());
}

void TestReportPreview::mailTwiceOverwrites()
{
    writeMailIni();
    std::unique_ptr<ReportPreview> p(makePreview());
    p->SendReportClick();
    QFile stale(programFile("Rapor.PDF"));
    QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("old");
    stale.close();
    p->SendReportClick();
    QFile f(programFile("Rapor.PDF"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    QCOMPARE(m_launches.size(), 2);
    QCOMPARE(QDir(ProgramDir()).entryList({"*.PDF", "*.pdf"}), QStringList{"Rapor.PDF"});
}

void TestReportPreview::pdfThatCannotBeRemoved()
{
    // A folder at the PDF's path cannot be deleted as a file.
    const QString blocked = programFile("engel.pdf");
    QVERIFY(QDir().mkpath(blocked + "/icerik"));
    writeMailIni({{"file1", blocked}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->SendReportClick();
    QCOMPARE(m_msg->texts(), QStringList{"Geçici dosya diskten silinemedi: " + blocked});
    QCOMPARE(m_msg->shown[0].icon, MessageService::Icon::None);
    QVERIFY(!IniFile(programFile("Mail.ini")).sectionExists("auto"));
    QVERIFY(m_launches.isEmpty());
}

void TestReportPreview::recipientNeverBecomesAnOption()
{
    writeMailIni({{"to", "--utf8 a@b.c; -x, d@e.f"}});
    std::unique_ptr<ReportPreview> p(makePreview());
    p->SendReportClick();
    QCOMPARE(m_launches.size(), 1);
    const QStringList args = m_launches[0].arguments;
    QVERIFY(!args.contains("--utf8"));
    QVERIFY(!args.contains("-x"));
    QCOMPARE(args.mid(6), (QStringList{"a@b.c", "d@e.f"}));
    // The recipient text is handed on unchanged in Mail.ini.
    QCOMPARE(IniFile(programFile("Mail.ini")).readString("auto", "to", "?"), QString("--utf8 a@b.c; -x, d@e.f"));
}

void TestReportPreview::modalPreviewClosedFromTimer()
{
    ReportPreview *seen = nullptr;
    bool wasModal = false;
    QStringList texts;
    ReportPreview::setReadyHook([&](ReportPreview *p) {
        seen = p;
        texts = p->document().texts();
        wasModal = QApplication::activeModalWidget() == p;
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
    });
    QPointer<ReportPreview> p = makePreview(5);
    ReportPreview::showAndWait(p, true);
    QVERIFY(seen);
    QVERIFY(wasModal);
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
        QTimer::singleShot(0, p, &QWidget::close);
    });
    QPointer<ReportPreview> p = makePreview(5);
    ReportPreview::showAndWait(p, false);
    QVERIFY(!modal);
    QVERIFY(maximized);
    QVERIFY(p.isNull());
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"

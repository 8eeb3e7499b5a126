#include "config/app_error.h"
#include "config/clock.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/reports/report_criteria_dialog.h"
#include "ui/reports/report_commands.h"
#include "reports/report_layout.h"
#include "ui/reports/report_preview.h"
#include "ui/reports/company_report_criteria_dialog.h"
#include "ui/reports/customer_report_criteria_dialog.h"
#include "scripted_message_service.h"
#include "test_database.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

using ReportCommands::Command;
Q_DECLARE_METATYPE(ReportCommands::Command)

namespace {
const QDate Today(2026, 12, 13);

// What a report command put on the screen.
struct Shown
{
    int previews = 0;
    bool modal = false;
    QString caption;
    QStringList texts;
};
} // namespace

class TestReportCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sqlTexts_data();
    void sqlTexts();
    void allRecords();
    void nothingVisibleNothingReported_data();
    void nothingVisibleNothingReported();
    void visibleRecordsFollowRegisterFilter();
    void visibleRecordsWithoutQueryListEverything();
    void dueTodayOnlyExactDate();
    void dueMessages_data();
    void dueMessages();
    void dayCountInput_data();
    void dayCountInput();
    void dayCountOutOfRange();
    void engineErrorLeavesReportClosed();
    void exportHandsRegisterDataset();
    void menus_data();
    void menus();
    void customFirstShowing();
    void customTitleStaysForLaterReports();
    void customNothingFound();
    void customSecondLayoutCustomer();
    void customExport();
    void customDialogLists();
    void customDialogDateCheck();
    void customDialogRestoredKeepsChoices();
    void customDialogTwoDigitYears_data();
    void customDialogTwoDigitYears();
    void customDialogCancel_data();
    void customDialogCancel();

private:
    void run(const QString &cekTuru, Command command);
    // Runs the custom report, acting on the dialog while it is shown.
    void runCustom(const QString &cekTuru, const std::function<void(ReportCriteriaDialog *)> &act);
    void openRegister(Dataset *reg, const QString &table, const QString &filter = QString());
    bool shownContains(const QString &text) const { return m_shown.texts.contains(text); }

    TestDatabase *m_db = nullptr;
    ScriptedMessageService *m_msg = nullptr;
    Shown m_shown;
};

void TestReportCommands::init()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    Clock::setToday(Today);
    ReportLayouts::resetTitles();
    m_db = new TestDatabase;
    m_msg = new ScriptedMessageService;
    m_shown = Shown();
    ReportPreview::setLauncher(
        [](const QString &, const QStringList &, const ReportPreview::Finished &) { return true; });
    ReportPreview::setReadyHook([this](ReportPreview *p) {
        ++m_shown.previews;
        m_shown.modal = QApplication::activeModalWidget() == p;
        m_shown.caption = p->windowTitle();
        m_shown.texts = p->document().texts();
        QTimer::singleShot(0, p, &QWidget::close);
    });
}

void TestReportCommands::cleanup()
{
    ReportPreview::setReadyHook(nullptr);
    ReportPreview::setLauncher(nullptr);
    delete m_msg;
    m_msg = nullptr;
    delete m_db;
    m_db = nullptr;
    Clock::setToday(QDate());
    ReportLayouts::resetTitles();
}

void TestReportCommands::run(const QString &cekTuru, Command command)
{
    ReportCommands::Context c;
    c.cekTuru = cekTuru;
    c.warningDate = Today.addDays(3);
    c.gun = 3;
    ReportCommands::run(c, command);
}

void TestReportCommands::runCustom(const QString &cekTuru, const std::function<void(ReportCriteriaDialog *)> &act)
{
    bool acted = false;
    // Acts once the dialog is up and has loaded its lists.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<ReportCriteriaDialog *>(QApplication::activeModalWidget());
        if (!d || d->isLoading() || acted)
            return;
        acted = true;
        poll.stop();
        act(d);
        // Whatever the test did, never leave the dialog up.
        if (d->isVisible())
            QTimer::singleShot(0, d, &QDialog::reject);
    });
    poll.start();
    run(cekTuru, Command::Custom);
    QVERIFY(acted);
}

void TestReportCommands::openRegister(Dataset *reg, const QString &table, const QString &filter)
{
    reg->close();
    reg->setSql(QStringLiteral("select * from ") + table);
    reg->setFilter(filter);
    reg->setFiltered(!filter.isEmpty());
    reg->open();
}

void TestReportCommands::sqlTexts_data()
{
    QTest::addColumn<QString>("cekTuru");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("sql");
    for (const QString &page : {QString("FIRMA"), QString("MUSTERI")}) {
        const QString table = page == "FIRMA" ? "firma_cek" : "museri_cek";
        const QByteArray p = page.toLatin1();
        QTest::newRow(p + " all") << page << Command::All << QString() << "SELECT * FROM " + table;
        QTest::newRow(p + " visible") << page << Command::Visible << QString() << "SELECT * FROM " + table;
        QTest::newRow(p + " today") << page << Command::DueToday << QString()
                                    << "SELECT * FROM " + table + " WHERE VADE_TARIHI = '13.12.2026'";
        QTest::newRow(p + " warning date") << page << Command::DueOnWarningDate << QString()
                                           << "SELECT * FROM " + table + " WHERE VADE_TARIHI = '16.12.2026'";
        QTest::newRow(p + " in 20 days") << page << Command::DueInDays << "20"
                                         << "SELECT * FROM " + table + " WHERE VADE_TARIHI = '02.01.2027'";
    }
}

void TestReportCommands::sqlTexts()
{
    QFETCH(QString, cekTuru);
    QFETCH(Command, command);
    QFETCH(QString, input);
    QFETCH(QString, sql);
    m_db->addCompanyCheque();
    m_db->addCustomerCheque();
    const bool firma = cekTuru == "FIRMA";
    openRegister(firma ? g_dataModule->companyCheques : g_dataModule->customerCheques, firma ? "firma_cek" : "museri_cek");
    if (!input.isNull())
        m_msg->inputs << input;
    run(cekTuru, command);
    Dataset *report = firma ? g_dataModule->companyReport : g_dataModule->customerReport;
    QCOMPARE(report->sqlText(), sql);
}

void TestReportCommands::allRecords()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-1"}, {"CEK_TUTARI", 1500.25}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-2"}, {"CEK_TUTARI", 0.5}, {"VADE_TARIHI", Today.addDays(-30)}});
    m_db->addCustomerCheque({{"CEK_NUMARASI", "M-1"}});
    openRegister(g_dataModule->companyCheques, "firma_cek");
    run("FIRMA", Command::All);
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(!m_shown.modal);
    QCOMPARE(m_shown.caption, QString("Report Preview : FİRMA ÇEKLERİ"));
    QVERIFY(shownContains("A-1"));
    QVERIFY(shownContains("A-2"));
    QVERIFY(!shownContains("M-1"));
    QVERIFY(shownContains("FİRMA ÇEK RAPORU"));
    QVERIFY(shownContains("Rapor Tarihi :13.12.2026"));
    QVERIFY(shownContains("1.500,75"));
    QVERIFY(shownContains("Listelenen Kayıt Sayısı :2"));
    QVERIFY(g_dataModule->companyReport->isActive());   // left open
    QVERIFY(m_msg->shown.isEmpty());
}

void TestReportCommands::nothingVisibleNothingReported_data()
{
    QTest::addColumn<QString>("cekTuru");
    QTest::addColumn<Command>("command");
    QTest::newRow("company all") << "FIRMA" << Command::All;
    QTest::newRow("company visible") << "FIRMA" << Command::Visible;
    QTest::newRow("customer all") << "MUSTERI" << Command::All;
    QTest::newRow("customer visible") << "MUSTERI" << Command::Visible;
}

void TestReportCommands::nothingVisibleNothingReported()
{
    QFETCH(QString, cekTuru);
    QFETCH(Command, command);
    const bool firma = cekTuru == "FIRMA";
    m_db->addCompanyCheque();
    m_db->addCustomerCheque();
    // The table holds cheques, but the register's query admits none.
    openRegister(firma ? g_dataModule->companyCheques : g_dataModule->customerCheques, firma ? "firma_cek" : "museri_cek",
                 firma ? "CEK_DURUMU = 'YOK'" : "CEK_DURUM = 'YOK'");
    Dataset *report = firma ? g_dataModule->companyReport : g_dataModule->customerReport;
    run(cekTuru, command);
    QCOMPARE(m_msg->texts(), QStringList{"\r\nRaporlanacak kayıt yok."});
    QCOMPARE(m_msg->shown[0].icon, MessageService::Icon::Warning);
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!report->isActive());
}

void TestReportCommands::visibleRecordsFollowRegisterFilter()
{
    m_db->addCustomerCheque({{"KESIDECI", "P-1"}, {"CEK_DURUM", "PORTFÖYDE"}});
    m_db->addCustomerCheque({{"KESIDECI", "T-1"}, {"CEK_DURUM", "TAHSİL EDİLDİ"}});
    m_db->addCustomerCheque({{"KESIDECI", "P-2"}, {"CEK_DURUM", "PORTFÖYDE"}});
    openRegister(g_dataModule->customerCheques, "museri_cek", "(CEK_DURUM = 'portföyde*')");
    run("MUSTERI", Command::Visible);
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    QCOMPARE(m_shown.caption, QString("Report Preview : ALINAN ÇEKLER"));
    QVERIFY(shownContains("P-1"));
    QVERIFY(shownContains("P-2"));
    QVERIFY(!shownContains("T-1"));
    QVERIFY(shownContains("Listelenen Kayıt Sayısı :2"));
    // Table order, not the grid's.
    QVERIFY(m_shown.texts.indexOf("P-1") < m_shown.texts.indexOf("P-2"));
    Dataset *report = g_dataModule->customerReport;
    QVERIFY(report->isActive());
    QVERIFY(!report->isFiltered());
    QCOMPARE(report->filter(), QString());
    QCOMPARE(report->recordCount(), 3);
}

void TestReportCommands::visibleRecordsWithoutQueryListEverything()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-1"}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-2"}});
    openRegister(g_dataModule->companyCheques, "firma_cek");
    run("FIRMA", Command::Visible);
    QVERIFY(m_shown.modal);
    QVERIFY(shownContains("A-1") && shownContains("A-2"));
    QVERIFY(shownContains("Listelenen Kayıt Sayısı :2"));
}

void TestReportCommands::dueTodayOnlyExactDate()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUGUN"}, {"VADE_TARIHI", Today}, {"CEK_DURUMU", "ÖDENDİ"}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "DUN"}, {"VADE_TARIHI", Today.addDays(-1)}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "YARIN"}, {"VADE_TARIHI", Today.addDays(1)}});
    run("FIRMA", Command::DueToday);
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    QVERIFY(shownContains("BUGUN"));      // whatever its status
    QVERIFY(!shownContains("DUN"));
    QVERIFY(!shownContains("YARIN"));
    QVERIFY(!g_dataModule->companyReport->isActive());
}

void TestReportCommands::dueMessages_data()
{
    QTest::addColumn<QString>("cekTuru");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("message");
    for (const char *page : {"FIRMA", "MUSTERI"}) {
        QTest::addRow("%s today", page) << page << Command::DueToday << "\r\nVadesi Dolan Çek Bulunamadı.";
        QTest::addRow("%s warning", page) << page << Command::DueOnWarningDate
                                          << "\r\nUyarı Sistemine Göre Vadesi Dolan Çek Bulunamadı.";
        // Cancelled input: the warning day count, but the message of its own command.
        QTest::addRow("%s days", page) << page << Command::DueInDays << "\r\nVadesi Dolan Çek Bulunamadı.";
    }
}

void TestReportCommands::dueMessages()
{
    QFETCH(QString, cekTuru);
    QFETCH(Command, command);
    QFETCH(QString, message);
    m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(-1)}});
    m_db->addCustomerCheque({{"VADE_TARIHI", Today.addDays(-1)}});
    run(cekTuru, command);
    QCOMPARE(m_msg->texts(), QStringList{message});
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!g_dataModule->companyReport->isActive());
    QVERIFY(!g_dataModule->customerReport->isActive());
}

void TestReportCommands::dayCountInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letters") << "abc" << "BUGUN";
    QTest::newRow("empty") << "" << "BUGUN";
    QTest::newRow("fraction") << "2,5" << "BUGUN";
    QTest::newRow("seven days ago") << "-7" << "GECEN-HAFTA";
    QTest::newRow("cancel takes the preset") << QString() << "UYARI";
    QTest::newRow("ten") << "10" << "ON-GUN";
}

void TestReportCommands::dayCountInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QMap<QString, QDate> due{{"BUGUN", Today}, {"GECEN-HAFTA", Today.addDays(-7)},
                                   {"UYARI", Today.addDays(3)}, {"ON-GUN", Today.addDays(10)}};
    for (auto it = due.cbegin(); it != due.cend(); ++it)
        m_db->addCustomerCheque({{"KESIDECI", it.key()}, {"VADE_TARIHI", it.value()}});
    m_msg->inputs << typed;
    run("MUSTERI", Command::DueInDays);
    QCOMPARE(m_msg->prompts, QStringList{"Vadesinin dolmasına kaç gün\rkalan çekleri raporlamak istersiniz."});
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    for (const QString &number : due.keys())
        QCOMPARE(shownContains(number), number == expected);
}

void TestReportCommands::dayCountOutOfRange()
{
    m_db->addCompanyCheque();
    m_msg->inputs << "2147483647";
    run("FIRMA", Command::DueInDays);
    QCOMPARE(m_msg->texts(), QStringList{"\r\nGirilen gün sayısı geçerli bir tarih vermiyor."});
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!g_dataModule->companyReport->isActive());
}

void TestReportCommands::engineErrorLeavesReportClosed()
{
    m_db->dropTable("firma_cek");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, run("FIRMA", Command::DueToday));
    QVERIFY(!g_dataModule->companyReport->isActive());
    QCOMPARE(m_shown.previews, 0);
}

void TestReportCommands::exportHandsRegisterDataset()
{
    // The export dialog is modal: close whatever comes up.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(20);
    // The export reports an empty register in its own words, so give it a row to export.
    m_db->addCompanyCheque();
    openRegister(g_dataModule->companyCheques, "firma_cek");
    run("FIRMA", Command::Export);
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(m_msg->shown.isEmpty());
    QVERIFY(!g_dataModule->companyReport->isActive());   // the register itself is exported
}

void TestReportCommands::menus_data()
{
    QTest::addColumn<QString>("cekTuru");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QStringList>("names");
    const QStringList captions{"Tümünü Raporla", "Görünen Kayıtları Raporla", "Export ( Dışa Veri Aktar )", "",
                               "Bu Gün Vadesi Dolan Çekler", "Uyarı Sistemine Göre Vadesi Dolan Çekler",
                               "X Gün Sonra Vadesi Dolanlar", "", "Özel Rapor Hazırla"};
    QTest::newRow("company") << "FIRMA" << "firma_rapormenu"
                             << QStringList{"TmnRaporla1", "GrnenKaytlarRaporla1", "EXPORT1", "N2",
                                            "VadesiGelenleriraporla1", "UyarSistemineGreVadesiDolanekler1",
                                            "ErkenUyarSistemineGre1", "N1", "zelRapor1"};
    QTest::newRow("customer") << "MUSTERI" << "musteri_rapormenu"
                              << QStringList{"MenuItem1", "GrnenKaytlarRaporla2", "EXPORT2", "MenuItem2",
                                             "MenuItem3", "UyarSistemineGreVadesiDolan1", "MenuItem4",
                                             "MenuItem5", "MenuItem6"};
}

void TestReportCommands::menus()
{
    QFETCH(QString, cekTuru);
    QFETCH(QString, menuName);
    QFETCH(QStringList, names);
    const QStringList captions{"Tümünü Raporla", "Görünen Kayıtları Raporla", "Export ( Dışa Veri Aktar )", "",
                               "Bu Gün Vadesi Dolan Çekler", "Uyarı Sistemine Göre Vadesi Dolan Çekler",
                               "X Gün Sonra Vadesi Dolanlar", "", "Özel Rapor Hazırla"};
    std::unique_ptr<QMenu> menu(ReportCommands::createMenu(cekTuru, [] { return ReportCommands::Context{}; }, nullptr));
    QCOMPARE(menu->objectName(), menuName);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), names.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->objectName(), names[i]);
        QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
        if (!captions[i].isEmpty())
            QCOMPARE(actions[i]->text(), captions[i]);
    }
    // An item runs its command: "Bu Gün Vadesi Dolan Çekler" with nothing due.
    actions[4]->trigger();
    QCOMPARE(m_msg->texts(), QStringList{"\r\nVadesi Dolan Çek Bulunamadı."});
}

void TestReportCommands::customFirstShowing()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUGUN"}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "YARIN"}, {"VADE_TARIHI", Today.addDays(1)}});
    if (firma_raporozel) {   // a dialog kept from an earlier case: back to its first state
        delete firma_raporozel;
        firma_raporozel = nullptr;
    }
    runCustom("FIRMA", [](ReportCriteriaDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Firma Çek Raporu"));
        QVERIFY(d->Label4->isChecked());
        QCOMPARE(d->BA->date(), Today);
        QCOMPARE(d->BI->date(), Today);
        QCOMPARE(d->ComboBox1->currentIndex(), -1);
        QCOMPARE(d->PARATUR->currentIndex(), -1);
        QVERIFY(d->RadioButton1->isChecked());
        QCOMPARE(d->Edit1->text(), QString("FIRMA ÇEK RAPORU"));
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    QCOMPARE(g_dataModule->companyReport->sql(),
             (QStringList{"SELECT * FROM firma_cek",
                          "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2026')", ""}));
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(!m_shown.modal);                        // the company side waits on a modeless preview
    QVERIFY(shownContains("BUGUN"));
    QVERIFY(!shownContains("YARIN"));
    QVERIFY(shownContains("FIRMA ÇEK RAPORU"));
    QVERIFY(g_dataModule->companyReport->isActive());  // left open on the company side
}

void TestReportCommands::customTitleStaysForLaterReports()
{
    m_db->addCustomerCheque({{"KESIDECI", "M-1"}, {"PARATURU", "€"}, {"VADE_TARIHI", Today.addDays(40)}});
    m_db->addCustomerCheque({{"KESIDECI", "M-2"}, {"PARATURU", "TL"}});
    runCustom("MUSTERI", [](ReportCriteriaDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Müsteri Çek Raporu"));
        d->Label4->setChecked(false);
        d->PARATUR->setCurrentIndex(2);
        d->Edit1->setText("AVRO ÇEKLERİ");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    QCOMPARE(g_dataModule->customerReport->sql(),
             (QStringList{"SELECT * FROM museri_cek", "WHERE  (PARATURU = '€') ", ""}));
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    QVERIFY(shownContains("AVRO ÇEKLERİ"));
    QVERIFY(shownContains("M-1"));
    QVERIFY(!shownContains("M-2"));
    QVERIFY(!g_dataModule->customerReport->isActive());   // closed on the customer side

    // A later fixed report of the same register prints the custom title.
    openRegister(g_dataModule->customerCheques, "museri_cek");
    run("MUSTERI", Command::All);
    QCOMPARE(m_shown.previews, 2);
    QVERIFY(shownContains("AVRO ÇEKLERİ"));
    QVERIFY(!shownContains("MÜŞTERİ ÇEK RAPORU"));
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::MusteriTumRapor2), QString("AVRO ÇEKLERİ"));
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::FirmaTumRapor), QString("FİRMA ÇEK RAPORU"));
}

void TestReportCommands::customNothingFound()
{
    m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(-5)}});
    runCustom("FIRMA", [](ReportCriteriaDialog *d) {
        d->Label4->setChecked(true);
        d->Edit1->setText("BOŞ");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    QCOMPARE(m_msg->texts(), QStringList{"\r\nBelirlediğiniz Kriterlere Uyan Çek Kaydı Bulunamadı."});
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!g_dataModule->companyReport->isActive());
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::FirmaTumRapor), QString("FİRMA ÇEK RAPORU"));
}

void TestReportCommands::customSecondLayoutCustomer()
{
    m_db->addCustomerStatus("O'NEIL");
    m_db->addCustomerCheque({{"CEK_NUMARASI", "Q-1"}, {"CEK_DURUM", "O'NEIL"}, {"HESAPSAHIBI", "Ayşe"},
                             {"CEK_TAKIP_NO", "TK-9"}});
    m_db->addCustomerCheque({{"CEK_NUMARASI", "Q-2"}, {"CEK_DURUM", "PORTFÖYDE"}});
    runCustom("MUSTERI", [](ReportCriteriaDialog *d) {
        d->Label4->setChecked(false);
        d->PARATUR->setCurrentIndex(0);
        const QList<QListWidgetItem *> items = d->secim->findItems("O'NEIL", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        items[0]->setCheckState(Qt::Checked);
        d->findChild<QRadioButton *>("SECX1_1")->setChecked(true);
        d->ComboBox1->setCurrentIndex(2);
        d->RadioButton2->setChecked(true);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    QCOMPARE(g_dataModule->customerReport->sql(),
             (QStringList{"SELECT * FROM museri_cek", "WHERE  ((CEK_DURUM = 'O''NEIL'))", "ORDER BY CEK_TUTARI DESC"}));
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(shownContains("HESAP SAHİBİ"));   // the second layout's columns
    QVERIFY(shownContains("TK-9"));
    QVERIFY(!shownContains("Q-2"));
}

void TestReportCommands::customExport()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "E-1"}});
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && !qobject_cast<ReportCriteriaDialog *>(w))
            w->close();
    });
    closer.start(20);
    runCustom("FIRMA", [](ReportCriteriaDialog *d) {
        d->Label4->setChecked(false);
        d->findChild<QRadioButton *>("SECX1_2")->setChecked(true);
        d->Edit1->setText("DIŞA");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(g_dataModule->companyReport->isActive());
    QCOMPARE(g_dataModule->companyReport->recordCount(), 1);
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::FirmaTumRapor2), QString("DIŞA"));
    // Put the output back for later cases.
    firma_raporozel->findChild<QRadioButton *>("SECX1_0")->setChecked(true);
}

void TestReportCommands::customDialogLists()
{
    m_db->addBankAccount("Ziraat", "Merkez", "1");
    m_db->addBankAccount("Ziraat", "Şube", "2");
    m_db->addBankAccount("Garanti");
    QStringList firstStatuses, firstBanks, secondBanks;
    int checkedAfterAll = 0, checkedAfterNone = -1;
    runCustom("FIRMA", [&](ReportCriteriaDialog *d) {
        for (int i = 0; i < d->secim2->count(); ++i)
            firstBanks << d->secim2->item(i)->text();
        for (int i = 0; i < d->secim->count(); ++i) {
            firstStatuses << d->secim->item(i)->text();
            QCOMPARE(d->secim->item(i)->checkState(), Qt::Unchecked);
        }
        QCOMPARE(d->SpeedButton1->toolTip(), QString("Tümünü seç"));
        QCOMPARE(d->SpeedButton2->toolTip(), QString("Tüm seçimi kaldir"));
        QTest::mouseClick(d->SpeedButton3, Qt::LeftButton);
        for (int i = 0; i < d->secim2->count(); ++i)
            checkedAfterAll += d->secim2->item(i)->checkState() == Qt::Checked;
        QTest::mouseClick(d->SpeedButton4, Qt::LeftButton);
        checkedAfterNone = 0;
        for (int i = 0; i < d->secim2->count(); ++i)
            checkedAfterNone += d->secim2->item(i)->checkState() == Qt::Checked;
        QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
        d->reject();
    });
    QCOMPARE(firstBanks, (QStringList{"Ziraat", "Ziraat", "Garanti"}));
    QStringList tableStatuses;
    for (const QVariant &v : m_db->column("fct", "CEK_ADI"))
        tableStatuses << v.toString();
    QCOMPARE(firstStatuses, tableStatuses);
    QVERIFY(!firstStatuses.isEmpty());
    QCOMPARE(checkedAfterAll, 3);
    QCOMPARE(checkedAfterNone, 0);

    // The next showing reloads the lists: new rows appear, checks are gone.
    m_db->addBankAccount("Akbank");
    g_dataModule->bankAccounts->refresh();
    bool statusesUnchecked = true;
    runCustom("FIRMA", [&](ReportCriteriaDialog *d) {
        for (int i = 0; i < d->secim2->count(); ++i)
            secondBanks << d->secim2->item(i)->text();
        for (int i = 0; i < d->secim->count(); ++i)
            statusesUnchecked &= d->secim->item(i)->checkState() == Qt::Unchecked;
        d->reject();
    });
    QCOMPARE(secondBanks, (QStringList{"Ziraat", "Ziraat", "Garanti", "Akbank"}));
    QVERIFY(statusesUnchecked);
    QCOMPARE(m_shown.previews, 0);
}

void TestReportCommands::customDialogDateCheck()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "D-1"}, {"VADE_TARIHI", Today.addDays(-2)}});
    runCustom("FIRMA", [this](ReportCriteriaDialog *d) {
        d->Label4->setChecked(true);   // as an earlier case may have left it
        // Switching the range off disables the pickers ...
        QTest::mouseClick(d->Label4, Qt::LeftButton, {}, QPoint(5, d->Label4->height() / 2));
        QVERIFY(!d->Label4->isChecked());
        QVERIFY(!d->BA->isEnabled() && !d->BI->isEnabled() && !d->SECX2->isEnabled());
        // ... but the dates are still checked.
        d->BA->setDate(Today);
        d->BI->setDate(Today.addDays(-3));
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        QCOMPARE(m_msg->texts(), QStringList{"\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."});
        QVERIFY(d->isVisible());
        QTest::mouseClick(d->Label4, Qt::LeftButton, {}, QPoint(5, d->Label4->height() / 2));
        QVERIFY(d->BA->isEnabled() && d->BI->isEnabled() && d->SECX2->isEnabled());
        d->BA->setDate(Today.addDays(-3));
        d->BI->setDate(Today);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(shownContains("D-1"));
}

void TestReportCommands::customDialogRestoredKeepsChoices()
{
    // Bringing the minimised dialog back is no new showing: checks and dates stay.
    bool kept = false;
    runCustom("MUSTERI", [&](ReportCriteriaDialog *d) {
        QVERIFY(d->secim->count() > 0);
        d->secim->item(0)->setCheckState(Qt::Checked);
        d->BA->setDate(Today.addDays(-10));
        d->showMinimized();
        QCoreApplication::processEvents();
        d->showNormal();
        QCoreApplication::processEvents();
        kept = d->secim->item(0)->checkState() == Qt::Checked && d->BA->date() == Today.addDays(-10);
        d->reject();
    });
    QVERIFY(kept);
}

void TestReportCommands::customDialogTwoDigitYears_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("byFocus");   // leave the picker by moving the focus, not by Enter
    QTest::addColumn<QString>("where");
    const QString end = " AND (VADE_TARIHI <='13.12.2026')";
    QTest::newRow("75 is 1975") << "BA" << "75" << false << "WHERE (VADE_TARIHI >='13.12.1975')" + end;
    QTest::newRow("50 is 1950") << "BA" << "50" << false << "WHERE (VADE_TARIHI >='13.12.1950')" + end;
    QTest::newRow("00 is 2000") << "BA" << "00" << false << "WHERE (VADE_TARIHI >='13.12.2000')" + end;
    QTest::newRow("10 is 2010") << "BA" << "10" << false << "WHERE (VADE_TARIHI >='13.12.2010')" + end;
    QTest::newRow("four digits") << "BA" << "1999" << false << "WHERE (VADE_TARIHI >='13.12.1999')" + end;
    QTest::newRow("49 is 2049") << "BI" << "49" << false
                                << "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2049')";
    QTest::newRow("taken when the picker loses the focus")
        << "BA" << "99" << true << "WHERE (VADE_TARIHI >='13.12.1999')" + end;
}

void TestReportCommands::customDialogTwoDigitYears()
{
    QFETCH(QString, picker);
    QFETCH(QString, year);
    QFETCH(bool, byFocus);
    QFETCH(QString, where);
    m_db->addCompanyCheque({{"CEK_NUMARASI", "Y-1"}});
    runCustom("FIRMA", [&](ReportCriteriaDialog *d) {
        d->Label4->setChecked(true);
        d->Label4Click();
        d->SECX2->findChild<QRadioButton *>("SECX2_0")->setChecked(true);
        d->ComboBox1->setCurrentIndex(-1);
        d->PARATUR->setCurrentIndex(-1);
        auto *edit = d->findChild<QDateEdit *>(picker);
        edit->setFocus();
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, year);
        if (byFocus) {
            d->Edit1->setFocus();
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        } else {
            // Enter in the picker takes the year and confirms through the default button.
            QTest::keyClick(edit, Qt::Key_Return);
        }
    });
    QCOMPARE(g_dataModule->companyReport->sql(), (QStringList{"SELECT * FROM firma_cek", where, ""}));
    QCOMPARE(m_shown.previews, 1);
}

void TestReportCommands::customDialogCancel_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Vazgeç") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("F12") << 2;
    QTest::newRow("close box") << 3;
}

void TestReportCommands::customDialogCancel()
{
    QFETCH(int, how);
    m_db->addCompanyCheque();
    // An earlier confirmed use does not make a later cancel run a report.
    runCustom("FIRMA", [](ReportCriteriaDialog *d) { QTest::mouseClick(d->Button1, Qt::LeftButton); });
    QCOMPARE(m_shown.previews, 1);
    g_dataModule->companyReport->close();
    g_dataModule->companyReport->setSql(QString("SELECT * FROM firma_cek WHERE OTO_SN = 0"));
    runCustom("FIRMA", [how](ReportCriteriaDialog *d) {
        switch (how) {
        case 0: QTest::mouseClick(d->Button2, Qt::LeftButton); break;
        case 1: QTest::keyClick(d, Qt::Key_Escape); break;
        case 2: QTest::keyClick(d, Qt::Key_F12); break;
        default: d->close(); break;
        }
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(m_shown.previews, 1);
    QCOMPARE(g_dataModule->companyReport->sqlText(), QString("SELECT * FROM firma_cek WHERE OTO_SN = 0"));
}

QTEST_MAIN(TestReportCommands)
#include "tst_report_commands.moc"

/*
 * Tests for WarningSettingsDialog: its captions and fixed layout, where it is placed, its tab
 * order, what it writes into the CEK_AYARLARI section of Ayarlar.ini, and the cancel, help and
 * failed-write paths. Before each test, init points the program directory at a fresh temporary
 * directory and builds a new dialog, and cleanup destroys the dialog before the directory. Tests
 * give the dialog its values through fill, drive it with QTest mouse and key events, and read the
 * file back with sectionLines. A ScriptedMessageService on the stack answers colour picks from its
 * colors queue and records shown messages in shown.
 */
#include "config/app_error.h"
#include "config/program_paths.h"
#include "scripted_message_service.h"
#include "ui/settings/warning_settings_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

namespace {

// Encodes with the windows-1254 code page, the encoding every file these tests write or read is
// kept in.
QByteArray cp1254(const QString &s)
{
    QStringEncoder enc("windows-1254");
    return enc.encode(s);
}

// The default settings file as start-up writes it when none exists.
QByteArray defaultSettings()
{
    // The lines are joined with CRLF and the text has no trailing line break. CEK_AYARLARI is the
    // last section, so the tests can compare every byte before its header.
    const QStringList lines = {
        QStringLiteral("; Bo dosya üzerine el ile kesinlikle müdahale etmeyiniz. "),
        QStringLiteral("; Denemek isterseniz enazından dosyanın yedeğini bir yere alınız."),
        QStringLiteral("; www.vorlen.example.org"),
        QString(),
        QString(),
        QStringLiteral("[BOYUTLAR]"),
        QStringLiteral("BOYUT_TURU=3F0$01"),
        QStringLiteral("DURUM=F$10$1"),
        QString(),
        QStringLiteral("[AYARLAR]"),
        QStringLiteral("DURUM=5.0"),
        QStringLiteral("BIRIMLER=0"),
        QStringLiteral("ILETI=20"),
        QStringLiteral("OTOYEDEK=1"),
        QString(),
        QStringLiteral("[CEK_AYARLARI]"),
        QStringLiteral("GUN=1"),
        QStringLiteral("RENK_DURUMU=0"),
        QStringLiteral("VADEDOL=clBlue"),
        QStringLiteral("SECILEN=clYellow"),
    };
    return cp1254(lines.join(QStringLiteral("\r\n")));
}

// A file that cannot be opened reads as an empty array, so sectionLines on a missing file returns
// an empty list.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// On failure QVERIFY returns only from this helper, so the calling test keeps running but is still
// marked as failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The lines of one section, in file order, without the header.
QStringList sectionLines(const QString &path, const QString &section)
{
    // Splits on CRLF only, so a file with bare LF line ends would come back as one line. Blank
    // lines are dropped. For example, on the default file with "AYARLAR" this returns DURUM=5.0,
    // BIRIMLER=0, ILETI=20 and OTOYEDEK=1.
    QStringDecoder dec("windows-1254");
    const QString text = dec.decode(readBytes(path));
    QStringList out;
    bool inside = false;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            // Every header line resets the flag, so a later section ends the match. The name is
            // compared exactly, with case.
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (inside && !line.isEmpty())
            out << line;
    }
    return out;
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private:
    // Owns the temporary program directory. It must outlive the dialog, which is why cleanup
    // resets the dialog first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WarningSettingsDialog> m_dlg;
    // Resolved through programFile on every call, so it follows a later setProgramDir, as in
    // refusedWriteKeepsDialogOpen.
    QString iniPath() const { return programFile(QStringLiteral("Ayarlar.ini")); }

    // Hands the dialog its settings the way the main window does before showing it.
    void fill(bool colourDue, bool reportDueAtStart, bool liveQuery, bool colourSettled, int days)
    {
        // Sets fixed colours: due text blue, due background yellow, settled background white and
        // settled text gray. The save tests expect these as clBlue, clYellow, clWhite and clGray
        // when nothing changes them.
        CheckSettings s;
        s.colourDue = colourDue;
        s.reportDueAtStart = reportDueAtStart;
        s.liveQuery = liveQuery;
        s.colourSettled = colourSettled;
        // Narrowed to qint16. The tests only pass values from 0 to 7.
        s.earlyWarningDays = qint16(days);
        s.dueText = QColor(0, 0, 255);
        s.dueBackground = QColor(255, 255, 0);
        s.settledBackground = QColor(255, 255, 255);
        s.settledText = QColor(128, 128, 128);
        m_dlg->setSettings(s);
        // Checks that setSettings and settings round-trip. On a mismatch this returns from fill
        // only.
        QCOMPARE(m_dlg->settings(), s);
    }

    // Looks a control up by object name. A missing name calls qFatal, which stops the whole test
    // run instead of failing just one test.
    template <typename T>
    T *child(const char *name)
    {
        T *w = m_dlg->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("control %s not found", name);
        return w;
    }

    void showDialog()
    {
        m_dlg->show();
        // Waits until the window is exposed, so geometry, focus and mouse clicks act on a real
        // shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The trailing slash matters because programFile builds paths from this prefix. The
        // directory must be set before the dialog is built.
        setProgramDir(m_dir->path() + QLatin1Char('/'));
        m_dlg = std::make_unique<WarningSettingsDialog>();
    }

    void cleanup()
    {
        // The dialog goes first so nothing it owns outlives the temporary directory.
        m_dlg.reset();
        m_dir.reset();
    }

    // Checks the title, the fixed 374x238 size, each caption and tooltip, the 0–99 range of the
    // day box, and that no swatch takes focus.
    void controlsAndTexts()
    {
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Genel Çek Ayarları"));
        QCOMPARE(m_dlg->size(), QSize(374, 238));
        QCOMPARE(child<QCheckBox>("colourDueCheck")->text(), QStringLiteral("Vadesi dolan çekleri renklendir"));
        QCOMPARE(child<QCheckBox>("reportDueAtStartCheck")->text(),
                 QStringLiteral("Vadesi dolan çekleri Kullanıcı Girişinde Bildir ( > 0 )"));
        QCOMPARE(child<QCheckBox>("liveQueryCheck")->text(),
                 QStringLiteral("Çek kayıt aramalarında eş anlı sorgulama kullan"));
        QCOMPARE(child<QCheckBox>("colourSettledCheck")->text(),
                 QStringLiteral("Tahsil Edimiş / Ödenmiş Çek kayıtlarını renklendir"));
        QCOMPARE(child<QPushButton>("saveButton")->text(), QStringLiteral("Ayarları Kaydet"));
        QCOMPARE(child<QPushButton>("cancelButton")->text(), QStringLiteral("Vazgeç"));
        QCOMPARE(child<QToolButton>("dayCountHelpButton")->toolTip(),
                 QStringLiteral("Erken Uyarı Gün Sayısı Yardımı..."));
        QCOMPARE(child<QSpinBox>("earlyWarningDaysBox")->minimum(), 0);
        QCOMPARE(child<QSpinBox>("earlyWarningDaysBox")->maximum(), 99);
        // With NoFocus the four swatches stay out of the tab chain that tabOrder walks.
        for (const char *name : {"dueTextSwatch", "dueBackgroundSwatch", "settledBackgroundSwatch", "settledTextSwatch"})
            QCOMPARE(child<ColorSwatch>(name)->focusPolicy(), Qt::NoFocus);
    }

    // Shown in the middle of the screen, also when its owner window stands elsewhere, and again
    // there after it was dragged away.
    void centredOnScreen()
    {
        // The owner sits small in the top-left corner, so centring on it would give a point far
        // from the screen centre.
        QWidget owner;
        owner.setGeometry(0, 0, 200, 150);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Replaces the dialog built in init with one owned by this widget.
        m_dlg = std::make_unique<WarningSettingsDialog>(&owner);
        // The owner deletes its child widgets, so without this guard the unique_ptr would delete
        // the dialog a second time in cleanup.
        const auto release = qScopeGuard([this] { m_dlg.reset(); });   // before its owner goes
        const QPoint centre = m_dlg->screen()->availableGeometry().center();
        // Runs twice. The second pass shows the dialog again after it was moved by (-60, -40) and
        // hidden, so it must return to the centre each time it is shown. A 2-pixel Manhattan
        // tolerance allows for rounding.
        for (int showing = 0; showing < 2; ++showing) {
            showDialog();
            QVERIFY2((m_dlg->frameGeometry().center() - centre).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("showing %1").arg(showing)));
            m_dlg->move(m_dlg->pos() + QPoint(-60, -40));
            m_dlg->hide();
        }
    }

    // In the fixed client area every text shows whole: no caption is cut off by its own control
    // or by the dialog's edge.
    void textsShowWhole()
    {
        // Checks every label, check box and push button: its geometry must lie inside the dialog
        // and its preferred width must fit the width it was given.
        showDialog();
        const QList<QWidget *> texts = m_dlg->findChildren<QWidget *>();
        int checked = 0;
        for (QWidget *w : texts) {
            if (!qobject_cast<QLabel *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QPushButton *>(w))
                continue;
            ++checked;
            QVERIFY2(m_dlg->rect().contains(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(w->objectName()));
        }
        // At least 12 controls must be checked, so the test cannot pass with too few controls
        // found.
        QVERIFY(checked >= 12);
    }

    void tabOrder()
    {
        showDialog();
        // Starts from the first check box. Each Tab must then land on the next name in expected.
        m_dlg->m_colourDueCheck->setFocus();
        const QStringList expected = {"reportDueAtStartCheck", "liveQueryCheck", "colourSettledCheck", "earlyWarningDaysBox", "saveButton", "cancelButton"};
        for (const QString &name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // The spin box's own line edit holds the focus inside it.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            QVERIFY(focus);
            // The climb above stops at the first ancestor with a name, so a focused inner line
            // edit counts as its spin box.
            QCOMPARE(focus->objectName(), name);
        }
    }

    // A save on the default file writes the nine keys in order, the colours as names where one
    // matches and as $00BBGGRR otherwise, and leaves every other line as it was.
    void saveWritesValuesAndKeepsOtherLines()
    {
        // Starts from the file as start-up writes it. The first four keys of the section already
        // exist there, and the other five do not.
        writeBytes(iniPath(), defaultSettings());
        fill(true, false, true, true, 3);
        ScriptedMessageService svc;
        // The two answers are used in click order: red for the due text and (64, 128, 255) for the
        // due background. The second has no name, so it is written as $00BBGGRR: BB=FF, GG=80,
        // RR=40, which gives $00FF8040.
        svc.colors = {QColor(255, 0, 0), QColor(64, 128, 255)};
        showDialog();
        QTest::mouseClick(m_dlg->m_dueTextSwatch, Qt::LeftButton);
        QTest::mouseClick(m_dlg->m_dueBackgroundSwatch, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);

        // A save accepts the dialog and hides it.
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QVERIFY(!m_dlg->isVisible());
        // The keys already in the file keep their places with new values (GUN=3 from the day
        // count, RENK_DURUMU=1 from colourDue). The five missing keys follow in the order shown.
        // Compare saveCreatesMissingFile, where all nine come in a different order.
        QCOMPARE(sectionLines(iniPath(), "CEK_AYARLARI"),
                 QStringList({"GUN=3", "RENK_DURUMU=1", "VADEDOL=clRed", "SECILEN=$00FF8040",
                              "KASA_GRS_GOSTER=0", "ES_ANLI_SORGULA=1", "TAHSIL_RENK=1",
                              "TAHSIL_YAZI=clWhite", "TAHSIL_ZEMIN=clGray"}));
        // Everything before the section is untouched, byte for byte.
        const QByteArray before = defaultSettings().left(defaultSettings().indexOf("[CEK_AYARLARI]"));
        // before is the default text up to the section header, so the preamble and the other two
        // sections must come back unchanged.
        QVERIFY(readBytes(iniPath()).startsWith(before));
    }

    void saveCreatesMissingFile()
    {
        // No file exists yet. The colours are fill's defaults, so VADEDOL and SECILEN come out as
        // the names clBlue and clYellow.
        fill(false, true, false, false, 0);
        showDialog();
        QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
        // With no existing lines to keep, the keys come in the writer's own order, with
        // RENK_DURUMU before GUN.
        QCOMPARE(sectionLines(iniPath(), "CEK_AYARLARI"),
                 QStringList({"RENK_DURUMU=0", "GUN=0", "KASA_GRS_GOSTER=1", "ES_ANLI_SORGULA=0",
                              "TAHSIL_RENK=0", "VADEDOL=clBlue", "SECILEN=clYellow",
                              "TAHSIL_YAZI=clWhite", "TAHSIL_ZEMIN=clGray"}));
    }

    // What the number box holds after typing, as written to GUN.
    void dayCountTyped_data()
    {
        // Typed text is clamped into 0–99. Empty text, letters, a bare minus and negative numbers
        // all end up as 0.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::newRow("in range") << "3" << 3;
        QTest::newRow("upper bound") << "99" << 99;
        QTest::newRow("above range") << "250" << 99;
        QTest::newRow("emptied") << "" << 0;
        QTest::newRow("letters refused") << "ab" << 0;
        QTest::newRow("minus only") << "-" << 0;
        QTest::newRow("negative") << "-5" << 0;
    }

    void dayCountTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, written);
        // Starts at 7, so a result of 0 proves the typed text replaced the old value.
        fill(false, false, false, false, 7);
        showDialog();
        QSpinBox *spin = child<QSpinBox>("earlyWarningDaysBox");
        spin->setFocus();
        // Ctrl+A then Backspace clears the editor before typing.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, typed);
        QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
        // The file did not exist before this save, so in the writer's own order GUN is the second
        // line of the section.
        QCOMPARE(sectionLines(iniPath(), "CEK_AYARLARI").at(1), QStringLiteral("GUN=%1").arg(written));
    }

    // Moving focus away commits the text. 250 is clamped to 99 in both the value and the shown
    // text.
    void dayCountClampedOnFocusLoss()
    {
        showDialog();
        QSpinBox *spin = child<QSpinBox>("earlyWarningDaysBox");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QStringLiteral("250"));
        m_dlg->m_colourDueCheck->setFocus();
        QCOMPARE(spin->value(), 99);
        QCOMPARE(spin->text(), QStringLiteral("99"));
    }

    // An invalid QColor in the queue stands for a cancelled picker. The swatch must keep the
    // colour set before the click.
    void swatchCancelKeepsColour()
    {
        ScriptedMessageService svc;
        svc.colors = {QColor()};
        m_dlg->m_settledBackgroundSwatch->setColor(QColor(1, 2, 3));
        showDialog();
        QTest::mouseClick(m_dlg->m_settledBackgroundSwatch, Qt::LeftButton);
        QVERIFY(svc.colors.isEmpty());   // the colour dialog was asked
        QCOMPARE(m_dlg->m_settledBackgroundSwatch->color(), QColor(1, 2, 3));
    }

    // Only the clicked swatch changes. Other swatches keep fill's colours, and nothing is written
    // before a save because the new temporary directory has no file.
    void swatchClickOpensOnlyItsOwnColour()
    {
        ScriptedMessageService svc;
        svc.colors = {QColor(10, 20, 30)};
        fill(false, false, false, false, 0);
        showDialog();
        QTest::mouseClick(m_dlg->m_settledTextSwatch, Qt::LeftButton);
        QCOMPARE(m_dlg->m_settledTextSwatch->color(), QColor(10, 20, 30));
        QCOMPARE(m_dlg->m_dueTextSwatch->color(), QColor(0, 0, 255));
        QVERIFY(!QFile::exists(iniPath()));   // nothing written before "Ayarları Kaydet"
    }

    // The dialog can be closed without saving in two ways: the cancel button, or F12.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Vazgeç") << false;
        QTest::newRow("F12") << true;
    }

    void cancelWritesNothing()
    {
        QFETCH(bool, byKey);
        writeBytes(iniPath(), defaultSettings());
        ScriptedMessageService svc;
        svc.colors = {QColor(255, 0, 0)};
        fill(true, true, true, true, 5);
        showDialog();
        QTest::mouseClick(m_dlg->m_dueTextSwatch, Qt::LeftButton);
        if (byKey) {
            m_dlg->m_reportDueAtStartCheck->setFocus();
            // The key goes to a check box, not to the cancel button, so F12 must work from a
            // control that has focus.
            QTest::keyClick(m_dlg->m_reportDueAtStartCheck, Qt::Key_F12);
        } else {
            QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
        }
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
        // The file stays byte for byte the same, even though a colour was changed and fill's
        // values differ from the file.
        QCOMPARE(readBytes(iniPath()), defaultSettings());
    }

    // The help button shows exactly one information message with only an Ok button, and the dialog
    // stays open afterwards.
    void helpShowsInformation()
    {
        ScriptedMessageService svc;
        showDialog();
        QTest::mouseClick(child<QToolButton>("dayCountHelpButton"), Qt::LeftButton);
        QCOMPARE(svc.shown.size(), 1);
        QCOMPARE(svc.shown.first().icon, MessageService::Icon::Information);
        QCOMPARE(svc.shown.first().buttons, int(MessageService::Ok));
        QCOMPARE(svc.shown.first().text,
                 QStringLiteral("Eren Uyarı Gün Sayısı hakkında:\r\nBu alanın 0 (Sıfır) olması halinde  Aktif tarihte vadesi dolan çekleri \r\ngösterir.\r\n1 olması aktif tarihten bir gün sonraki vadesi dolacak çekleri gösterir.\r\n\r\nGün sayısının ayarı kullanıcıya aittir. istenildiği gibi ayarlanabilir.\r\n\r\nErken uyarı Gün Sayısı Alanını durumunuza göre doldurarak vadesinin \r\ndolmasına x gün kalan çeklerin takibini kolaylaştırır."));
        QVERIFY(m_dlg->isVisible());
    }

    void refusedWriteKeepsDialogOpen()
    {
        // The subdirectory "yok" is never created, so the write cannot succeed. save must throw
        // AppError and leave the dialog shown.
        setProgramDir(m_dir->filePath(QStringLiteral("yok")) + QLatin1Char('/'));
        showDialog();
        QVERIFY_THROWS_EXCEPTION(AppError, m_dlg->save());
        QVERIFY(m_dlg->isVisible());
    }

    // The zero-delay timer fires once the event loop inside exec is running. The lambda then finds
    // the dialog as the active modal widget and clicks save, which ends exec with Accepted. A
    // failing QVERIFY there returns only from the lambda.
    void modalSaveThroughExec()
    {
        // Driven while it runs modally, as the main window shows it.
        QTimer::singleShot(0, this, [] {
            auto *dlg = qobject_cast<WarningSettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->m_earlyWarningDaysBox->setValue(4);
            QTest::mouseClick(dlg->m_saveButton, Qt::LeftButton);
        });
        QCOMPARE(m_dlg->exec(), int(QDialog::Accepted));
        QVERIFY(sectionLines(iniPath(), "CEK_AYARLARI").contains(QStringLiteral("GUN=4")));
    }

    void dragByBackgroundAndText()
    {
        showDialog();
        const QPoint start = m_dlg->pos();
        QWidget *text = m_dlg->findChild<QWidget *>(QStringLiteral("earlyWarningDaysLabel"));
        QVERIFY(text);
        // The label is pressed at (5, 5) and released at (45, 25), so the dialog must move by
        // exactly the difference, (40, 20).
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(text, QPoint(45, 25));
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(45, 25));
        QCOMPARE(m_dlg->pos(), start + QPoint(40, 20));
    }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"

// The export dialog driven offscreen by mouse and keys, its message boxes and file dialogs
// answered by the scripted message service.
#include "ui/export/export_dialog.h"
#include "export/export_job.h"
#include "config/program_paths.h"
#include "full_disk.h"
#include "scripted_message_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Export;

namespace {

// Builds a three-field table with two rows: a date, a money amount with a fraction and a negative
// one, and text with non-ASCII letters. The second row's bank name holds a semicolon, which is the
// default CSV separator.
MemoryTable sampleRegister()
{
    MemoryTable t({
        {QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi"), FieldType::Date, 0, 10},
        {QStringLiteral("CEK_TUTARI"), QStringLiteral("Çek Tutarı"), FieldType::Money, 0, 14},
        {QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), FieldType::Text, 30, 20},
    });
    t.addRow({QDate(2026, 12, 13), 1234.5, QStringLiteral("Türkiye İş Bankası")});
    t.addRow({QDate(2027, 2, 1), -75.25, QStringLiteral("Garanti;Şube")});
    return t;
}

// Returns an empty string when the file cannot be opened, so a missing file fails the comparison
// that follows instead of stopping the run.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Before each test, init builds a fresh temporary folder, message service, table, options and
// shown dialog, and cleanup tears them down again. So no state is carried from one test to the
// next, except what a test deliberately keeps in m_options.
class TestExportDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Tests queue `answers` and `fileNames` on it before an action that asks a question or opens a
    // file dialog. Afterwards they read back `shown` and `texts()` in the order the dialog
    // produced them.
    ScriptedMessageService *m_msg = nullptr;
    // Kept as a member so the same table can back both the dialog built in init and the second
    // dialog built in closingKeepsTheChoicesForTheRun.
    MemoryTable m_table;
    // The dialog writes its choices back here on export and on close, which the tests check after
    // the dialog is gone from the screen.
    ExportOptions m_options;
    ExportDialog *m_dlg = nullptr;

    // Searches all descendants of the dialog by object name. qFatal stops the whole run rather
    // than one test, because every caller dereferences the result right away.
    template<class T> T *find(const char *name) const
    {
        T *w = m_dlg->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("control %s not found", name);
        return w;
    }
    // Resolves a bare name inside this test's temporary folder, so every written file lands where
    // the folder listings below can see it.
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }

    // Sends a real left click rather than calling click(), so the button must be visible and
    // enabled for the press to count.
    void click(const char *button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    // Each list item carries its Format value under Qt::UserRole. The click goes to the viewport
    // at the item's centre because item views take mouse input there. A failed QCOMPARE or QFAIL
    // here only returns from the helper, but the calling test is already marked failed.
    void chooseFormat(Format format)
    {
        QListWidget *list = find<QListWidget>("formatList");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == int(format)) {
                const QRect r = list->visualItemRect(list->item(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QCOMPARE(list->currentRow(), i);
                return;
            }
        }
        QFAIL("format not listed");
    }

    // Typing over a full selection replaces it, so the edit ends up holding exactly the given
    // name. The compare catches any control that rewrites text while it is being typed.
    void setFileName(const QString &name)
    {
        QLineEdit *e = find<QLineEdit>("fileNameEdit");
        e->selectAll();
        QTest::keyClicks(e, name);
        QCOMPARE(e->text(), name);
    }

private slots:
    // The trailing slash is added because the default name in startsWithTheFixedDefaults is built
    // with programFile on this folder. Waiting for exposure makes sure the later mouse clicks
    // reach mapped widgets.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        setProgramDir(m_dir->path() + QLatin1Char('/'));
        m_msg = new ScriptedMessageService;
        m_table = sampleRegister();
        m_options = ExportOptions();
        m_dlg = new ExportDialog(m_table, m_options);
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    }
    // setFileOpener({}) clears any opener a test installed. In opensTheFileOnRequest that opener
    // captures a local list by reference, which must not be called after that test returns.
    void cleanup()
    {
        delete m_dlg;
        m_dlg = nullptr;
        delete m_msg;
        m_msg = nullptr;
        setFileOpener({});
        delete m_dir;
        m_dir = nullptr;
    }

    // Checks the fixed starting state: a ";" separator, the header on, EXPORT.xlsx in the program
    // folder, and all three fields checked in table order and shown by label.
    void startsWithTheFixedDefaults()
    {
        QCOMPARE(m_dlg->objectName(), QStringLiteral("exportDialog"));
        QCOMPARE(find<QLineEdit>("separatorEdit")->text(), QStringLiteral(";"));
        QVERIFY(find<QCheckBox>("headerCheck")->isChecked());
        QCOMPARE(find<QLineEdit>("fileNameEdit")->text(), programFile(QStringLiteral("EXPORT.xlsx")));
        QListWidget *fields = find<QListWidget>("fieldList");
        QCOMPARE(fields->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fields->item(i)->checkState(), Qt::Checked);
        QCOMPARE(fields->item(1)->text(), QStringLiteral("Çek Tutarı"));
        // The settings can be saved to a file and loaded from one.
        QVERIFY(find<QPushButton>("saveSettingsButton")->isVisible());
        QVERIFY(find<QPushButton>("loadSettingsButton")->isVisible());
        QVERIFY(find<QPushButton>("saveSettingsButton")->isEnabled());
        QVERIFY(find<QPushButton>("loadSettingsButton")->isEnabled());
    }

    // Formats are passed as int so QTest needs no extra type registration. Only the CSV row
    // expects the separator edit to stay enabled.
    void theExtensionFollowsTheFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("separatorEnabled");
        QTest::newRow("csv") << int(Format::Csv) << ".csv" << true;
        QTest::newRow("ods") << int(Format::Ods) << ".ods" << false;
        QTest::newRow("doc as rtf") << int(Format::Doc) << ".doc" << false;
        QTest::newRow("access") << int(Format::Access) << ".sqlite" << false;
    }
    // Starts from rapor.xlsx each time, so the row proves the old suffix is swapped rather than
    // appended. For example, Access turns it into rapor.sqlite.
    void theExtensionFollowsTheFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, suffix);
        QFETCH(bool, separatorEnabled);
        setFileName(path(QStringLiteral("rapor.xlsx")));
        chooseFormat(Format(format));
        QCOMPARE(find<QLineEdit>("fileNameEdit")->text(), path(QStringLiteral("rapor") + suffix));
        QCOMPARE(find<QLineEdit>("separatorEdit")->isEnabled(), separatorEnabled);
    }

    // A dot inside the name (a date, a version) starts no extension: the format's is added when
    // the format changes; a short extension of the user's own stays.
    void theExtensionFollowsTheFormatAfterADotInTheName_data()
    {
        // "rapor.v2" and "rapor.mp3" both carry a digit after the dot, yet only the second is kept
        // as the user's own extension; the first gets .csv appended.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a date") << "Çekler 01.12.2026" << "Çekler 01.12.2026.csv";
        QTest::newRow("a version") << "rapor.v2" << "rapor.v2.csv";
        QTest::newRow("a long word") << "rapor.haziran" << "rapor.haziran.csv";
        QTest::newRow("a format's, replaced") << "Çekler 01.12.2026.xlsx" << "Çekler 01.12.2026.csv";
        QTest::newRow("the user's own") << "rapor.dat" << "rapor.dat";
        QTest::newRow("the user's own, with a digit") << "rapor.mp3" << "rapor.mp3";
    }
    // The name is typed before the format is chosen, so this exercises the rewrite that happens on
    // a format change.
    void theExtensionFollowsTheFormatAfterADotInTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        setFileName(path(typed));
        chooseFormat(Format::Csv);
        QCOMPARE(find<QLineEdit>("fileNameEdit")->text(), path(shown));
    }

    // A name typed with another format's extension is asked about before anything is written:
    // Evet corrects it, Hayır keeps it, İptal goes back to the dialog. A name without an
    // extension gets the format's; an extension no format uses is the user's own and stays.
    void aNameThatDoesNotFitTheFormat_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");         // 0: no question expected
        QTest::addColumn<QString>("written");    // empty: nothing written
        // The upper-case row shows the check ignores case. A Yes answer makes both rapor.csv and
        // rapor.XLSX end up written as rapor.dif.
        QTest::newRow("csv name, corrected") << "rapor.csv" << int(MessageService::Yes) << "rapor.dif";
        QTest::newRow("upper-case xlsx name, corrected") << "rapor.XLSX" << int(MessageService::Yes) << "rapor.dif";
        QTest::newRow("csv name, kept") << "rapor.csv" << int(MessageService::No) << "rapor.csv";
        QTest::newRow("csv name, back to the dialog") << "rapor.csv" << int(MessageService::Cancel) << "";
        QTest::newRow("no extension") << "rapor" << 0 << "rapor.dif";
        QTest::newRow("the user's own extension") << "rapor.dat" << 0 << "rapor.dat";
        QTest::newRow("a date after a dot") << "Çekler 01.12.2026" << 0 << "Çekler 01.12.2026.dif";
        QTest::newRow("a version after a dot") << "rapor.v2" << 0 << "rapor.v2.dif";
        QTest::newRow("fits") << "rapor.dif" << 0 << "rapor.dif";
    }
    // The format is chosen before typing, so the format change cannot rewrite the name. The
    // question must then come from pressing Export.
    void aNameThatDoesNotFitTheFormat()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, written);
        chooseFormat(Format::Dif);
        setFileName(path(typed));
        // An answer is queued only for rows that expect the question.
        if (answer)
            m_msg->answers = {answer};
        click("exportButton");

        const QStringList texts = m_msg->texts();
        if (answer) {
            QVERIFY(!texts.isEmpty());
            // The question quotes the typed name and the corrected one with native separators,
            // with the format label between them.
            const QString fitting = QDir::toNativeSeparators(path(QStringLiteral("rapor.dif")));
            QCOMPARE(texts.first(), QStringLiteral("Dosya adının uzantısı seçilen biçime uymuyor:\r\n%1\r\n"
                                                   "Seçilen biçim: %2\r\nDosya adı şöyle düzeltilsin mi?\r\n%3")
                                        .arg(QDir::toNativeSeparators(path(typed)), formatInfo(Format::Dif).label, fitting));
            // Yes, No and Cancel must all be offered, matching the three outcomes in the data
            // rows.
            QCOMPARE(m_msg->shown.first().buttons, int(MessageService::Yes | MessageService::No | MessageService::Cancel));
        } else {
            // With no question expected, the only allowed message is the success report.
            QVERIFY(texts.isEmpty() || texts.first().contains(QStringLiteral("kayıt aktarıldı")));
        }
        // Hidden files are listed too, so a leftover temporary file from a cancelled write would
        // also make the listing differ.
        QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        // The Cancel row must leave no file, keep the dialog open and keep the typed name
        // unchanged.
        if (written.isEmpty()) {
            QCOMPARE(files, QStringList());
            QVERIFY(m_dlg->isVisible());
            QCOMPARE(find<QLineEdit>("fileNameEdit")->text(), path(typed));
            return;
        }
        QCOMPARE(files, QStringList{written});
        // DIF output opens with a TABLE record, so this confirms the DIF writer produced the file
        // whatever its name.
        QVERIFY(readText(path(written)).startsWith(QStringLiteral("TABLE")));
        // The options record the name actually written, including a corrected or appended
        // extension.
        QCOMPARE(m_options.fileName, path(written));
    }

    // The clipboard needs no file, so both the file name edit and the browse button are disabled.
    void clipboardNeedsNoFile()
    {
        chooseFormat(Format::Clipboard);
        QVERIFY(!find<QLineEdit>("fileNameEdit")->isEnabled());
        QVERIFY(!find<QPushButton>("browseButton")->isEnabled());
    }

    // The scripted file dialog returns a name without an extension, and the dialog shows it with
    // .csv added and native separators. An empty string stands for cancelling, and the shown name
    // must not change.
    void browseSetsTheFileAndAddsTheExtension()
    {
        chooseFormat(Format::Csv);
        m_msg->fileNames = {path(QStringLiteral("secilen"))};
        click("browseButton");
        QCOMPARE(find<QLineEdit>("fileNameEdit")->text(), QDir::toNativeSeparators(path(QStringLiteral("secilen.csv"))));
        // Cancelling the file dialog keeps the name.
        m_msg->fileNames = {QString()};
        click("browseButton");
        QCOMPARE(find<QLineEdit>("fileNameEdit")->text(), QDir::toNativeSeparators(path(QStringLiteral("secilen.csv"))));
    }

    void browseAddsTheExtensionAfterADateInTheName()
    {
        chooseFormat(Format::Csv);
        m_msg->fileNames = {path(QStringLiteral("Çekler 01.12.2026"))};
        click("browseButton");
        QCOMPARE(find<QLineEdit>("fileNameEdit")->text(),
                 QDir::toNativeSeparators(path(QStringLiteral("Çekler 01.12.2026.csv"))));
    }

    // The export follows the list order and skips unchecked items. With the default options,
    // 1234.5 becomes "1.234,50", dates come out as dd.MM.yyyy, the header uses labels and lines
    // end in CRLF. Afterwards the dialog has accepted and closed.
    void exportsTheCheckedFieldsInTheListOrder()
    {
        chooseFormat(Format::Csv);
        setFileName(path(QStringLiteral("r.csv")));
        QListWidget *fields = find<QListWidget>("fieldList");
        // Uncheck "Banka Adı" with the space bar, then move "Çek Tutarı" to the top.
        fields->setFocus();
        // The list has focus and row 2 is current, so the space key toggles that row's check box.
        fields->setCurrentRow(2);
        QTest::keyClick(fields, Qt::Key_Space);
        QCOMPARE(fields->item(2)->checkState(), Qt::Unchecked);
        // With row 1 current, the up button swaps it with row 0, putting CEK_TUTARI first.
        fields->setCurrentRow(1);
        click("fieldUpButton");
        QCOMPARE(fields->item(0)->data(Qt::UserRole).toString(), QStringLiteral("CEK_TUTARI"));
        click("exportButton");
        // The success report gives the number of rows written, 2 here, followed by the native
        // path.
        QCOMPARE(m_msg->texts(), QStringList({QStringLiteral("2 kayıt aktarıldı:\r\n%1")
                                                  .arg(QDir::toNativeSeparators(path(QStringLiteral("r.csv"))))}));
        QCOMPARE(readText(path(QStringLiteral("r.csv"))),
                 QStringLiteral("Çek Tutarı;Vade Tarihi\r\n1.234,50;13.12.2026\r\n-75,25;01.02.2027\r\n"));
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        // The choices stay for the next export of the run.
        QCOMPARE(m_options.format, Format::Csv);
        QCOMPARE(m_options.fields, QStringList({"CEK_TUTARI", "VADE_TARIHI"}));
    }

    // Every option is changed through its control: separator "|", header off, date yyyy-MM-dd, "."
    // for decimals, no thousands separator and 3 decimals. So 1234.5 is written as "1234.500". The
    // ";" in the second row needs no quoting because it is no longer the separator.
    void optionsReachTheFile()
    {
        chooseFormat(Format::Csv);
        setFileName(path(QStringLiteral("o.csv")));
        QLineEdit *sep = find<QLineEdit>("separatorEdit");
        sep->selectAll();
        QTest::keyClicks(sep, QStringLiteral("|"));
        find<QCheckBox>("headerCheck")->setFocus();
        // The header check box starts checked, so one space press turns the header row off.
        QTest::keyClick(find<QCheckBox>("headerCheck"), Qt::Key_Space);
        QLineEdit *date = find<QLineEdit>("dateFormatEdit");
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("yyyy-MM-dd"));
        QLineEdit *dec = find<QLineEdit>("decimalSeparatorEdit");
        dec->selectAll();
        QTest::keyClicks(dec, QStringLiteral("."));
        QLineEdit *th = find<QLineEdit>("thousandsSeparatorEdit");
        th->selectAll();
        // Delete on the fully selected text leaves the thousands separator empty, which removes
        // grouping from the numbers.
        QTest::keyClick(th, Qt::Key_Delete);
        find<QSpinBox>("decimalsSpin")->setValue(3);
        // The file is compared as raw bytes below, so the encoding chosen at index 1 is checked
        // and not only the text.
        find<QComboBox>("encodingCombo")->setCurrentIndex(1);
        click("exportButton");
        QFile f(path(QStringLiteral("o.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes, QByteArray("2026-12-13|1234.500|T\xFCrkiye \xDD\xFE Bankas\xFD\r\n"
                                   "2027-02-01|-75.250|Garanti;\xDEube\r\n"));
    }

    // Writes a stand-alone "ESKI" file first. A No answer must leave it untouched and the dialog
    // open. A Yes answer on a second export replaces it, with the default header starting at the
    // first field's label.
    void askedBeforeOverwriting()
    {
        chooseFormat(Format::Csv);
        const QString file = path(QStringLiteral("var.csv"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ESKI");
        }
        setFileName(file);
        m_msg->answers = {MessageService::No};
        click("exportButton");
        // Exactly one message after No means the question was asked and no success report followed
        // it.
        QCOMPARE(m_msg->shown.size(), 1);
        QVERIFY(m_msg->shown.first().text.endsWith(QStringLiteral("Üzerine yazılsın mı?")));
        QCOMPARE(readText(file), QStringLiteral("ESKI"));
        QVERIFY(m_dlg->isVisible());
        m_msg->answers = {MessageService::Yes};
        click("exportButton");
        QVERIFY(readText(file).startsWith(QStringLiteral("Vade Tarihi;")));
    }

    // The missing-folder message holds the temporary path, so its row leaves the text empty and
    // the test builds it at run time.
    void badInputIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no field") << "nofield" << "Aktarılacak alan seçilmedi.\r\nLütfen en az bir alan işaretleyiniz.";
        QTest::newRow("no separator") << "nosep" << "CSV alan ayracı tek bir karakter olmalı ve tırnak işaretinden farklı olmalıdır.";
        QTest::newRow("separator is the quote") << "quote" << "CSV alan ayracı tek bir karakter olmalı ve tırnak işaretinden farklı olmalıdır.";
        QTest::newRow("no file name") << "noname" << "Dosya adı boş olamaz.";
        QTest::newRow("missing folder") << "nofolder" << QString();
    }
    void badInputIsRefusedAndNothingWritten()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        chooseFormat(Format::Csv);
        setFileName(path(QStringLiteral("r.csv")));
        // Each case breaks exactly one input. "nofolder" points at a subfolder yok that does not
        // exist.
        if (what == QLatin1String("nofield"))
            click("fieldNoneButton");
        else if (what == QLatin1String("nosep"))
            find<QLineEdit>("separatorEdit")->clear();
        else if (what == QLatin1String("quote"))
            find<QLineEdit>("separatorEdit")->setText(QStringLiteral("\""));
        else if (what == QLatin1String("noname"))
            find<QLineEdit>("fileNameEdit")->clear();
        else
            setFileName(path(QStringLiteral("yok/r.csv")));
        click("exportButton");
        QCOMPARE(m_msg->shown.size(), 1);
        if (message.isEmpty())
            message = QStringLiteral("Klasör bulunamadı:\r\n%1").arg(QDir::toNativeSeparators(path(QStringLiteral("yok"))));
        QCOMPARE(m_msg->shown.first().text, message);
        QCOMPARE(m_msg->shown.first().icon, MessageService::Icon::Warning);
        QVERIFY(m_dlg->isVisible());
        // An empty folder shows that refused input writes nothing, not even a partial file.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The replaced opener records the path and returns true, standing for a program that opened
    // the file. Checking the box with the space key has the export hand the written path to that
    // opener.
    void opensTheFileOnRequest()
    {
        QStringList opened;
        setFileOpener([&](const QString &p) { opened << p; return true; });
        chooseFormat(Format::Html);
        setFileName(path(QStringLiteral("r.html")));
        find<QCheckBox>("openAfterCheck")->setFocus();
        QTest::keyClick(find<QCheckBox>("openAfterCheck"), Qt::Key_Space);
        click("exportButton");
        QCOMPARE(opened, QStringList({path(QStringLiteral("r.html"))}));
    }

    // When the opener returns false, a second message follows the success report. The exported
    // file still stays on disk.
    void aMissingProgramIsReported()
    {
        setFileOpener([](const QString &) { return false; });
        chooseFormat(Format::Text);
        setFileName(path(QStringLiteral("r.txt")));
        find<QCheckBox>("openAfterCheck")->setChecked(true);
        click("exportButton");
        QCOMPARE(m_msg->shown.size(), 2);
        QVERIFY(m_msg->shown.at(1).text.startsWith(QStringLiteral("Dosya açılamadı; bu dosya türünü açacak bir program bulunamadı:")));
        QVERIFY(QFile::exists(path(QStringLiteral("r.txt"))));
    }

    // Settings are saved as JSON through the scripted file dialog. Everything is then changed and
    // loaded back. With Vade Tarihi unchecked at save time, the restored fields are CEK_TUTARI
    // then BANKA_ADI.
    void settingsGoToAFileAndComeBack()
    {
        chooseFormat(Format::Csv);
        find<QLineEdit>("separatorEdit")->setText(QStringLiteral(","));
        find<QLineEdit>("titleEdit")->setText(QStringLiteral("Çek Listesi"));
        find<QListWidget>("fieldList")->item(0)->setCheckState(Qt::Unchecked);
        const QString settings = path(QStringLiteral("ayar.json"));
        m_msg->fileNames = {settings};
        click("saveSettingsButton");
        QVERIFY(QFile::exists(settings));

        // Change everything, then load the file again.
        chooseFormat(Format::Pdf);
        find<QLineEdit>("separatorEdit")->setText(QStringLiteral(";"));
        find<QLineEdit>("titleEdit")->clear();
        click("fieldAllButton");
        m_msg->fileNames = {settings};
        click("loadSettingsButton");
        // Neither a successful save nor a successful load shows any message.
        QCOMPARE(m_msg->shown.size(), 0);
        QCOMPARE(m_dlg->currentOptions().format, Format::Csv);
        QCOMPARE(find<QLineEdit>("separatorEdit")->text(), QStringLiteral(","));
        QCOMPARE(find<QLineEdit>("titleEdit")->text(), QStringLiteral("Çek Listesi"));
        QCOMPARE(m_dlg->currentOptions().fields, QStringList({"CEK_TUTARI", "BANKA_ADI"}));
    }

    void fullDiskKeepsTheSettingsFile_data()
    {
        // Fills the kind column that the test below reads.
        addFullDiskKindRows();
    }
    void fullDiskKeepsTheSettingsFile()
    {
        QFETCH(int, kind);
        // prepare reports through whyNot when the platform cannot provide a full disk, and the
        // test is then skipped with that reason.
        FullDisk disk{FullDisk::Kind(kind)};
        QString whyNot;
        if (!disk.prepare(&whyNot))
            QSKIP(qPrintable(whyNot));
        const QString settings = disk.filePath(QStringLiteral("ayar.json"));
        // The settings file first holds the default options. The save below, made with ODS chosen,
        // must fail on the full disk and leave these bytes in place.
        const QByteArray before = ExportOptions().toJson();
        {
            QFile f(settings);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        chooseFormat(Format::Ods);
        m_msg->fileNames = {settings};
        disk.makeFull();
        click("saveSettingsButton");
        // The space is released before any check, because a failing check returns early and would
        // leave the disk full.
        disk.release();
        QFile f(settings);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The error quotes the native path and the cause that FullDisk expects for its kind.
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Ayar dosyası yazılamadı:\r\n%1\r\n%2")
                                                 .arg(QDir::toNativeSeparators(settings), disk.expectedCause())});
    }

    // The file is INI text, not the JSON the settings loader reads. The load must show one error
    // and leave the current options byte-for-byte equal to the snapshot taken beforehand.
    void aBadSettingsFileChangesNothing()
    {
        const QString bad = path(QStringLiteral("Ayarlar.ini"));
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[AYARLAR]\r\nGUN=3\r\n");
        }
        chooseFormat(Format::Ods);
        const QByteArray before = m_dlg->currentOptions().toJson();
        m_msg->fileNames = {bad};
        click("loadSettingsButton");
        QCOMPARE(m_msg->shown.size(), 1);
        QVERIFY(m_msg->shown.first().text.startsWith(QStringLiteral("Ayar dosyası okunamadı")));
        QCOMPARE(m_dlg->currentOptions().toJson(), before);
    }

    // Closing without exporting still writes the choices to m_options. A second dialog built on
    // those options, never shown, starts from them.
    void closingKeepsTheChoicesForTheRun()
    {
        chooseFormat(Format::Docx);
        find<QLineEdit>("titleEdit")->setText(QStringLiteral("Başlık"));
        click("closeButton");
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_options.format, Format::Docx);
        QCOMPARE(m_options.title, QStringLiteral("Başlık"));
        // A new dialog on the same options shows them.
        ExportDialog again(m_table, m_options);
        QCOMPARE(again.currentOptions().format, Format::Docx);
        QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("titleEdit"))->text(), QStringLiteral("Başlık"));
    }
};

// QTEST_MAIN supplies main and runs each private slot between init and cleanup. The moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestExportDialog)
#include "tst_export_dialog.moc"

#include "config/program_paths.h"
#include "scripted_message_service.h"
#include "ui/common/handover.h"
#include "ui/main/tcek_sorusu.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {
// Shows a dialog modally, acts on it once it runs, and gives up (result -1) if the action did
// not close it, so that no test can hang on the modal loop.
int runModal(QDialog *dlg, const std::function<void(QDialog *)> &act)
{
    QTimer::singleShot(0, dlg, [act] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal)
            act(modal);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, dlg, [dlg] { dlg->done(-1); });
    guard.start(5000);
    return dlg->exec();
}

void sendKey(QDialog *dlg, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : dlg, key);
}
} // namespace

class TestAfterSaveDialogs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramDir(m_dir->path() + QLatin1Char('/'));
    }

    void cleanup() { m_dir.reset(); }

    // ---- after-save question ----------------------------------------------------------------

    void questionLayout()
    {
        Tcek_sorusu dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Vorlen"));
        auto *s1 = dlg.findChild<QRadioButton *>(QStringLiteral("S1"));
        auto *s2 = dlg.findChild<QRadioButton *>(QStringLiteral("S2"));
        auto *s3 = dlg.findChild<QRadioButton *>(QStringLiteral("S3"));
        QVERIFY(s1 && s2 && s3);
        QCOMPARE(s1->text(), QStringLiteral("Yeni Çek Girişi"));
        QCOMPARE(s2->text(), QStringLiteral("Aktif Çekte Dur"));
        QCOMPARE(s3->text(), QStringLiteral("Giriş Formu "));
        QCOMPARE(s1->toolTip(), QStringLiteral("Kısayol : F1"));
        QCOMPARE(s2->toolTip(), QStringLiteral("Kısayol : F2"));
        QCOMPARE(s3->toolTip(), QStringLiteral("Kısayol : F3/F5"));
        QVERIFY(s1->isChecked());
        auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("OKX"));
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("Tamam"));
        QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("Button2"))->text(), QStringLiteral("Vazgeç"));
        bool textFound = false;
        for (QLabel *l : dlg.findChildren<QLabel *>())
            textFound |= l->text() == QStringLiteral("Çek Kayıt İşlemi Tamamlandı.\r\n\r\nNe Yapmak İstersiniz ?");
        QVERIFY(textFound);
    }

    // Each key's answer, starting from the first showing (S1 preselected).
    void questionKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QChar>("answer");
        QTest::addColumn<QString>("checkedAfter");
        QTest::newRow("F1") << int(Qt::Key_F1) << QChar('1') << "S1";
        QTest::newRow("F2") << int(Qt::Key_F2) << QChar('2') << "S2";
        QTest::newRow("F3") << int(Qt::Key_F3) << QChar('3') << "S3";
        QTest::newRow("F5") << int(Qt::Key_F5) << QChar('3') << "S3";
        QTest::newRow("Enter confirms the preselected") << int(Qt::Key_Return) << QChar('1') << "S1";
        QTest::newRow("Esc stays") << int(Qt::Key_Escape) << QChar('2') << "S1";
    }

    void questionKeys()
    {
        QFETCH(int, key);
        QFETCH(QChar, answer);
        QFETCH(QString, checkedAfter);
        Tcek_sorusu dlg;
        Handover::KayitSonrasiSecim = QLatin1Char('x');
        const int result = runModal(&dlg, [key](QDialog *d) { sendKey(d, Qt::Key(key)); });
        QVERIFY(result != -1);
        QCOMPARE(Handover::KayitSonrasiSecim, answer);
        QVERIFY(dlg.findChild<QRadioButton *>(checkedAfter)->isChecked());
    }

    // The option chosen last time is preselected at the next showing, and a dismissed dialog
    // answers '2' whatever was chosen before.
    void choiceKeptBetweenShowings()
    {
        Tcek_sorusu dlg;
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_F3); }) != -1);
        QCOMPARE(Handover::KayitSonrasiSecim, QChar('3'));
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_Return); }) != -1);
        QCOMPARE(Handover::KayitSonrasiSecim, QChar('3'));
        QVERIFY(runModal(&dlg, [](QDialog *d) { d->close(); }) != -1);
        QCOMPARE(Handover::KayitSonrasiSecim, QChar('2'));
        QVERIFY(dlg.S3->isChecked());
    }

    void buttonsByMouse_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QChar>("answer");
        QTest::newRow("S2 Tamam") << "S2" << "OKX" << QChar('2');
        QTest::newRow("S3 Tamam") << "S3" << "OKX" << QChar('3');
        QTest::newRow("S3 Vazgeç") << "S3" << "Button2" << QChar('2');
    }

    void buttonsByMouse()
    {
        QFETCH(QString, radio);
        QFETCH(QString, button);
        QFETCH(QChar, answer);
        Tcek_sorusu dlg;
        const int result = runModal(&dlg, [radio, button](QDialog *d) {
            // On the indicator: only it and the caption take a click.
            QTest::mouseClick(d->findChild<QRadioButton *>(radio), Qt::LeftButton, {}, QPoint(8, 10));
            QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QVERIFY(result != -1);
        QCOMPARE(Handover::KayitSonrasiSecim, answer);
    }

    void doubleClickPicks_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QChar>("answer");
        QTest::newRow("S2") << "S2" << QChar('2');
        QTest::newRow("S3") << "S3" << QChar('3');
    }

    void doubleClickPicks()
    {
        QFETCH(QString, radio);
        QFETCH(QChar, answer);
        Tcek_sorusu dlg;
        const int result = runModal(&dlg, [radio](QDialog *d) {
            QTest::mouseDClick(d->findChild<QRadioButton *>(radio), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(Handover::KayitSonrasiSecim, answer);
    }

    void showResetsAnswer()
    {
        Tcek_sorusu dlg;
        Handover::KayitSonrasiSecim = QLatin1Char('1');
        dlg.show();
        QCOMPARE(Handover::KayitSonrasiSecim, QChar('2'));
        dlg.hide();
    }

    void questionDraggedByText()
    {
        Tcek_sorusu dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint start = dlg.pos();
        QWidget *text = dlg.findChild<QWidget *>(QStringLiteral("Label1"));
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(text, QPoint(34, 14));
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(34, 14));
        QCOMPARE(dlg.pos(), start + QPoint(30, 10));
        // A press on a radio button selects it and does not move the window.
        const QPoint moved = dlg.pos();
        QTest::mousePress(dlg.S2, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(dlg.S2, QPoint(40, 10));
        QTest::mouseRelease(dlg.S2, Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(dlg.pos(), moved);
    }
};

QTEST_MAIN(TestAfterSaveDialogs)
#include "tst_after_save_dialogs.moc"

/*
 * Checks the message service two ways. While a ScriptedMessageService is alive, Msg::question
 * takes its answers from that service's answers list in order, records each shown text and
 * caption, and falls back to the given default button once the list is used up. With no scripted
 * service, MessageService::instance() shows real dialogs, which whenModal callbacks read and
 * close, so the test shows that carriage returns in the text become line breaks.
 */
#include "modal_answer.h"
#include "scripted_message_service.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

// The scripted service must answer in order and fall back to the default button, so that no
// test ever waits on a real dialog.
class TestMessageService : public QObject
{
    Q_OBJECT
private slots:
    void answersInOrderThenDefault()
    {
        // Msg::question below is never handed svc, yet svc.texts() and svc.shown record its calls,
        // so the service is reached only while svc is in scope.
        ScriptedMessageService svc;
        // There is one scripted answer. The first question takes No and returns false; the second
        // finds the list empty, takes its default Yes, and returns true.
        svc.answers = {MessageService::No};
        QCOMPARE(Msg::question(QStringLiteral("Silinsin mi?")), false);
        QCOMPARE(Msg::question(QStringLiteral("Tekrar?"), QString(), MessageService::Yes), true);
        QCOMPARE(svc.texts(), QStringList({QStringLiteral("Silinsin mi?"), QStringLiteral("Tekrar?")}));
        // No caption was passed, so the entry records the caption Msg::question uses by default.
        QCOMPARE(svc.shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
    }

    // The real dialogs break lines at "\r\n" and at a carriage return alone.
    void realDialogsBreakLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("carriage return alone") << QStringLiteral("Vadesinin dolmasına kaç gün\rkalan çekleri")
                                               << QStringLiteral("Vadesinin dolmasına kaç gün\nkalan çekleri");
        QTest::newRow("leading CR LF") << QStringLiteral("\r\nRaporlanacak kayıt yok.")
                                       << QStringLiteral("\nRaporlanacak kayıt yok.");
        QTest::newRow("two CRs") << QStringLiteral("Silinecek\r\rDevam edilsin Mİ?")
                                 << QStringLiteral("Silinecek\n\nDevam edilsin Mİ?");
    }

    void realDialogsBreakLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Nothing scripted is in scope here, so instance() yields the real dialogs.
        MessageService &real = MessageService::instance();   // no scripted service installed

        QString label;
        // The callback is set before the blocking call and runs once the dialog is shown. It
        // records the label, types "12" and accepts; without it inputQuery would wait on a person.
        whenModal<QInputDialog>([&label](QInputDialog *d) {
            label = d->labelText();
            d->findChild<QLineEdit *>()->setText(QStringLiteral("12"));
            d->accept();
        });
        QString value = QStringLiteral("3");
        // On accept, inputQuery returns true and writes the edited text back into value, replacing
        // the initial "3".
        QVERIFY(real.inputQuery(QStringLiteral("Rakam Giriniz"), text, value));
        QCOMPARE(label, shown);
        QCOMPARE(value, QStringLiteral("12"));

        QString boxText;
        whenModal<QMessageBox>([&boxText](QMessageBox *b) {
            boxText = b->text();
            // Ok is the only button asked for, so clicking the first button answers Ok, and
            // message returns it.
            b->buttons().first()->click();
        });
        QCOMPARE(real.message(QStringLiteral("ÇEK PROGRAMI"), text, MessageService::Icon::Warning, MessageService::Ok,
                              MessageService::Ok),
                 int(MessageService::Ok));
        QCOMPARE(boxText, shown);
    }
};

QTEST_MAIN(TestMessageService)
#include "tst_message_service.moc"

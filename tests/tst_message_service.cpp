#include "scripted_message_service.h"

#include <QtTest>

// The scripted service must answer in order and fall back to the default button, so that no
// test ever waits on a real dialog.
class TestMessageService : public QObject
{
    Q_OBJECT
private slots:
    void answersInOrderThenDefault()
    {
        ScriptedMessageService svc;
        svc.answers = {MessageService::No};
        QCOMPARE(Msg::question(QStringLiteral("Silinsin mi?")), false);
        QCOMPARE(Msg::question(QStringLiteral("Tekrar?"), QString(), MessageService::Yes), true);
        QCOMPARE(svc.texts(), QStringList({QStringLiteral("Silinsin mi?"), QStringLiteral("Tekrar?")}));
        QCOMPARE(svc.shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
    }
};

QTEST_MAIN(TestMessageService)
#include "tst_message_service.moc"

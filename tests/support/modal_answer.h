#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers a modal dialog from inside its modal loop: as soon as a dialog of class T is the
// active modal widget, `act` runs on it once. `act` is expected to close it (done(), a button).
// After `timeoutMs` without such a dialog the helper gives up silently, so a test that expected a
// dialog which never came fails on its own checks instead of hanging.
template <class T>
void whenModal(std::function<void(T *)> act, int timeoutMs = 5000)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, clock, timeoutMs] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Closes every modal dialog that stays open longer than `ms`, so that a dialog nobody expected
// cannot hang a test. `closed` counts the dialogs it had to close.
class ModalWatchdog : public QObject
{
public:
    explicit ModalWatchdog(int ms = 5000) : m_ms(ms)
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal != m_seen) {
                m_seen = modal;
                m_since.restart();
                return;
            }
            if (modal && m_since.elapsed() > m_ms) {
                ++closed;
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->done(QDialog::Rejected);
                else
                    modal->close();
            }
        });
        m_since.start();
        m_timer.start();
    }
    int closed = 0;

private:
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
    int m_ms;
};

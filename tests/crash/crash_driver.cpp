// Drives the program's own start-up, cheque saves and settings writes for one program folder,
// so that crash_safety.sh can kill it at chosen system calls and then look at what is left.
//
//   crash_driver prepare  <folder>   start-up on an empty folder, two cheques, grid layouts
//   crash_driver cheques  <folder>   start-up, four company cheques typed and saved in the form
//   crash_driver settings <folder> [<snapshot folder>]
//                                    start-up, the settings dialog's keys written twice and the
//                                    grid layouts saved after each round; with a snapshot folder
//                                    both settings files are copied there after every write
//   crash_driver reopen   <folder>   start-up on what a crash left, then the company register
//   crash_driver again    <folder>   start-up, one more cheque saved (work goes on after a crash)
//
// Every confirmation goes to stdout, flushed, only after the call that stored it returned:
//   saving <k> / saved <serial> <amount>         a cheque (the after-save question is showing)
//   writing <n> <file> / settings <n> <file>     one settings-file write
//   row <serial> <amount>                        a cheque the restarted program reads (reopen)
// Lines starting with "begin" or "end" mark the phase; anything else unexpected (a message box,
// a timeout) goes to stderr and makes the exit status non-zero.

#include "app/startup.h"
#include "app/vorlen_application.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "key_typing.h"
#include "modal_answer.h"
#include "scripted_message_service.h"
#include "ui/common/field_binding.h"
#include "ui/common/grid_layout.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/main/record_commands.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/main/main_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

int g_failures = 0;
// The window the start-up created; the phases drive it.
MainWindow *g_window = nullptr;

// One line to stdout, on its way before the next system call of the program.
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void complain(const QString &line)
{
    ++g_failures;
    std::fputs(qPrintable(QStringLiteral("crash_driver: ") + line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// No message box is expected on these paths: each one is reported and answered by default.
class ReportingMessageService : public ScriptedMessageService
{
public:
    int message(const QString &caption, const QString &text, Icon icon, int buttons,
                int defaultButton) override
    {
        complain(QStringLiteral("message box \"%1\": %2").arg(caption, text.simplified()));
        return ScriptedMessageService::message(caption, text, icon, buttons, defaultButton);
    }
};

// The values of cheque k, the same in every run, so that a stored row can be told whole or
// half by its cheque number alone.
struct ChequePlan
{
    QString dueDate;
    QString amount;
    QString bank;
    QString number;
};

ChequePlan chequePlan(int k)
{
    return {QStringLiteral("%1.03.2026").arg(k, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1.25").arg(1000 + k), QStringLiteral("ZİRAAT ŞUBE %1").arg(k),
            QStringLiteral("CRASH-%1").arg(k, 4, 10, QLatin1Char('0'))};
}

void activate(QWidget *window)
{
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            complain(QStringLiteral("the entry form did not become active"));
    }
}

// Types cheques first..last into the company entry form as a user does (due date, Enter,
// amount, bank, cheque number, F5) and answers the after-save question: next cheque, and
// close after the last.
void typeCheques(int first, int last)
{
    whenModal<CompanyChequeForm>([first, last](CompanyChequeForm *form) {
        for (int k = first; k <= last; ++k) {
            const ChequePlan plan = chequePlan(k);
            activate(form);
            form->m_dueDateEdit->setFocus(Qt::OtherFocusReason);
            typeText(form->m_dueDateEdit, plan.dueDate);
            QTest::keyClick(form->m_dueDateEdit, Qt::Key_Return);
            typeText(form->m_amountEdit, plan.amount);
            form->m_bankNameEdit->setFocus(Qt::OtherFocusReason);
            typeText(form->m_bankNameEdit, plan.bank);
            form->m_chequeNumberEdit->setFocus(Qt::OtherFocusReason);
            typeText(form->m_chequeNumberEdit, plan.number);

            const QChar next = k < last ? QLatin1Char('1') : QLatin1Char('3');
            bool asked = false;
            whenModal<AfterSaveDialog>([&asked, next](AfterSaveDialog *question) {
                // The row is stored once the question shows: that is the user's confirmation.
                asked = true;
                Dataset *entry = g_window->dataModule().companyChequeEntry;
                say(QStringLiteral("saved %1 %2")
                        .arg(entry->tag())
                        .arg(entry->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 0, 'f', 2));
                auto *option = question->findChild<QAbstractButton *>((next == QLatin1Char('1') ? QStringLiteral("newChequeOption") : next == QLatin1Char('2') ? QStringLiteral("stayOption") : QStringLiteral("closeFormOption")));
                option->setChecked(true);
                question->m_okButton->click();
            });
            say(QStringLiteral("saving %1 %2").arg(k).arg(plan.number));
            activate(form);
            QTest::keyClick(form->m_chequeNumberEdit, Qt::Key_F5);
            if (!asked) {
                complain(QStringLiteral("cheque %1 was not saved (no after-save question)").arg(k));
                form->done(QDialog::Rejected);
                return;
            }
        }
    });
    RecordCommands::newCheque(g_window->dataModule(), g_window, Register::Company);
}

QTableView *grid(const char *name)
{
    return g_window->findChild<QTableView *>(QLatin1String(name));
}

class SettingsWriter
{
public:
    explicit SettingsWriter(const QString &snapshots) : m_snapshots(snapshots) { snapshot(); }

    // One write through `write`, announced before and confirmed after it returned.
    template <class Write>
    void write(const QString &file, Write &&doWrite)
    {
        ++m_count;
        say(QStringLiteral("writing %1 %2").arg(m_count).arg(file));
        doWrite();
        say(QStringLiteral("settings %1 %2").arg(m_count).arg(file));
        snapshot();
    }

private:
    // The content of both files after write n (n = 0: before the first), for the script to
    // compare a killed run with.
    void snapshot()
    {
        if (m_snapshots.isEmpty())
            return;
        const QString dir = m_snapshots + QLatin1Char('/') + QString::number(m_count);
        QDir().mkpath(dir);
        for (const char *name : {"Ayarlar.ini", "GridAyarlari.ini"}) {
            const QString to = dir + QLatin1Char('/') + QLatin1String(name);
            QFile::remove(to);
            QFile::copy(programFile(QLatin1String(name)), to);
        }
    }

    QString m_snapshots;
    int m_count = 0;
};

// The settings dialog's "Ayarları Kaydet": its nine keys, in its order, one write each; then
// the register grids' layouts as the main window saves them, after a column was widened.
void writeSettings(const QString &snapshots)
{
    SettingsWriter writer(snapshots);
    const QString settingsFile = QStringLiteral("Ayarlar.ini");
    const QString gridFile = QStringLiteral("GridAyarlari.ini");
    const QString section = QStringLiteral("CEK_AYARLARI");
    for (int round = 1; round <= 2; ++round) {
        const bool odd = round % 2 == 1;
        IniFile ini(programFile(settingsFile));
        writer.write(settingsFile, [&] { ini.writeBool(section, QStringLiteral("RENK_DURUMU"), odd); });
        writer.write(settingsFile, [&] { ini.writeInteger(section, QStringLiteral("GUN"), 10 + round); });
        writer.write(settingsFile, [&] { ini.writeBool(section, QStringLiteral("KASA_GRS_GOSTER"), odd); });
        writer.write(settingsFile, [&] { ini.writeBool(section, QStringLiteral("ES_ANLI_SORGULA"), !odd); });
        writer.write(settingsFile, [&] { ini.writeBool(section, QStringLiteral("TAHSIL_RENK"), odd); });
        writer.write(settingsFile, [&] { ini.writeColor(section, QStringLiteral("VADEDOL"), QColor(10 * round, 0, 255)); });
        writer.write(settingsFile, [&] { ini.writeColor(section, QStringLiteral("SECILEN"), odd ? QColor(Qt::yellow) : QColor(Qt::cyan)); });
        writer.write(settingsFile, [&] { ini.writeColor(section, QStringLiteral("TAHSIL_YAZI"), QColor(0, 20 * round, 0)); });
        writer.write(settingsFile, [&] { ini.writeColor(section, QStringLiteral("TAHSIL_ZEMIN"), QColor(200, 200, 10 * round)); });

        IniFile layouts(programFile(gridFile));
        for (const char *name : {"GridFirmaCek", "GridMusteriCek"}) {
            QTableView *view = grid(name);
            if (!view) {
                complain(QStringLiteral("no grid %1").arg(QLatin1String(name)));
                continue;
            }
            const int logical = view->horizontalHeader()->logicalIndex(0);
            view->horizontalHeader()->resizeSection(logical, 60 + 15 * round);
            writer.write(gridFile, [&] { GridLayout::save(view, layouts, view->objectName()); });
        }
    }
}

void listRegister()
{
    Dataset *reg = g_window->dataModule().companyCheques;
    if (!reg->isActive())
        reg->open();
    for (reg->first(); !reg->eof(); reg->next())
        say(QStringLiteral("row %1 %2")
                .arg(reg->fieldValue(QStringLiteral("OTO_SN")).toLongLong())
                .arg(reg->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 0, 'f', 2));
}

void runPhase(const QString &phase, const QString &snapshots)
{
    say(QStringLiteral("begin ") + phase);
    if (phase == QLatin1String("prepare")) {
        typeCheques(1, 2);
        // Both settings files exist before any crash case: each has an old content to keep.
        IniFile layouts(programFile(QStringLiteral("GridAyarlari.ini")));
        for (const char *name : {"GridFirmaCek", "GridMusteriCek"})
            GridLayout::save(grid(name), layouts, QLatin1String(name));
    } else if (phase == QLatin1String("cheques")) {
        typeCheques(11, 14);
    } else if (phase == QLatin1String("settings")) {
        writeSettings(snapshots);
    } else if (phase == QLatin1String("reopen")) {
        listRegister();
    } else if (phase == QLatin1String("again")) {
        typeCheques(21, 21);
    } else {
        complain(QStringLiteral("unknown phase %1").arg(phase));
    }
    say(QStringLiteral("end ") + phase);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: crash_driver prepare|cheques|settings|reopen|again <folder> [<snapshots>]\n", stderr);
        return 2;
    }
    VorlenApplication app(argc, argv);
    const QString phase = QString::fromLocal8Bit(argv[1]);
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QString snapshots = argc > 3 ? QDir(QString::fromLocal8Bit(argv[3])).absolutePath() : QString();

    ReportingMessageService messages;
    Clock::setToday(QDate(2026, 1, 10));

    // The program's start-up, as main() runs it, on the given folder.
    const QString problem = Startup::prepare(folder);
    if (!problem.isEmpty()) {
        complain(QStringLiteral("start-up refused the folder: ") + problem);
        return 1;
    }
    const Startup::LongLivedObjects objects = Startup::createLongLivedObjects();
    g_window = objects.mainWindow.get();
    g_window->show();

    // A dialog that never closes would hang the run: give up loudly instead.
    QTimer::singleShot(30000, &app, [] {
        complain(QStringLiteral("timed out"));
        std::fflush(nullptr);
        std::_Exit(3);
    });
    QTimer::singleShot(0, &app, [&] {
        if (!QTest::qWaitForWindowExposed(g_window))
            complain(QStringLiteral("the main window was never shown"));
        activate(g_window);
        runPhase(phase, snapshots);
        app.exit(0);
    });
    app.exec();
    // Leave without the main window's close sequence, which would write the settings again.
    std::fflush(nullptr);
    std::_Exit(g_failures == 0 ? 0 : 1);
}

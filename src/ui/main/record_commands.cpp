#include "ui/main/record_commands.h"

#include "config/app_error.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/cheque_register.h"
#include "domain/columns.h"
#include "domain/sql_literal.h"
#include "ui/common/message_service.h"
#include "ui/entry/entry_forms.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QMenu>

namespace {

// The register's own list query and live entry query, and the texts its commands show.
Dataset *listOf(DataModule &data, Register reg)
{
    return reg == Register::Company ? data.companyCheques : data.customerCheques;
}

Dataset *entryOf(DataModule &data, Register reg)
{
    return reg == Register::Company ? data.companyChequeEntry : data.customerChequeEntry;
}

QString emptyWarning(Register reg)
{
    return reg == Register::Company ? QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok.")
                                    : QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.");
}

QString deleteQuestion(Register reg)
{
    return reg == Register::Company ? QStringLiteral("AKTİF FİRMA ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?")
                                    : QStringLiteral("AKTİF MÜŞTERİ ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?");
}

QString whereSerial(qint64 serial)
{
    return QStringLiteral(" WHERE ") + Column::Serial + QStringLiteral(" = ") + QString::number(serial);
}

qint64 activeSerial(Dataset *list)
{
    return list->fieldValue(Column::Serial).toLongLong();
}

qint64 activeRowId(Dataset *list)
{
    return list->rowId(list->recNo());
}

// Stands the register on the cheque `serial`, or on its first row when that cheque is not
// shown; `hint` is the row where it is likely to be. A register that is closed is opened first.
void standOn(Dataset *list, qint64 serial, int hint = -1)
{
    if (!list->isActive())
        list->open();
    if (!list->locateInteger(Column::Serial, serial, hint))
        list->first();
}

// While an entry form runs, every cheque it posts (a form may save several) is brought up to
// date in the register at once, in place.
class RegisterFollower
{
public:
    RegisterFollower(Dataset *entry, Dataset *list)
    {
        m_connection = QObject::connect(entry, &Dataset::afterPost, list, [this, entry, list] {
            // The cheque is stored by now: a failure here only leaves the register behind, which
            // the refresh command mends, so it is told and the save goes on.
            try {
                m_lastRow = list->reloadRow(entry->rowId(entry->recNo()));
            } catch (const AppError &e) {
                Msg::error(e.message());
            }
        });
    }
    ~RegisterFollower() { QObject::disconnect(m_connection); }
    RegisterFollower(const RegisterFollower &) = delete;
    RegisterFollower &operator=(const RegisterFollower &) = delete;

    // Where the last cheque posted stands in the register (-1: not shown, or none posted).
    int lastRow() const { return m_lastRow; }

private:
    QMetaObject::Connection m_connection;
    int m_lastRow = -1;
};

// Shows the entry form of the register in `mode` while the command waits.
void runEntryForm(DataModule &data, MainWindow *window, Register reg, EntryMode mode)
{
    if (reg == Register::Company)
        EntryForms::runCompanyForm(data, mode, window);
    else
        EntryForms::runCustomerForm(data, mode, window);
}

// The counters follow every change at once: the shown rows and the due cheques.
void updateCounters(MainWindow *window)
{
    if (window)
        window->updateCounters();
}

// Runs one UPDATE or DELETE through a statement query, closed before and after.
void runStatement(Dataset *statement, const QString &sql)
{
    statement->close();
    statement->setSql(sql);
    try {
        statement->execSql();
    } catch (...) {
        statement->close();
        throw;
    }
    statement->close();
}

void changeStatus(DataModule &data, MainWindow *window, Register reg, const QString &status)
{
    Dataset *list = listOf(data, reg);
    if (!list->isActive() || list->isEmpty())
        return;
    const qint64 serial = activeSerial(list);
    const qint64 rowId = activeRowId(list);
    runStatement(data.statement,
                 QStringLiteral("UPDATE ") + Registers::table(reg) + QStringLiteral(" SET ")
                     + Registers::statusColumn(reg) + QStringLiteral(" = ") + SqlLiteral::text(status)
                     + whereSerial(serial));
    standOn(list, serial, list->reloadRow(rowId));
    // A filter on the status may now hide the cheque.
    updateCounters(window);
}

} // namespace

namespace RecordCommands {

void newCheque(DataModule &data, MainWindow *window, Register reg)
{
    Dataset *list = listOf(data, reg);
    Dataset *entry = entryOf(data, reg);
    entry->close();
    entry->setSql(QStringLiteral("select * from ") + Registers::table(reg));
    // A new cheque needs the table's fields, not its rows.
    entry->openEmpty();
    entry->append();
    int lastRow = -1;
    {
        RegisterFollower follower(entry, list);
        runEntryForm(data, window, reg, EntryMode::New);
        lastRow = follower.lastRow();
    }
    standOn(list, entry->tag(), lastRow);
    entry->close();
    updateCounters(window);
}

void editCheque(DataModule &data, MainWindow *window, Register reg)
{
    Dataset *list = listOf(data, reg);
    Dataset *entry = entryOf(data, reg);
    if (!list->isActive() || list->isEmpty()) {
        Msg::warning(emptyWarning(reg));
        return;
    }
    const qint64 serial = activeSerial(list);
    entry->close();
    entry->setSql(QStringLiteral("select * from ") + Registers::table(reg) + whereSerial(serial));
    entry->open();
    if (entry->isEmpty()) {
        MessageService::instance().message(QStringLiteral("Dikkat"),
                                           QStringLiteral("\r\nÇek kaydı bulunamadı."),
                                           MessageService::Icon::Warning, MessageService::Ok);
        entry->close();
        return;
    }
    {
        RegisterFollower follower(entry, list);
        runEntryForm(data, window, reg, EntryMode::Edit);
    }
    entry->close();
    // Back to the cheque that was opened, whatever else was saved from the form meanwhile.
    entry->setTag(serial);
    standOn(list, serial);
    updateCounters(window);
}

void deleteCheque(DataModule &data, MainWindow *window, Register reg)
{
    Dataset *list = listOf(data, reg);
    if (!list->isActive() || list->isEmpty()) {
        Msg::warning(emptyWarning(reg));
        return;
    }
    if (!Msg::question(deleteQuestion(reg)))
        return;
    const qint64 serial = activeSerial(list);
    const qint64 rowId = activeRowId(list);
    runStatement(data.deleteStatement,
                 QStringLiteral("delete from ") + Registers::table(reg) + QStringLiteral(" where ")
                     + Column::Serial + QStringLiteral(" = ") + QString::number(serial));
    list->reloadRow(rowId);
    // After a delete the register stands on its first row, as it always has.
    list->first();
    updateCounters(window);
}

void populateStatusMenu(DataModule &data, QMenu *menu, Register reg, MainWindow *window)
{
    const bool company = reg == Register::Company;
    menu->clear();

    auto *title = menu->addAction(QStringLiteral("- ÇEK DURUMUNU DEĞİŞTİR -"));
    title->setObjectName(QStringLiteral("statusMenuTitle"));

    struct Item { const char *name; QString caption; bool writesCaption; };
    const QList<Item> items = company
        ? QList<Item>{{"paidAction", QStringLiteral("ÖDENDİ"), true},
                      {"unpaidAction", QStringLiteral("ÖDENMEDİ"), true},
                      {"returnedAction", QStringLiteral("İADE ALINDI"), true},
                      {"noStatusAction", QStringLiteral("(BOŞ)"), false}}
        : QList<Item>{{"inPortfolioAction", QStringLiteral("PORTFÖYDE"), true},
                      {"collectedAction", QStringLiteral("TAHSİL EDİLDİ"), true},
                      {"returnedAction", QStringLiteral("İADE EDİLDİ"), true},
                      {"atBankAction", QStringLiteral("BANKA TAHSİLDE"), true},
                      {"uncoveredAction", QStringLiteral("KARŞILIĞI YOK"), true}};
    for (const Item &item : items) {
        QAction *action = menu->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        // The hint is the status the item writes; "(BOŞ)" has none and writes the empty status.
        const QString status = item.writesCaption ? item.caption : QString();
        action->setToolTip(status);
        action->setData(status);
        QObject::connect(action, &QAction::triggered, menu, [&data, window, action, reg] {
            changeStatus(data, window, reg, action->data().toString());
        });
    }
    menu->setToolTipsVisible(true);
    menu->addSeparator();

    const QString key = cashBookSettingKey(reg);
    QAction *check = menu->addAction(company ? QStringLiteral("\"ÖDENDİ\" Sonrası Kasaya Kaydet")
                                             : QStringLiteral("\"TAHSİL EDİLDİ\" Sonrası Kasaya Kaydet"));
    check->setObjectName(cashBookActionName(reg));
    check->setCheckable(true);
    check->setChecked(IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                          .readBool(QStringLiteral("AYARLAR"), key, false));
    QObject::connect(check, &QAction::triggered, menu, [key](bool checked) {
        IniFile(programFile(QStringLiteral("Ayarlar.ini"))).writeBool(QStringLiteral("AYARLAR"), key, checked);
    });
}

QString cashBookActionName(Register reg)
{
    return reg == Register::Company ? QStringLiteral("cashBookAfterPaidAction")
                                    : QStringLiteral("cashBookAfterCollectedAction");
}

QString cashBookSettingKey(Register reg)
{
    // Keys of settings files written by earlier versions; they keep their spelling.
    return reg == Register::Company ? QStringLiteral("DENDSonrasKasayaKaydet1")
                                    : QStringLiteral("AHSLEDLDSonrasKasayaKaydet1");
}

} // namespace RecordCommands
